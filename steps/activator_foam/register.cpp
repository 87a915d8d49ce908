// The activator, powder and foam steps' scripts, registered by the class names the scenes use.
#include "steps/activator_foam/register.hpp"

#include "steps/activator_foam/brox_drag.hpp"
#include "steps/activator_foam/click_hand_Wash1.hpp"
#include "steps/activator_foam/corn_drag.hpp"
#include "steps/activator_foam/glass_drag.hpp"
#include "steps/activator_foam/hand_wash_drag.hpp"
#include "steps/activator_foam/shaving_foam.hpp"
#include "steps/activator_foam/spoon2_drag.hpp"
#include "steps/activator_foam/spoon_drag.hpp"
#include "steps/activator_foam/spoon_mixing.hpp"

namespace activator_foam {

// Ties each script class to the string a scene names it by. The compiler does not compare the two,
// so a misspelt string still builds, and renaming a class must leave its string alone while scenes
// use it. A new script in this folder needs its include and a line here.
void register_scripts(engine::ScriptRegistry& registry) {
    registry.add<glass_drag>("glass_drag");
    registry.add<brox_drag>("brox_drag");
    registry.add<spoon_drag>("spoon_drag");
    registry.add<spoon_mixing>("spoon_mixing");
    registry.add<corn_drag>("corn_drag");
    registry.add<spoon2_drag>("spoon2_drag");
    registry.add<shaving_foam>("shaving_foam");
    registry.add<hand_wash_drag>("hand_wash_drag");
    registry.add<click_hand_Wash1>("click_hand_Wash1");
}

}  // namespace activator_foam
