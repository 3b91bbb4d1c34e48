#pragma once
// What a dialog would show. Kept for forms that may want one; nothing opens dialogs yet.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Tovaro {

struct DialogParams {
    using Callback = std::function<void(std::any)>;
    std::int32_t Mode = 0;
    std::string Title;
    std::string Message;
    bool PauseGame = false;
    std::string ConfirmText;
    Callback OnClickConfirm;
    std::string CancelText;
    Callback OnClickCancel;
    std::string OtherText;
    Callback OnClickOther;
    std::string UserData;
};

} // namespace Tovaro
