/*
 * Collects the local-file URLs of drag-and-drop data as system-encoded paths. The drag-enter and
 * drop helpers accept the proposed action only when at least one such file is present, so any
 * other drop is refused.
 */
#include "desktop/ui/DroppedFiles.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace tbdm::desktop {

std::vector<std::string> DroppedFiles(const QMimeData& data)
{
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        // Non-local URLs, such as web addresses, are skipped.
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

void WelcomeFiles(QDragEnterEvent& event)
{
    if (!DroppedFiles(*event.mimeData()).empty())
        event.acceptProposedAction();
}

std::vector<std::string> TakeDroppedFiles(QDropEvent& event)
{
    std::vector<std::string> paths = DroppedFiles(*event.mimeData());
    if (!paths.empty())
        event.acceptProposedAction();
    return paths;
}

} // namespace tbdm::desktop
