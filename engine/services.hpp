// What the game asks of the device, replaceable in tests: the time, the network, the memory,
// the platform, the browser, the system's notices, the full-screen adverts, the photo album and
// the sound output.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {

class AudioSource;
class PhotoAlbum;

enum class Platform { desktop, android };

struct Services {
    std::function<std::chrono::system_clock::time_point()> utc_now = [] { return std::chrono::system_clock::now(); };
    std::function<bool()> network_reachable = [] { return true; };
    std::function<int()> system_memory_mb = [] { return 4096; };
    std::function<Platform()> platform = [] { return Platform::desktop; };
    // Opens an address in the system browser. The runtime traces every address it opens.
    std::function<void(const std::string& url)> open_url = [](const std::string&) {};
    // Shows a short system notice (a phone's toast) with this text; it returns at once, and the
    // phone shows it on its user-interface thread. The desktop has none.
    std::function<void(const std::string& text)> show_toast = [](const std::string&) {};
    // A recipe has been finished and its celebration has played out: the loading screen between
    // it and the next screen says so, at the break just before it loads the next screen, the one
    // place where an interstitial may show. The advertising service answers once it has started
    // (it shows one only where every condition for one holds); until then, and in a game without
    // adverts, nothing shows. It returns at once: a loading screen never waits for an advert.
    std::function<void()> recipe_finished = [] {};
    // Where the child's photos are kept; nullptr when nothing keeps them.
    PhotoAlbum* photo_album = nullptr;
    // Canvas pixels at the bottom and the top edge that the system covers (the advertising
    // platform's banner): no press reaches there, so what a child must press is kept out of them.
    float covered_bottom = 0;
    float covered_top = 0;
};

// Where sounds go. The runtime keeps each source's own state (playing, looping); the output
// only makes the noise. The headless runner uses the silent one.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Returns a voice handle, or -1 when the sound cannot be played.
    virtual int play(const AudioSource& source) = 0;
    virtual void stop(int voice) = 0;
    virtual void set_loop(int voice, bool loop) = 0;
    // The listener's global volume (0 when the camera's listener is switched off).
    virtual void set_master_volume(float volume) = 0;
    // The game goes to the background (true) or comes back (false).
    virtual void pause_all(bool paused) = 0;
};

class SilentAudio final : public AudioOut {
public:
    int play(const AudioSource&) override { return -1; }
    void stop(int) override {}
    void set_loop(int, bool) override {}
    void set_master_volume(float) override {}
    void pause_all(bool) override {}
};

}  // namespace engine
