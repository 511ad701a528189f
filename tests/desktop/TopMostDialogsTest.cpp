/*
 * Checks that QtNameFilters turns a design filter string of description|patterns pairs into Qt
 * name filters, one per pair, with each case named so a failure reports which one.
 */
#include <gtest/gtest.h>

#include "QStringPrintTo.h"
#include "desktop/ui/TopMostDialogs.h"

namespace tbdm::desktop {
namespace {

TEST(TopMostDialogsTest, DesignFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* name;
        QString designFilter;
        QStringList expected;
    };
    // A description that already names its patterns is not given them twice; "*.*" becomes "*";
    // several patterns joined by ";" become one space-separated list; and a description without
    // patterns yields no filter.
    const Case cases[] = {
        {"one entry", QStringLiteral("Text Files|*.txt"), {QStringLiteral("Text Files (*.txt)")}},
        {"descriptions that name their patterns, all files",
            QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
            {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")}},
        {"several patterns", QStringLiteral("Data|*.txt;*.csv"), {QStringLiteral("Data (*.txt *.csv)")}},
        {"a description without patterns is dropped", QStringLiteral("Text Files"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QtNameFilters(c.designFilter), c.expected);
    }
}

} // namespace
} // namespace tbdm::desktop
