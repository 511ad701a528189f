#pragma once

#include <string>

#include <QCoreApplication>
#include <QFile>

#include "app/help/UserGuide.h"

namespace tbdm::desktop::test {

// The address F1 opens: the build puts a stub guide in "doc" beside the test program, where
// the Windows package puts the real one beside the program.
inline std::string StubGuideAddress(app::HelpTopic topic)
{
    const QString guide = QCoreApplication::applicationDirPath() + QStringLiteral("/doc/user-guide.html");
    return app::GuideAddress(QFile::encodeName(guide).toStdString(), topic);
}

} // namespace tbdm::desktop::test
