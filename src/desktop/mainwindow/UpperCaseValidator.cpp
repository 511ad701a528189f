#include "desktop/mainwindow/UpperCaseValidator.h"

namespace tbdm::desktop {

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const
{
    // Character by character, so that the text keeps its length and the cursor its place.
    for (QChar& character : input)
        character = character.toUpper();
    return Acceptable;
}

} // namespace tbdm::desktop
