/*
 * Checks how PageTemplateLines lays template text out on pages described by PageMetrics: each
 * line's vertical position, where long lines wrap, when a new page begins, and the least number of
 * pages. The Lines helper reduces each PrintedPage to its lines, so a whole layout compares in one
 * expectation.
 */
#include <gtest/gtest.h>

#include "app/print/TemplatePaging.h"

namespace tbdm::app {
namespace {

// A page of 100 pixels with a 10-pixel font: lines advance by 12, a page is due once less
// than 24 pixels remain.
constexpr PageMetrics kPage{100, 10, 8};

std::vector<std::vector<PrintedLine>> Lines(const std::vector<PrintedPage>& pages)
{
    std::vector<std::vector<PrintedLine>> lines;
    for (const PrintedPage& page : pages)
        lines.push_back(page.lines);
    return lines;
}

TEST(TemplatePagingTest, LinesAdvanceByTheTextHeightPlusTwoAndEmptyLinesByTheTextHeight)
{
    // The empty line prints nothing and advances by 10 instead of 12, so KEY 1 lands at 12 + 10 =
    // 22.
    const std::vector<std::string> lines = {"FORM W-2", "", "KEY 1"};
    EXPECT_EQ(Lines(PageTemplateLines(lines, kPage)),
        (std::vector<std::vector<PrintedLine>>{{{0, "FORM W-2"}, {22, "KEY 1"}}}));
}

TEST(TemplatePagingTest, AWideLineBreaksWhereTheNextCharacterWouldNotFit)
{
    const std::vector<std::string> lines = {"0123456789ABCDEFGHIJ"};
    EXPECT_EQ(Lines(PageTemplateLines(lines, kPage)),
        (std::vector<std::vector<PrintedLine>>{{{0, "01234567"}, {12, "89ABCDEF"}, {24, "GHIJ"}}}));
    // A zero in the last field would fit no character, yet the paging still places one per line,
    // giving two lines for "ab".
    const PageMetrics narrow{100, 10, 0};
    EXPECT_EQ(PageTemplateLines(std::vector<std::string>{"ab"}, narrow)[0].lines.size(), 2u)
        << "at least one character a line, so that the printing ends";
}

TEST(TemplatePagingTest, ANewPageStartsWithTheLineAfterLessThanTwoLineHeightsRemain)
{
    const std::vector<std::string> lines(8, "x");
    const auto pages = Lines(PageTemplateLines(lines, kPage));
    // 0, 12, ..., 72 fit: after the line at 72 only 16 pixels remain.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 7u);
    EXPECT_EQ(pages[0].back().top, 72);
    EXPECT_EQ(pages[1], (std::vector<PrintedLine>{{0, "x"}}));
    // With seven lines the break falls after the last one, and no trailing empty page is added.
    EXPECT_EQ(PageTemplateLines(std::vector<std::string>(7, "x"), kPage).size(), 1u)
        << "the last line leaves no empty page";
    EXPECT_EQ(PageTemplateLines({}, kPage).size(), 1u) << "a job prints at least an empty page";
}

} // namespace
} // namespace tbdm::app
