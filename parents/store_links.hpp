// The two store addresses the menus open: the game's own listing (rate us) and the publisher's
// page (more games). Host, application id and publisher name are settings of the game
// (assets/config/game.json, see docs/store.md). The host must be one of the stores the game is
// published on, and the values are percent-encoded into the query, so no setting can change what
// the address points to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace parents {

// One of the two pages: its fixed path, the configuration key of its value and the longest
// value it takes.
struct StorePage {
    std::string_view path;
    std::string_view value_key;
    std::size_t max_value_bytes;
};
extern const StorePage kStoreListing;    // the game's own listing, by application id
extern const StorePage kPublisherPage;   // the publisher's page, by publisher name

// Every byte except the unreserved characters of an address (A-Z a-z 0-9 - . _ ~) as %XX; text
// is taken as UTF-8 bytes, so non-ASCII letters come out as their bytes.
std::string percent_encode(std::string_view text);

struct StoreAddress {
    std::string address;  // https://<host><path>?id=<value>, or empty when none is safe to open
    std::string fault;    // why not, for the log
};
StoreAddress store_address(std::string_view host, const StorePage& page, std::string_view value);

// Open the game's own store listing / the publisher's page in the system browser, from the
// game's configuration. A configuration that cannot make an address is logged and nothing opens.
void open_store_listing(engine::Runtime& rt);
void open_publisher_page(engine::Runtime& rt);

}  // namespace parents
