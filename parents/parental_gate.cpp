// The parental gate's question, its keypad and what it lets through.
#include "parents/parental_gate.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace parents {

namespace {
// The dialog's object in every scene that carries the gate.
constexpr const char* kGateObject = "parental gate";
}  // namespace

void ask_parent(engine::Runtime& rt, std::function<void()> then) {
    if (rt.game_config("parental_gate") == "off") return then();
    engine::GameObject* dialog = rt.find(kGateObject);
    parental_gate* gate = dialog ? dialog->find_script<parental_gate>() : nullptr;
    if (!gate) {
        rt.report_missing("Scene \"" + rt.scene_name() + "\" has no \"" + kGateObject +
                          "\" with parental_gate: what it guards stays closed");
        return;
    }
    // What runs once the gate is passed may open a store page: the grown-up has just answered.
    if (gate->answering()) return then();
    // If the dialog is already open, this replaces its question and its pending action.
    gate->ask(std::move(then));
}

void parental_gate::bind(engine::Binder& b) {
    b.field("words", words);
    b.field("answers", answers);
    b.field("word_picture", word_picture);
    b.field("digit_picture", digit_picture);
    b.field("slot_picture", slot_picture);
    b.field("click", click);
    b.field("wrong", wrong);
    b.operation("digit", [this](const std::string& key) { digit(key); });
    b.operation("close", [this] { close(); });
    b.operation("ask_then_click", [this](engine::GameObject* button) { ask_then_click(button); });
}

void parental_gate::ask(std::function<void()> then) {
    // An action still waiting from an earlier ask is dropped without being run.
    then_ = std::move(then);
    wrong_answers_ = 0;
    new_question();
    game_object().set_active(true);
    rt().emit("gate", {{"op", std::string_view("open")}});
}

void parental_gate::ask_then_click(engine::GameObject* button) {
    if (!button || !button->find_button()) return;
    // The lambda keeps only the pointer and reads the bindings once the gate is passed, so the
    // button has to exist until then.
    ask_parent(rt(), [button] {
        for (const engine::ClickBinding& c : button->button().on_click)
            if (c.target) c.target->call_operation(c.operation, c.object_arg, c.text_arg);
    });
}

void parental_gate::new_question() {
    question_.clear();
    entered_.clear();
    // Each digit is drawn on its own, so a question may hold the same one twice.
    for (int i = 0; i < kLength; ++i) question_.push_back(rt().random_range(0, 10));
    for (std::size_t i = 0; i < words.size() && i < question_.size(); ++i)
        if (words[i]) words[i]->image().sprite = word_picture + std::to_string(question_[i]);
    show_answer();
}

void parental_gate::show_answer() {
    // After one tap, place 0 shows that digit and the places after it show the empty slot.
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i])
            answers[i]->image().sprite = i < entered_.size() ? digit_picture + std::to_string(entered_[i]) : slot_picture;
}

void parental_gate::digit(const std::string& key) {
    // A closed dialog takes no keys, and the range check keeps the subtraction below within 0 to
    // 9: "7" gives 7, while "12" is ignored.
    if (!game_object().active() || key.size() != 1 || key[0] < '0' || key[0] > '9') return;
    engine::play(click);
    entered_.push_back(key[0] - '0');
    show_answer();
    if (int(entered_.size()) < kLength) return;
    if (entered_ == question_) {
        // Taken out before hide(), which clears then_; otherwise there would be nothing left to
        // run.
        std::function<void()> then = std::move(then_);
        hide();
        rt().emit("gate", {{"op", std::string_view("passed")}});
        // Set only around the call, so an ask_parent made inside the action goes straight through
        // instead of opening the dialog again.
        answering_ = true;
        if (then) then();
        answering_ = false;
        return;
    }
    engine::play(wrong);
    // The first two wrong answers bring the count to 1 and 2 and lead to a new question; the third
    // reaches kTries and closes, dropping the action.
    if (++wrong_answers_ >= kTries) return close();
    new_question();
}

void parental_gate::close() {
    // Closing twice emits one "closed" event.
    if (!game_object().active()) return;
    hide();
    rt().emit("gate", {{"op", std::string_view("closed")}});
}

void parental_gate::hide() {
    then_ = nullptr;
    game_object().set_active(false);
}

}  // namespace parents
