#pragma once

#include <string>
#include <vector>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace tbdm::desktop {

// The local files a drop carries, as the system spells their names; empty when it carries
// none (a web address, text).
std::vector<std::string> DroppedFiles(const QMimeData& data);

// A window that takes files: a drag that carries some is welcome, any other is refused.
void WelcomeFiles(QDragEnterEvent& event);
// The files of a drop, which is accepted when there are any.
std::vector<std::string> TakeDroppedFiles(QDropEvent& event);

} // namespace tbdm::desktop
