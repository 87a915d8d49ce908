// A picture that shows the slime the child has just made: on the loading screen after a recipe
// the slime friend takes the look of the slime made (recipe 2's chosen colour, recipe 3's icy
// blue), not the green of the splash. Its picture is the prefix with the look's name, spaces as
// underscores ("loading_blob_" and "icy blue": "loading_blob_icy_blue").
#pragma once

#include <string>

#include "engine/behaviour.hpp"

struct made_slime_look : engine::Behaviour {
    std::string prefix;

    void bind(engine::Binder& b) override;
    void on_start() override;
};
