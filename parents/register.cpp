// The parents' folder's script class in the game's registry.
#include "parents/register.hpp"

#include "parents/parental_gate.hpp"

namespace parents {

void register_scripts(engine::ScriptRegistry& r) { r.add<parental_gate>("parental_gate"); }

}  // namespace parents
