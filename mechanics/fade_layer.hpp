// The flash layer that lights up when a mix is done: a full-screen sprite that brightens by 0.01
// alpha a frame until it is full, then darkens by 0.01 a frame for as long as it stays active.
#pragma once

#include "engine/behaviour.hpp"

namespace mechanics {

class fade_layer final : public engine::Behaviour {
public:
    // Still fading in. Only the construction sets it: a layer switched off and on again goes on
    // darkening instead of flashing a second time.
    bool layer_full = true;

    void bind(engine::Binder& b) override { b.field("layer_full", layer_full); }
    void on_update() override;
};

}  // namespace mechanics
