/*
 * Returns the running program's file name, without folder, in the system's file-name encoding.
 */
#include "desktop/shell/ProgramFileName.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QFile>

namespace tbdm::desktop {

std::string ProgramFileName()
{
    return QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()).toStdString();
}

} // namespace tbdm::desktop
