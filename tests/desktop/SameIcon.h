#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tbdm::desktop::test {

// Two icons draw the same picture at the size a table row shows them.
inline bool SameIcon(const QIcon& shown, const QIcon& expected)
{
    constexpr int kSide = 16;
    return !shown.isNull() && shown.pixmap(kSide).toImage() == expected.pixmap(kSide).toImage();
}

} // namespace tbdm::desktop::test
