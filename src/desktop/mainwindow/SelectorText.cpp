#include "mainwindow/SelectorText.h"

namespace tbdm::desktop {

int FirstEntryStartingWith(const QStringList& entries, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const
{
    // Character by character, so that the text keeps its length and the cursor its place.
    for (QChar& character : input)
        character = character.toUpper();
    return Acceptable;
}

} // namespace tbdm::desktop
