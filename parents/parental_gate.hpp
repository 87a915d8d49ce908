// The parental gate: a small dialog that a grown-up passes in seconds and a child who cannot read
// yet cannot. It shows three numbers written as words and a keypad of digits; tapping the three
// digits in order passes it. Each opening asks a new question; a wrong answer asks another one,
// and the third wrong answer, the close button or the back key return to the game with nothing
// done. The store pages, "More games" and rate-us open only through it.
//
// Any script or button asks it the same way:
//
//     parents::ask_parent(rt(), [this] { open_the_page(); });
//
// A button in a scene asks it without code: its click calls the gate's `ask_then_click` with
// another object whose button holds the real bindings; those run once the gate is passed.
//
// The scene carries the dialog (docs/menus.md, "The parental gate"). The game's configuration
// switches the gate off with "parental_gate": "off"; then `ask_parent` does the thing at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace parents {

// Asks a grown-up first, then does `then` once the gate is passed. A scene without a gate does
// nothing (and logs it once): what the gate guards is never done unguarded.
void ask_parent(engine::Runtime& rt, std::function<void()> then);

class parental_gate final : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> words;    // the three pictures of the question
    std::vector<engine::GameObject*> answers;  // the three places the tapped digits fill
    std::string word_picture = "gate_word_";   // + the digit: the number as a word
    std::string digit_picture = "gate_digit_"; // + the digit
    std::string slot_picture = "gate_slot";    // an answer place still empty
    engine::AudioSource* click = nullptr;
    engine::AudioSource* wrong = nullptr;

    void bind(engine::Binder& b) override;

    // Opens the dialog with a new question; `then` runs when it is passed.
    void ask(std::function<void()> then);
    // Asks the gate, then runs the click bindings of `button`'s button, as a click on it would.
    void ask_then_click(engine::GameObject* button);
    // A key of the keypad, "0" to "9".
    void digit(const std::string& key);
    void close();
    // The gate has just been passed and what it let through is running.
    bool answering() const { return answering_; }

private:
    static constexpr int kLength = 3;
    static constexpr int kTries = 3;
    void new_question();
    void show_answer();
    void hide();

    std::function<void()> then_;
    std::vector<int> question_;
    std::vector<int> entered_;
    int wrong_answers_ = 0;
    bool answering_ = false;
};

}  // namespace parents
