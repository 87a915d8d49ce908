// The child's gallery of slime photos, opened from the recipe list: the photos newest first, nine
// to a page, big enough to tap; a tap shows one over the whole screen, and from there the child
// goes from one photo to the next. Throwing a photo away is for grown-ups: the bin asks the
// parental gate first. With no photos yet, an empty photo card and a camera say "take some".
#pragma once

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/behaviour.hpp"

struct photo_gallery : engine::Behaviour {
    static constexpr int kPerPage = 9;

    std::vector<engine::GameObject*> places;    // the page's nine photo cards, in reading order...
    std::vector<engine::GameObject*> pictures;  // ...and the photo shown in each
    std::vector<engine::GameObject*> dots;      // where the child is among the pages: the page shown brighter
    engine::GameObject* page = nullptr;         // the cards' parent, which slides as a page turns
    engine::GameObject* previous_page = nullptr;
    engine::GameObject* next_page = nullptr;
    engine::GameObject* empty = nullptr;        // shown while there are no photos
    engine::GameObject* viewer = nullptr;       // one photo over the whole screen...
    engine::GameObject* viewer_picture = nullptr;
    engine::GameObject* viewer_previous = nullptr;
    engine::GameObject* viewer_next = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* turn = nullptr;
    engine::AudioSource* thrown_away = nullptr;

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;

    void show_next_page();
    void show_previous_page();
    // Opens the photo on the card "0" to "8" of the page shown.
    void open(const std::string& place);
    void close();
    void show_next_photo();
    void show_previous_photo();
    // Asks a grown-up, then throws the photo shown away.
    void throw_away();

    // For tests: the photos as the gallery knows them, newest first, and where it is.
    const std::vector<std::string>& photos() const { return photos_; }
    int page_shown() const { return page_; }
    int photo_shown() const { return shown_; }

private:
    void read_album();
    void lay_out_page();
    void show_photo(int index);
    int pages() const;
    int lit_dot() const;

    std::vector<std::string> photos_;
    int page_ = 0;
    int shown_ = -1;                // the photo in the viewer, or -1
    float slide_ = 0;               // canvas pixels the page still has to slide in from
};
