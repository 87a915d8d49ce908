// The script classes of the shared mechanics, registered by the class names the scenes use.
#include "mechanics/register.hpp"

#include "mechanics/fade_layer.hpp"
#include "mechanics/framing_camera.hpp"
#include "mechanics/idle_hint.hpp"
#include "mechanics/motion_scripts.hpp"
#include "mechanics/rotate_flare_holder.hpp"

namespace mechanics {

// Fills the registry it is given with one entry for each script class, pairing the C++ type in the
// angle brackets with a text key. In each entry the key repeats the type's own identifier letter
// for letter, odd spellings included. The compiler checks the type but not the string, so renaming
// a class leaves its key as it was until that is changed too. The function keeps no state and only
// passes entries to the registry it receives by reference.
void register_scripts(engine::ScriptRegistry& registry) {
    registry.add<Obj_Movement>("Obj_Movement");
    registry.add<glue_rotate>("glue_rotate");
    // `sent_away` in rub_mixing.cpp looks for this type and the next one on a spoon, so the two
    // must stay separate types.
    registry.add<chamach1_after_mix>("chamach1_after_mix");
    registry.add<chamach1_again_after_mix>("chamach1_again_after_mix");
    registry.add<chamach_in_for_color_mix>("chamach_in_for_color_mix");
    registry.add<glass_effects>("glass_effects");
    registry.add<borax_in_spoon>("borax_in_spoon");
    registry.add<spoon_down>("spoon_down");
    registry.add<cupmove_after_fillingwater>("cupmove_after_fillingwater");
    registry.add<brox_moveout>("brox_moveout");
    registry.add<borax_in_spoon_2>("borax_in_spoon_2");
    registry.add<spoon_out>("spoon_out");
    registry.add<spoonmove_aftermixing>("spoonmove_aftermixing");
    registry.add<cupmove_after_mixing_brox>("cupmove_after_mixing_brox");
    registry.add<brox_spoon_scale>("brox_spoon_scale");
    registry.add<brox_spoon_scalezero>("brox_spoon_scalezero");
    registry.add<corn_after_filling>("corn_after_filling");
    registry.add<spoon2_after_filling>("spoon2_after_filling");
    registry.add<spoon2_after_fall>("spoon2_after_fall");
    registry.add<shavefoam_after_fall>("shavefoam_after_fall");
    // The key ends in a single l, as the type does; a scene has to spell it the same way to match.
    registry.add<shavefoam_rotate_afterfal>("shavefoam_rotate_afterfal");
    registry.add<hand_wash_rotate>("hand_wash_rotate");
    registry.add<hand_wash_after_fall>("hand_wash_after_fall");
    registry.add<hand_wash_rotate_afterfal>("hand_wash_rotate_afterfal");
    registry.add<bowl_handwashfoam_scale1>("bowl_handwashfoam_scale1");
    registry.add<bowl_handwashfoam_scale2>("bowl_handwashfoam_scale2");
    registry.add<click_anm>("click_anm");
    registry.add<click_anm_return>("click_anm_return");
    registry.add<click_anm_again>("click_anm_again");
    registry.add<click_anm_return_again>("click_anm_return_again");
    registry.add<toothpaste_moveout>("toothpaste_moveout");
    registry.add<logo_move>("logo_move");
    registry.add<logo_rotate>("logo_rotate");
    registry.add<play_move>("play_move");
    registry.add<play_rotate>("play_rotate");
    registry.add<play_scale>("play_scale");

    registry.add<fade_layer>("fade_layer");
    registry.add<RotateFlareHolder>("RotateFlareHolder");
    registry.add<idle_hint>("idle_hint");
    // `ready_for_child` accepts a tool only when it carries this script enabled, so it is
    // registered as a type apart from `idle_hint`.
    registry.add<idle_hint_step>("idle_hint_step");
    registry.add<framing_camera>("framing_camera");
    registry.add<framing_step>("framing_step");
}

}  // namespace mechanics
