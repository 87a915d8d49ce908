#include "mechanics/register.hpp"

namespace mechanics {

void register_scripts(engine::ScriptRegistry&) {}

}  // namespace mechanics
