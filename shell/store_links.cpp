// Making the store addresses from the game's configuration, and opening them.
#include "shell/store_links.hpp"

#include "engine/runtime.hpp"
#include "shell/parental_gate.hpp"

namespace shell {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Letters, digits, dots and hyphens only: no scheme, user, port, path or query can ride in on it.
bool plain_host(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-')
        return false;
    for (unsigned char c : host)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    return true;
}

void open_configured(engine::Runtime& rt, std::string_view path, std::string_view value_key) {
    const std::string& host = rt.game_config("store_host");
    const std::string& value = rt.game_config(value_key);
    std::string url = store_address(host, path, value);
    if (url.empty()) {
        rt.log("No store page is opened: the game's configuration needs a plain \"store_host\" and a \"" +
               std::string(value_key) + "\"");
        return;
    }
    // A grown-up first: a child playing alone never lands on a store page.
    ask_parent(rt, [&rt, url] { rt.open_url(url); });
}

}  // namespace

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

std::string store_address(std::string_view host, std::string_view path, std::string_view value) {
    if (!plain_host(host) || value.empty()) return {};
    return "https://" + std::string(host) + std::string(path) + "?id=" + percent_encode(value);
}

void open_store_listing(engine::Runtime& rt) { open_configured(rt, "/store/apps/details", "store_application_id"); }

void open_publisher_page(engine::Runtime& rt) { open_configured(rt, "/store/apps/developer", "store_publisher"); }

}  // namespace shell
