// The glue bottle and the mixing spoon, registered by the class names the scenes use.
#include "steps/glue_mixing/register.hpp"

#include <memory>

#include "steps/glue_mixing/chamach_drag.hpp"
#include "steps/glue_mixing/glu_drag.hpp"

namespace glue_mixing {

void register_scripts(engine::ScriptRegistry& registry) {
    registry.add("glu_drag", [] { return std::unique_ptr<engine::Behaviour>(new glu_drag("chamach1")); });
    registry.add<chamach_drag>("chamach_drag");
}

}  // namespace glue_mixing
