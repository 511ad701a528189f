#pragma once

#include <QStringList>
#include <QValidator>

namespace tbdm::desktop {

// Position of the first entry whose name begins with text, ignoring letter case; -1 when
// none does or the text is empty.
int FirstEntryStartingWith(const QStringList& entries, const QString& text);

// The selector shows and takes its text in upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace tbdm::desktop
