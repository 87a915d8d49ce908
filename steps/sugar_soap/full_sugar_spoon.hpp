// A full sugar spoon of recipe 3. The two full spoons are this one script, registered twice
// (three_spoon_sugar_drag, three_spoon_sugar_drag_1), each with its row of kFullSpoons, as the six
// colour bottles of recipe 2 are one. A full spoon comes up from the sugar plate to its rest by its
// animation; carried over the bowl and let go there, it is held in place, tips, pours its sugar
// with a stream of grains and swings away. The first swings back to the spoon's place, where it is
// put away and the second empty spoon takes over; the second's pour ends the sugar: the spoon and
// the sugar plate move off, a cheer follows, and the hand-soap bottle comes in with a hint
// pointing at it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"
#include "steps/sugar_soap/drop_places.hpp"
#include "steps/sugar_soap/spoon_places.hpp"

namespace sugar_soap {

// What tells one full spoon from the other. A field or an object left empty is one that spoon has
// not got.
struct FullSpoonKind {
    std::string_view class_name;      // as the scene names it
    std::string_view spoon_heap;      // its heap of sugar, which empties into the bowl
    float bowl_heap;                  // the scale the bowl's heap grows to with its pour
    engine::Vec3 swings_to;           // where its pour sends it
    engine::Vec3 put_away_at;         // poured and standing here, it is put away
    std::string_view next_spoon;      // the field: the empty spoon that takes over once it is put away
    std::string_view cheer;           // the field: a sound as its sugar's sound stops
    float then_after;                 // seconds from that moment to...
    std::string_view then_sound;      // ...the field: the sound after the pour
    std::string_view plate;           // the sugar plate, which its pour sends off with it
    engine::Vec3 plate_to;
    std::string_view next_tool;       // the tool whose Obj_Movement its pour starts
    std::string_view next_tool_hint;  // the field: the hint at that tool, 8.5 s after the pour
};

// A poured second spoon standing here would be put away; its pour sends it off the screen instead.
inline constexpr engine::Vec3 kUnusedPlace{2.09f, -1.64f, 0};

inline constexpr std::array<FullSpoonKind, 2> kFullSpoons{{
    {"three_spoon_sugar_drag", "sugar-in-spoon", 0.77f, kSpoonPlace, kSpoonPlace, "spoon_2", "", 2.0f,
     "after_powder_snd", "", {}, "", ""},
    {"three_spoon_sugar_drag_1", "sugar-in-spoon_2", 0.85932f, {6.32f, -0.12f, 0}, kUnusedPlace, "", "nice_snd", 3.0f,
     "soap_enter_snd", "sugar-plate", {-6.27f, -0.6f, 0}, "hand-soap", "finger_indicator_soap"},
}};

class full_sugar_spoon final : public engine::Behaviour {
public:
    explicit full_sugar_spoon(const FullSpoonKind& kind);

    engine::AudioSource* archive_snd = nullptr;
    engine::AudioSource* pick_snd = nullptr;
    engine::AudioSource* leave_snd = nullptr;
    engine::AudioSource* fixpos_snd = nullptr;
    engine::AudioSource* powder_snd = nullptr;
    engine::AudioSource* cheer_snd = nullptr;  // the row's `cheer`
    engine::AudioSource* then_snd = nullptr;   // the row's `then_sound`
    DropPlaces places;
    engine::GameObject* sugar_fall_particle = nullptr;
    engine::GameObject* next_spoon = nullptr;  // the row's `next_spoon`
    engine::GameObject* finger_indicator_1 = nullptr;
    engine::GameObject* next_tool_hint = nullptr;  // the row's `next_tool_hint`

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    engine::Routine indicator();
    engine::Routine powdersnd();
    engine::Routine indicator1();

    // The factory of the registration for row `row` of kFullSpoons.
    template <std::size_t row>
    static std::unique_ptr<engine::Behaviour> make() {
        return std::make_unique<full_sugar_spoon>(kFullSpoons[row]);
    }

private:
    void pour();

    const FullSpoonKind& kind_;
    float x = 0;
    float y = 0;
    engine::ObjectRef sugar_in_spoon;
    engine::ObjectRef sugar_in_bowl{*this, "sugar-in-bowl"};
    std::optional<engine::ObjectRef> sugar_plate;
    std::optional<engine::ObjectRef> next_tool;
};

}  // namespace sugar_soap
