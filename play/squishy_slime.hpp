// The slime on the play mat: the child's finger pokes, squashes, stretches and swipes it, and it
// answers with its soft body, its face and its sounds. It is the slime of the recipe just made,
// in its look. Toppings and bubbles ride on it.
//
// The object carries the skin mesh and a collider over the whole mat, so that a press anywhere on
// the mat reaches the slime (beside it, the finger pushes); its children carry the outline, the
// face and the toppings' meshes.
#pragma once

#include <memory>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"
#include "play/decorations.hpp"
#include "play/slime_look.hpp"
#include "play/soft_body.hpp"

struct squishy_slime : engine::Behaviour {
    // The soft body.
    int points = 48;
    float width = 6.0f, height = 4.33f;
    engine::Vec3 foot{0, -3.5f, 0};
    float area_left = -4.1f, area_right = 4.1f, area_top = 6.2f;
    // Its meshes and its shadow on the mat.
    engine::GameObject* outline = nullptr;
    engine::GameObject* face = nullptr;
    engine::GameObject* toppings = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* dent = nullptr;       // the hollow under a finger pressing in
    engine::GameObject* pop_burst = nullptr;  // a particle effect moved to a bubble as it pops
    engine::SpriteRef face_happy, face_blink, face_squish, face_wow;
    // Its sounds.
    engine::AudioSource* squelch = nullptr;
    engine::AudioSource* stretch_low = nullptr;
    engine::AudioSource* stretch_mid = nullptr;
    engine::AudioSource* stretch_high = nullptr;
    engine::AudioSource* snap = nullptr;
    engine::AudioSource* plop = nullptr;
    engine::AudioSource* pop = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    // For the toppings' jars and tests.
    play::SoftBody* body() { return body_.get(); }
    play::Decorations& decorations() { return decorations_; }
    engine::Vec2 pointer_in_world() const;
    // A seed for the random look of the next topping or bubble (from the game's random numbers).
    std::uint32_t next_seed();

private:
    void sounds_of_the_frame();
    void choose_face();
    void bubble_up();
    void place_shadow_and_dent();
    engine::Routine burst_at(engine::Vec2 where);

    std::unique_ptr<play::SoftBody> body_;
    std::unique_ptr<play::SlimeLook> look_;
    play::Decorations decorations_;
    int stretch_heard_ = 0;       // how many of the rising stretch sounds this pull has played
    float stretch_most_ = 0;      // the farthest this hold has pulled
    bool touched_ = false;        // a push has reached the slime since the press
    double blink_at_ = 2.5, blink_until_ = 0;
    double next_bubble_ = 4;
    double quiet_until_ = 0;      // landings right after another make no second plop
    float squash_most_ = 0;       // the flattest this hold has pressed
};
