#include "app/ui/ErrorBox.h"

#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"

#include <exception>

namespace tbdm::app {

void ShowErrorBox(UserInterface& ui, const Text& message)
{
    ui.MessageBox(kApplicationTitle, ErrorBoxText(message), MessageIcon::Error, MessageButtons::Ok);
}

void RunHandler(UserInterface& ui, const std::function<void()>& handler)
{
    // UserError carries the complete message; anything else still says what went wrong.
    try {
        handler();
    } catch (const UserError& error) {
        ShowErrorBox(ui, error.Message());
    } catch (const std::exception& error) {
        ShowErrorBox(ui, Text(FailureMessage(error)));
    } catch (...) {
        ShowErrorBox(ui, Text(FailureMessage()));
    }
}

} // namespace tbdm::app
