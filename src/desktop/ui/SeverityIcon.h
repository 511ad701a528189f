#pragma once

#include <QIcon>

#include "core/findings/Severity.h"

class QStyle;

namespace tbdm::desktop {

// The style's own message icon for how much a finding matters: the error, warning or
// information sign a person knows from the system's message boxes.
QIcon SeverityIcon(const QStyle& style, Severity severity);

} // namespace tbdm::desktop
