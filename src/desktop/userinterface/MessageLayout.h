#pragma once

#include <QString>

namespace tbdm::desktop {

// A message as the box lays it out: a line never breaks at a blank inside double quotes,
// so that the blanks that make a value invalid stay next to their quote; a quoted text too
// long for one line may break between two of its other characters.
QString KeepQuotedTextTogether(const QString& message);

} // namespace tbdm::desktop
