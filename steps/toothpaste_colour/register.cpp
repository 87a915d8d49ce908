// Recipe 2's scripts, registered by the class names the scene uses; the six colour bottles are one
// script under six names, one for each row of the colour family, and the glue bottle is recipe 1's
// under the name of recipe 2's.
#include "steps/toothpaste_colour/register.hpp"

#include <memory>

#include "steps/glue_mixing/glu_drag.hpp"
#include "steps/toothpaste_colour/bottle_sound.hpp"
#include "steps/toothpaste_colour/chamach_drag_scene_2.hpp"
#include "steps/toothpaste_colour/color_drag.hpp"
#include "steps/toothpaste_colour/dip2_color_a.hpp"
#include "steps/toothpaste_colour/glass_for_plate_drag.hpp"
#include "steps/toothpaste_colour/toothpasete_drag.hpp"
#include "steps/toothpaste_colour/toothpaste_click.hpp"

namespace toothpaste_colour {

void register_scripts(engine::ScriptRegistry& registry) {
    // The plate's glue bottle is the bowl's, bringing in the glass instead of the spoon.
    registry.add("glu_drag1_scene_2",
                 [] { return std::unique_ptr<engine::Behaviour>(new glue_mixing::glu_drag("glass-for-plate-1")); });
    registry.add<glass_for_plate_drag>("glass_for_plate_drag");
    registry.add<toothpasete_drag>("toothpasete_drag");
    registry.add<toothpaste_click>("toothpaste_click");
    registry.add("color_blue_drag", &color_drag::make<0>);
    registry.add("color_green_drag", &color_drag::make<1>);
    registry.add("color_orange_drag", &color_drag::make<2>);
    registry.add("color_pink_drag", &color_drag::make<3>);
    registry.add("color_purple_drag", &color_drag::make<4>);
    registry.add("color_yellow_drag", &color_drag::make<5>);
    registry.add<dip2_color_a>("dip2_color_a");
    registry.add<bottle_sound>("bottle_sound");
    registry.add<chamach_drag_scene_2>("chamach_drag_scene_2");
}

}  // namespace toothpaste_colour
