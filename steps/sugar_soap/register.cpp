// The sugar spoons, the hand soap and the mixing spoon, registered by the class names the scene uses.
#include "steps/sugar_soap/register.hpp"

#include "steps/sugar_soap/three_empty_spoon_sugar_drag.hpp"
#include "steps/sugar_soap/three_empty_spoon_sugar_drag_1.hpp"
#include "steps/sugar_soap/three_hand_soap_cap.hpp"
#include "steps/sugar_soap/three_hand_soap_drag.hpp"
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"
#include "steps/sugar_soap/three_rotate_mixing_layer.hpp"
#include "steps/sugar_soap/three_soap_fall.hpp"
#include "steps/sugar_soap/three_soap_layer1_opesity_on.hpp"
#include "steps/sugar_soap/three_spoon_sugar_drag.hpp"
#include "steps/sugar_soap/three_spoon_sugar_drag_1.hpp"

namespace sugar_soap {

// Ties script classes to the strings by which the scene asks for them. Class and string are
// separate, so if a class is renamed its string must still match what the scene holds. Nothing is
// created or linked here; the scripts meet later through scene objects and class-wide flags.
void register_scripts(engine::ScriptRegistry& registry) {
    registry.add<three_empty_spoon_sugar_drag>("three_empty_spoon_sugar_drag");
    registry.add<three_spoon_sugar_drag>("three_spoon_sugar_drag");
    registry.add<three_empty_spoon_sugar_drag_1>("three_empty_spoon_sugar_drag_1");
    registry.add<three_spoon_sugar_drag_1>("three_spoon_sugar_drag_1");
    registry.add<three_hand_soap_drag>("three_hand_soap_drag");
    registry.add<three_hand_soap_cap>("three_hand_soap_cap");
    registry.add<three_soap_fall>("three_soap_fall");
    registry.add<three_soap_layer1_opesity_on>("three_soap_layer1_opesity_on");
    // This class and the next work as a pair: this one sets and clears the class-wide rotate_anm,
    // and the other reads it on every update to spin or stop.
    registry.add<three_mixing_spoon_drag>("three_mixing_spoon_drag");
    registry.add<three_rotate_mixing_layer>("three_rotate_mixing_layer");
}

}  // namespace sugar_soap
