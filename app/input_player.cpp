// Playing a pointer-command script into the game, command by command.
#include "app/input_player.hpp"

#include <algorithm>
#include <cmath>

#include "ads/platform/ad_layout.hpp"
#include "ads/platform_host.hpp"
#include "engine/game_object.hpp"
#include "engine/geometry.hpp"

namespace app {

namespace {
// Steps through the script with a cursor, next_: play() carries out command after command in one
// call until one has to wait for a later frame, one fails or the script ends. A command that spans
// frames keeps its progress in begun_, until_ and the drag fields, where the next call picks it
// up. Presses and drags get their screen point from point_of(), and pointer_ carries the finger's
// position from press through drag to release. Call play() once a frame, with a time that does not
// go back: waits compare times, but drags count calls.
constexpr double kEps = 1e-9;
}

InputPlayer::InputPlayer(engine::Runtime& rt, InputScript input, int fps, ads::PlatformHost* adverts)
    : rt_(rt), input_(std::move(input)), fps_(fps), adverts_(adverts) {}

// Rectangles are worked out for the present canvas size, and the first listed advert that holds
// the point gives the name.
std::string InputPlayer::advert_at(engine::Vec2 p) const {
    if (!adverts_) return "";
    engine::Vec2 size = rt_.screen_size();
    for (const ads::ShownAdvert& a : adverts_->platform().screen())
        if (ads::advert_rect(a.unit, a.position, size.x, size.y).contains(p.x, p.y)) return ads::unit_name(a.unit);
    return "";
}

// The result is false in every case, so a caller can set the message and give up in one statement.
// The cursor stays on the failed command, so done() stays false.
bool InputPlayer::fail(const Command& c, const std::string& why) {
    error_ = "input line " + std::to_string(c.line) + ": " + why + " (" + c.text + ")";
    return false;
}

// Tries a canvas point, then a world point, then a named object: a button's position, the visible
// part of a collider, or the bare position. Not every branch checks the screen's bounds, so a
// press also goes through on_screen().
bool InputPlayer::point_of(const Command& c, engine::Vec2& screen) {
    if (c.on_screen) {
        const engine::Vec2 size = rt_.screen_size();
        if (c.x < 0 || c.y < 0 || c.x > size.x || c.y > size.y)
            return fail(c, "the point is off the screen (" + std::to_string(int(size.x)) + " x " +
                               std::to_string(int(size.y)) + " canvas pixels)");
        screen = {c.x, c.y};
        return true;
    }
    if (c.has_point) {
        screen = rt_.world_to_screen({c.x, c.y, 0});
        // A point far enough out overflows the camera's conversion; no finger reaches it.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return fail(c, "the point is off any screen");
        return true;
    }
    engine::GameObject* o = rt_.find(c.name);
    if (!o) return fail(c, "no object named \"" + c.name + "\" in scene \"" + rt_.scene_name() + "\"");
    if (!o->active()) return fail(c, "\"" + c.name + "\" is not active");
    if (o->find_button() && o->find_ui()) {
        engine::Vec3 p = o->transform().position();  // canvas pixels
        screen = {p.x, p.y};
        return true;
    }
    engine::BoxCollider* col = o->find_collider();
    if (!col) {
        screen = rt_.world_to_screen(o->transform().position());
        return true;
    }
    // The middle of the part of its pointer area that is on the screen: where a finger goes.
    engine::Box2 area = engine::pointer_box(*col);
    float hw = engine::projected_radius(area, {1, 0}), hh = engine::projected_radius(area, {0, 1});
    engine::Vec2 low = rt_.world_to_screen({area.c.x - hw, area.c.y - hh, 0});
    engine::Vec2 high = rt_.world_to_screen({area.c.x + hw, area.c.y + hh, 0});
    // Clipping keeps the target reachable: an area from x = -500 to 100 has its middle at -200,
    // but clipped to 0 to 100 it is pressed at 50.
    low = {std::max(low.x, 0.0f), std::max(low.y, 0.0f)};
    high = {std::min(high.x, rt_.screen_size().x), std::min(high.y, rt_.screen_size().y)};
    // An area wholly outside leaves the clipped edges crossed: 1200 to 1400 on a canvas 1080 wide
    // gives low 1200, high 1080.
    if (low.x > high.x || low.y > high.y) return fail(c, "\"" + c.name + "\" is off the screen, where no finger reaches it");
    screen = {(low.x + high.x) / 2, (low.y + high.y) / 2};
    return true;
}

bool InputPlayer::on_screen(const Command& c, engine::Vec2 screen) {
    if (screen.x >= 0 && screen.y >= 0 && screen.x <= rt_.screen_size().x && screen.y <= rt_.screen_size().y) return true;
    return fail(c, "the point is off the screen, where no finger reaches it");
}

bool InputPlayer::play(double now) {
    while (next_ < input_.commands.size()) {
        const Command& c = input_.commands[next_];
        // Clearing begun_ together with the move makes the next command set up its own deadline or
        // drag.
        auto done = [&] {
            ++next_;
            begun_ = false;
        };
        switch (c.kind) {
        case Command::Kind::at:
            if (now + kEps < c.seconds) return true;
            done();
            break;
        case Command::Kind::wait:
            if (!begun_) {
                begun_ = true;
                until_ = now + c.seconds;
            }
            // The tolerance absorbs rounding: at 10 fps, a 0.2 s wait begun at 0.1 ends at
            // 0.30000000000000004, just past frame 3's time of 0.3, and would otherwise last one
            // frame more.
            if (now + kEps < until_) return true;
            done();
            break;
        case Command::Kind::press: {
            engine::Vec2 p;
            if (!point_of(c, p) || !on_screen(c, p)) return false;
            // A finger there would press the advert, not the game.
            if (std::string advert = advert_at(p); !advert.empty())
                return fail(c, "the test advert (" + advert + ") covers that point");
            pointer_ = p;
            rt_.pointer_down(p);
            done();
            break;
        }
        case Command::Kind::drag: {
            if (!begun_) {
                // The target is found once, at the start, so a drag does not follow an object that
                // moves meanwhile.
                if (!point_of(c, drag_to_)) return false;
                begun_ = true;
                drag_from_ = pointer_;
                // Half a second at 60 fps gives 30 steps. The minimum of one makes a zero-length
                // drag a single jump and keeps the division below from having a zero divisor.
                drag_steps_ = std::max(1, int(std::llround(c.seconds * fps_)));
                drag_done_ = 0;
            }
            ++drag_done_;
            float u = float(drag_done_) / float(drag_steps_);
            pointer_ = drag_from_ + (drag_to_ - drag_from_) * u;
            rt_.pointer_move(pointer_);
            // The last step ends the call too, so a release after the drag waits for the next
            // frame.
            if (drag_done_ >= drag_steps_) done();
            return true;  // one step of the drag per frame
        }
        case Command::Kind::release:
            rt_.pointer_up(pointer_);
            done();
            break;
        case Command::Kind::back:
            // The advert platform is offered the key first; the game gets it only when the
            // platform does not take it.
            if (!adverts_ || !adverts_->platform().back()) rt_.press_back();
            done();
            break;
        case Command::Kind::until_scene:
        case Command::Kind::until_active: {
            // Tested before the deadline, so a condition that already holds costs no frame, and
            // one met on a late frame still counts.
            bool reached = c.kind == Command::Kind::until_scene
                               ? rt_.scene_name() == c.name
                               : (rt_.find(c.name) && rt_.find(c.name)->active());
            if (reached) {
                done();
                break;
            }
            if (!begun_) {
                begun_ = true;
                until_ = now + c.seconds;
            }
            if (now > until_ + kEps)
                return fail(c, c.kind == Command::Kind::until_scene
                                   ? "scene \"" + c.name + "\" was not loaded within " + std::to_string(c.seconds) + " s"
                                   : "\"" + c.name + "\" did not become active within " + std::to_string(c.seconds) + " s");
            return true;
        }
        case Command::Kind::pause:
        case Command::Kind::resume:
            away_ = c.kind == Command::Kind::pause;
            // With adverts the hold goes through the platform, to which the headless runner
            // repeats away() before each frame.
            if (adverts_) adverts_->hold_game(away_);
            else rt_.set_paused(away_);
            done();
            break;
        case Command::Kind::ad_close:
            if (!adverts_ || !adverts_->platform().close_full_screen()) return fail(c, "no full-screen advert shows");
            done();
            break;
        }
    }
    return true;
}

}  // namespace app
