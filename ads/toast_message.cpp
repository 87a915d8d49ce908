// The toast handed to the phone's user-interface thread.
#include "ads/toast_message.hpp"

#include "ads/advertising.hpp"
#include "engine/runtime.hpp"

namespace ads {

void ToastMessage::bind(engine::Binder& b) {
    b.operation("ShowToastMessage", engine::Binder::TextOp([this](const std::string& text) { ShowToastMessage(text); }));
}

void ToastMessage::on_start() { advertising(rt()).toast = this; }

void ToastMessage::ShowToastMessage(const std::string& text) {
    if (rt().services().platform() != engine::Platform::android) return;
    toastString = text;
    // The step is handed over as a phone hands it to its user-interface thread; the phone's
    // toast service does the last hop, the engine stays on the main thread.
    post([this, text = toastString] {
        rt().log("Running on UI thread");
        rt().emit("toast", {{"text", std::string_view(text)}});
        rt().services().show_toast(text);
    });
}

}  // namespace ads
