#pragma once

#include <QValidator>

namespace tbdm::desktop {

// The selector shows and takes its text in upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace tbdm::desktop
