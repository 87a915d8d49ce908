// The sugar spoons, the hand soap and the mixing spoon, registered by the class names the scene uses.
#include "steps/sugar_soap/register.hpp"

#include "steps/sugar_soap/full_sugar_spoon.hpp"
#include "steps/sugar_soap/three_empty_spoon_sugar_drag.hpp"
#include "steps/sugar_soap/three_empty_spoon_sugar_drag_1.hpp"
#include "steps/sugar_soap/three_hand_soap_cap.hpp"
#include "steps/sugar_soap/three_hand_soap_drag.hpp"
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"
#include "steps/sugar_soap/three_rotate_mixing_layer.hpp"
#include "steps/sugar_soap/three_soap_fall.hpp"
#include "steps/sugar_soap/three_soap_layer1_opesity_on.hpp"

namespace sugar_soap {

void register_scripts(engine::ScriptRegistry& registry) {
    // The two full spoons are one script, each name with its row of kFullSpoons.
    constexpr bool full_spoon_hears_triggers = engine::ScriptRegistry::overrides_trigger_enter<full_sugar_spoon>;
    registry.add<three_empty_spoon_sugar_drag>("three_empty_spoon_sugar_drag");
    registry.add(kFullSpoons[0].class_name, &full_sugar_spoon::make<0>, full_spoon_hears_triggers);
    registry.add<three_empty_spoon_sugar_drag_1>("three_empty_spoon_sugar_drag_1");
    registry.add(kFullSpoons[1].class_name, &full_sugar_spoon::make<1>, full_spoon_hears_triggers);
    registry.add<three_hand_soap_drag>("three_hand_soap_drag");
    registry.add<three_hand_soap_cap>("three_hand_soap_cap");
    registry.add<three_soap_fall>("three_soap_fall");
    registry.add<three_soap_layer1_opesity_on>("three_soap_layer1_opesity_on");
    registry.add<three_mixing_spoon_drag>("three_mixing_spoon_drag");
    registry.add<three_rotate_mixing_layer>("three_rotate_mixing_layer");
}

}  // namespace sugar_soap
