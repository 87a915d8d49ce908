// The two store addresses the menus open: the game's own listing (rate us) and the publisher's
// page (more games). Host, application id and publisher name are settings of the game
// (assets/config/game.json, see docs/store.md); the values are percent-encoded into the query, so
// no setting can change what the address points to.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace shell {

// Every byte except the unreserved characters of an address (A-Z a-z 0-9 - . _ ~) as %XX; text
// is taken as UTF-8 bytes, so non-ASCII letters come out as their bytes.
std::string percent_encode(std::string_view text);

// https://<host><path>?id=<value>, or "" when the host is not a plain host name or the value
// is empty: then there is nothing safe to open.
std::string store_address(std::string_view host, std::string_view path, std::string_view value);

// Open the game's own store listing / the publisher's page in the system browser, from the
// game's configuration. A configuration that cannot make an address is logged and nothing opens.
void open_store_listing(engine::Runtime& rt);
void open_publisher_page(engine::Runtime& rt);

}  // namespace shell
