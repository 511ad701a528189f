#include "shell/ProgramFileName.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "encoding/Windows1252.h"

namespace tbdm::desktop {

std::string ProgramFileName()
{
    return EncodeWindows1252(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace tbdm::desktop
