// Making the store addresses from the game's configuration, and opening them.
#include "parents/store_links.hpp"

#include <array>

#include "engine/runtime.hpp"
#include "parents/parental_gate.hpp"

namespace parents {

namespace {

// The address paths below are this store's. Another store goes here only with its own paths.
constexpr std::array<std::string_view, 1> kHosts = {"play.google.com"};

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool same_host(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

void open_configured(engine::Runtime& rt, const StorePage& page) {
    StoreAddress a = store_address(rt.game_config("store_host"), page, rt.game_config(page.value_key));
    if (a.address.empty()) {
        rt.log("No store page is opened: " + a.fault);
        return;
    }
    // A grown-up first: a child playing alone never lands on a store page.
    ask_parent(rt, [&rt, url = std::move(a.address)] { rt.open_url(url); });
}

}  // namespace

// Well above any real application id, and room for a long publisher's name even in letters of
// four bytes each.
const StorePage kStoreListing{"/store/apps/details", "store_application_id", 150};
const StorePage kPublisherPage{"/store/apps/developer", "store_publisher", 256};

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

StoreAddress store_address(std::string_view host, const StorePage& page, std::string_view value) {
    StoreAddress out;
    std::string_view store;
    for (std::string_view known : kHosts)
        if (same_host(host, known)) store = known;
    if (store.empty()) {
        out.fault = "the game's configuration needs a \"store_host\" among the stores the game is published on (";
        for (std::size_t i = 0; i < kHosts.size(); ++i) out.fault += (i ? ", " : "") + std::string(kHosts[i]);
        out.fault += "), not " + quoted(host.substr(0, 100));
        return out;
    }
    if (value.empty()) {
        out.fault = "the game's configuration needs a " + quoted(page.value_key);
        return out;
    }
    if (value.size() > page.max_value_bytes) {
        out.fault = "the game's configuration's " + quoted(page.value_key) + " is longer than " +
                    std::to_string(page.max_value_bytes) + " bytes";
        return out;
    }
    out.address = "https://" + std::string(store) + std::string(page.path) + "?id=" + percent_encode(value);
    return out;
}

void open_store_listing(engine::Runtime& rt) { open_configured(rt, kStoreListing); }

void open_publisher_page(engine::Runtime& rt) { open_configured(rt, kPublisherPage); }

}  // namespace parents
