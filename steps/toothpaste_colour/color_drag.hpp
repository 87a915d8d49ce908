// A colour bottle of recipe 2. The six bottles are one script, registered six times as
// color_blue_drag ... color_yellow_drag; each registration gives it its own row of the colour
// family (its bottle's name, its pouring figure, its rest position). The first bottle carried onto
// the plate pours: it chooses the colour, every bottle becomes ungrabbable and the mixing spoon
// comes back.
#pragma once

#include <memory>

#include "engine/behaviour.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"

namespace toothpaste_colour {

class color_drag final : public engine::Behaviour {
public:
    explicit color_drag(const Colour& colour);

    float x = 0;
    float y = 0;
    engine::GameObject* dip = nullptr;
    engine::GameObject* dip2 = nullptr;
    engine::AudioSource* pick_out_tool = nullptr;
    engine::AudioSource* pick_up_tool = nullptr;
    engine::AudioSource* particles_sparkle = nullptr;
    engine::AudioSource* color_drop = nullptr;
    engine::AudioSource* move2 = nullptr;

    void bind(engine::Binder& b) override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;
    void on_trigger_enter(engine::BoxCollider& other) override;

    engine::Routine dips_on();
    engine::Routine drop();

    // The factory of the registration for family row `row`.
    template <std::size_t row>
    static std::unique_ptr<engine::Behaviour> make() {
        return std::make_unique<color_drag>(kFamily[row]);
    }

private:
    bool poured();
    void leave_the_table();

    const Colour& colour_;
    engine::ObjectRef pouring_figure_;
    engine::ObjectRef indicator_{*this, "bottle indicator"};
    engine::ObjectRef spoon_{*this, "chamach1"};
    engine::ObjectRef blue_{*this, kFamily[0].bottle};
    engine::ObjectRef green_{*this, kFamily[1].bottle};
    engine::ObjectRef orange_{*this, kFamily[2].bottle};
    engine::ObjectRef pink_{*this, kFamily[3].bottle};
    engine::ObjectRef purple_{*this, kFamily[4].bottle};
    engine::ObjectRef yellow_{*this, kFamily[5].bottle};
};

}  // namespace toothpaste_colour
