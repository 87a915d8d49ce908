// The game's motion-script classes. They all behave alike (motion_script.hpp); each has a name of
// its own so that a step can enable "the glue_rotate of this object" among the several motion
// scripts one object may carry.
#pragma once

#include "mechanics/motion_script.hpp"

namespace mechanics {

// Gives one timed motion many distinct types: every class here is empty and takes its fields,
// binding and start from MotionScript. Each instance keeps its own start time and values, so
// several on one object wait independently, and nothing here puts them in order. The name selects
// nothing: `transforms` picks the motion, and left unset it means move.
class Obj_Movement final : public MotionScript {};
class glue_rotate final : public MotionScript {};
class chamach1_after_mix final : public MotionScript {};
class chamach1_again_after_mix final : public MotionScript {};
class chamach_in_for_color_mix final : public MotionScript {};
class glass_effects final : public MotionScript {};
class borax_in_spoon final : public MotionScript {};
class spoon_down final : public MotionScript {};
class cupmove_after_fillingwater final : public MotionScript {};
class brox_moveout final : public MotionScript {};
class borax_in_spoon_2 final : public MotionScript {};
class spoon_out final : public MotionScript {};
class spoonmove_aftermixing final : public MotionScript {};
class cupmove_after_mixing_brox final : public MotionScript {};
class brox_spoon_scale final : public MotionScript {};
// The final size is not fixed by the type: it is `f_scale`, which is 0, 0, 0 when the scene leaves
// it unset.
class brox_spoon_scalezero final : public MotionScript {};
class corn_after_filling final : public MotionScript {};
class spoon2_after_filling final : public MotionScript {};
class spoon2_after_fall final : public MotionScript {};
class shavefoam_after_fall final : public MotionScript {};
class shavefoam_rotate_afterfal final : public MotionScript {};
class hand_wash_rotate final : public MotionScript {};
class hand_wash_after_fall final : public MotionScript {};
class hand_wash_rotate_afterfal final : public MotionScript {};
class bowl_handwashfoam_scale1 final : public MotionScript {};
class bowl_handwashfoam_scale2 final : public MotionScript {};
class click_anm final : public MotionScript {};
class click_anm_return final : public MotionScript {};
// A script starts only once, so enabling click_anm a second time requests no motion; a repeat
// needs another instance, such as this one.
class click_anm_again final : public MotionScript {};
class click_anm_return_again final : public MotionScript {};
class toothpaste_moveout final : public MotionScript {};
class logo_move final : public MotionScript {};
// With `transforms` at rotateBy, `time` is passed as the speed; with rotateTo it is the duration.
class logo_rotate final : public MotionScript {};
class play_move final : public MotionScript {};
class play_rotate final : public MotionScript {};
class play_scale final : public MotionScript {};

}  // namespace mechanics
