// The phone's short system notice (a toast). Only the phone has one: elsewhere the notice is
// dropped. The last step is handed on as posted work that carries its own text, so two quick
// toasts each show their own.
#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace ads {

struct ToastMessage : engine::Behaviour {
    void bind(engine::Binder& b) override;
    void on_start() override;
    void ShowToastMessage(const std::string& text);

private:
    std::string toastString;  // the text of the toast asked for last
};

}  // namespace ads
