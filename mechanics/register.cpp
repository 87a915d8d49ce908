// NOTE TO WHOEVER WORKS IN THIS FOLDER: read /work/notes/rules.md before you write code here
// (originality, tests, wording of code and commits, committing only your own files). Remove this
// note when you register the first class.
#include "mechanics/register.hpp"

namespace mechanics {

void register_scripts(engine::ScriptRegistry&) {}

}  // namespace mechanics
