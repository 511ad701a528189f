#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "encoding/Windows1252.h"
#include "mainwindow/SelectorText.h"
#include "mainwindow/TForm1.h"

namespace tbdm::desktop {

namespace {

QStringList EntriesOf(const QComboBox& selector)
{
    QStringList entries;
    for (int i = 0; i < selector.count(); ++i)
        entries.append(selector.itemText(i));
    return entries;
}

} // namespace

std::string TForm1::SelectorText() const
{
    return EncodeWindows1252(coForm->currentText());
}

int TForm1::SelectorPosition() const
{
    return coForm->currentIndex();
}

void TForm1::SetSelectorText(std::string_view text)
{
    const QString shown = DecodeWindows1252(text).toUpper();
    SelectEntryKeepingText(FirstEntryStartingWith(EntriesOf(*coForm), shown), shown);
}

void TForm1::SelectorTextEdited(const QString& text)
{
    const int position = FirstEntryStartingWith(EntriesOf(*coForm), text);
    SelectEntryKeepingText(position, text);
    if (position >= 0 && !m_lastKeyDeletes) {
        // The entry's full name fills the selector; the part not typed stays highlighted
        // so that the next keystroke replaces it.
        const QString fullName = coForm->itemText(position);
        coForm->lineEdit()->setText(fullName);
        coForm->lineEdit()->setSelection(
            static_cast<int>(text.size()), static_cast<int>(fullName.size() - text.size()));
    }
    coFormChange();
}

void TForm1::SelectEntryKeepingText(int position, const QString& text)
{
    // Selecting an entry writes its name into the text and would raise a change.
    const QSignalBlocker blocker(coForm);
    coForm->setCurrentIndex(position);
    coForm->lineEdit()->setText(text);
}

void TForm1::coFormChange()
{
    LoadFieldList();
}

} // namespace tbdm::desktop
