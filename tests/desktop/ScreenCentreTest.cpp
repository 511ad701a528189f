#include <QRect>
#include <gtest/gtest.h>

#include "desktop/ui/ScreenCentre.h"

namespace tbdm::desktop {
namespace {

// A frame that fits is centred on the work area; one wider or taller keeps its top-left corner
// inside, so that its title bar and first controls can be reached.
TEST(CentredInside, CentresAFrameThatFitsAndKeepsALargerOnesCornerInTheWorkArea)
{
    const struct {
        const char* name;
        QRect frame;
        QRect workArea;
        QPoint expected;
    } cases[] = {
        {"fits", {500, 500, 200, 100}, {0, 0, 1000, 800}, {400, 350}},
        {"fits beside a panel", {0, 0, 200, 100}, {0, 30, 1000, 770}, {400, 365}},
        {"wider", {0, 0, 700, 400}, {0, 0, 640, 480}, {0, 40}},
        {"taller, panel on the left", {0, 0, 300, 700}, {60, 0, 964, 600}, {392, 0}},
        {"larger both ways", {0, 0, 1100, 900}, {10, 20, 1000, 800}, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentredInside(c.frame, c.workArea), c.expected);
    }
}

} // namespace
} // namespace tbdm::desktop
