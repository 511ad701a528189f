/*
 * Checks that a TAutoSize attached to a top-level window resizes it once, at its first showing, so
 * that the client area reaches the far corner of the marker rectangle. The window's own size
 * limits still win. A destroyed marker leaves the window alone, and a marker on a child widget is
 * refused with an exception.
 */
#include <memory>
#include <stdexcept>

#include <QWidget>
#include <gtest/gtest.h>

#include "desktop/ui/TAutoSize.h"

namespace tbdm::desktop {
namespace {

// Its far corner, 686 + 2 by 444 + 2, gives the 688 by 446 client area expected below.
const QRect kMarker(686, 444, 2, 2);

TEST(TAutoSizeTest, FirstShowGivesTheDesignedClientAreaOnlyOnce)
{
    QWidget owner;
    owner.resize(300, 200);
    new TAutoSize(owner, kMarker);
    owner.show();
    EXPECT_EQ(owner.size(), QSize(688, 446));

    owner.hide();
    // Showing the window a second time must not undo this resize.
    owner.resize(500, 300);
    owner.show();
    EXPECT_EQ(owner.size(), QSize(500, 300)) << "later showings keep the size the window has";
}

TEST(TAutoSizeTest, TheWindowsSizeLimitsStillApply)
{
    QWidget pinned;
    pinned.setFixedSize(678, 419);
    new TAutoSize(pinned, kMarker);
    pinned.show();
    EXPECT_EQ(pinned.size(), QSize(678, 419));

    QWidget limited;
    limited.setMaximumSize(600, 1000);
    new TAutoSize(limited, kMarker);
    limited.show();
    // The width is clamped to the 600 maximum while the height keeps the designed 446.
    EXPECT_EQ(limited.size(), QSize(600, 446));
}

TEST(TAutoSizeTest, ADestroyedMarkerNoLongerWatchesTheWindow)
{
    QWidget owner;
    owner.resize(300, 200);
    delete new TAutoSize(owner, kMarker);
    owner.show();
    EXPECT_EQ(owner.size(), QSize(300, 200));
}

TEST(TAutoSizeTest, TheOwnerMustBeAWindow)
{
    QWidget window;
    auto* child = new QWidget(&window);
    // The marker is built directly in the check, so the refusal has to come from its constructor.
    EXPECT_THROW(TAutoSize(*child, kMarker), std::invalid_argument);
}

} // namespace
} // namespace tbdm::desktop
