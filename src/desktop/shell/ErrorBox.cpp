#include "shell/ErrorBox.h"

#include <exception>

#include "encoding/Windows1252.h"
#include "texts/ProgramTexts.h"

namespace tbdm::desktop {

void ShowErrorBox(UserInterface& ui, std::string_view message)
{
    ui.MessageBox(DecodeWindows1252(kApplicationTitle), DecodeWindows1252(ErrorBoxText(message)),
        MessageIcon::Error, MessageButtons::Ok);
}

void RunHandler(UserInterface& ui, const std::function<void()>& handler)
{
    // UserError carries the complete message; anything else still says what went wrong.
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(ui, FailureMessage(error));
    } catch (...) {
        ShowErrorBox(ui, FailureMessage());
    }
}

} // namespace tbdm::desktop
