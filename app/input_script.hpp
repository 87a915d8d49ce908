// Pointer-command scripts for the headless runner and the window: one command a line, "#" starts
// a comment, times in seconds of game time, names with spaces in double quotes.
//
//   at T                      wait until game time T
//   wait S                    wait S seconds
//   press NAME | press X Y | press screen X Y
//                             pointer down on an object (its collider's centre, or its button
//                             rectangle's), on a world point, or on a point of the screen in
//                             canvas pixels (origin bottom-left)
//   drag NAME [S] | drag X Y [S] | drag screen X Y [S]
//                             move the held pointer there in a straight line over S seconds
//   release                   pointer up
//   until scene NAME [T]      wait until that scene is loaded; fail after T seconds (default 30)
//   until active NAME [T]     wait until the object is active; likewise
//   pause | resume            the game goes to the background / comes back
//   back                      the back key (Escape, a phone's back button)
//   ad close                  closes the full-screen advert that shows, as its close button would
//
// World points must lie in single-precision range, and a script ends within an hour of game
// time even if every wait and every until runs to its limit, so no script can run forever.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Command {
    enum class Kind { at, wait, press, drag, release, back, until_scene, until_active, pause, resume, ad_close };
    Kind kind;
    int line = 0;
    std::string text;        // the line as written, for messages
    std::string name;        // object or scene name, when the command names one
    bool has_point = false;  // press / drag given as X Y
    bool on_screen = false;  // X Y in canvas pixels instead of world units
    float x = 0, y = 0;
    double seconds = 0;      // at, wait, drag duration, until timeout
};

// The longest a script may run, in seconds, counting every wait and until to its limit; also the
// largest --seconds.
constexpr double kMaxScriptSeconds = 3600;

// The largest input script file read.
constexpr std::size_t kMaxScriptBytes = 8u << 20;

struct InputScript {
    std::vector<Command> commands;
};

// Parses a script. On a fault returns nothing and sets `error` to "line N: ...".
std::optional<InputScript> parse_input_script(std::string_view text, std::string& error);

}  // namespace app
