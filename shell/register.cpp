#include "shell/register.hpp"

namespace shell {

void register_scripts(engine::ScriptRegistry&) {}

}  // namespace shell
