// How GoogleTest names a colour of recipe 2's family in its messages: by the colour's name.
#pragma once

#include <ostream>

#include "steps/toothpaste_colour/colour_family.hpp"

namespace toothpaste_colour {
inline void PrintTo(const Colour& c, std::ostream* os) { *os << c.name; }
}  // namespace toothpaste_colour
