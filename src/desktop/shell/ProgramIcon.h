#pragma once

#include <QIcon>

namespace tbdm::desktop {

// The program's 32 x 32 icon: a data sheet with an arrow merging into it.
QIcon ProgramIcon();

} // namespace tbdm::desktop
