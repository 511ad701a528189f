/*
 * Maps each severity to the current style's standard message-box icon.
 */
#include "desktop/ui/SeverityIcon.h"

#include <QStyle>

namespace tbdm::desktop {

QIcon SeverityIcon(const QStyle& style, Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return style.standardIcon(QStyle::SP_MessageBoxCritical);
    case Severity::Warning:
        return style.standardIcon(QStyle::SP_MessageBoxWarning);
    case Severity::Notice:
        return style.standardIcon(QStyle::SP_MessageBoxInformation);
    }
    // Any value outside the three cases gets an empty icon.
    return {};
}

} // namespace tbdm::desktop
