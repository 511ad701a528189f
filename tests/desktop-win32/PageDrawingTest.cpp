/*
 * MetafilePages stands in for a printer by recording each page into its own enhanced metafile, and
 * TextOf reads back the text records of a page. The first test lays lines out with
 * app::PageTemplateLines for the screen's metrics, draws them with DrawPages, and checks every
 * page's drawn strings and positions against that layout. Other tests check that charactersPerLine
 * is the most 'W's that fit across the screen, that an EndPage failure stops DrawPages with a
 * UserError, and what PrinterChoice reports when there is nothing to print on.
 */
#include "desktop-win32/print/PageDrawing.h"
#include "app/print/PrintTexts.h"
#include "core/messages/UserError.h"
#include "desktop-win32/print/PrinterChoice.h"
#include "desktop-win32/text/WindowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbdm::win32 {
namespace {

// Each page drawn into an enhanced metafile of its own, on the screen's density; failAtPage
// makes the device fail as a printer can.
class MetafilePages final : public PageDevice {
public:
    explicit MetafilePages(int failAtPage = -1)
        : m_failAtPage(failAtPage)
    {
    }
    ~MetafilePages() override
    {
        // Every page recorded is deleted here; copying is deleted so that no handle is freed
        // twice.
        for (const HENHMETAFILE page : pages)
            DeleteEnhMetaFile(page);
    }
    MetafilePages(const MetafilePages&) = delete;
    MetafilePages& operator=(const MetafilePages&) = delete;

    HDC BeginPage() override
    {
        // The count of pages begun shows whether drawing went on after a failure.
        ++begun;
        return CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    }
    bool EndPage(HDC dc) override
    {
        // The failing page is still recorded. With failAtPage 2, the second EndPage returns false;
        // the default -1 never matches, since the size is at least 1.
        pages.push_back(CloseEnhMetaFile(dc));
        return static_cast<int>(pages.size()) != m_failAtPage;
    }

    std::vector<HENHMETAFILE> pages;
    int begun = 0;

private:
    int m_failAtPage;
};

struct DrawnLine {
    POINT at;
    std::wstring text;
};

// The text records of a page, in the order they were drawn.
std::vector<DrawnLine> TextOf(HENHMETAFILE page)
{
    std::vector<DrawnLine> lines;
    // The lambda captures nothing, so it converts to the enumeration callback; the vector travels
    // through the LPARAM, and returning 1 continues the enumeration.
    const auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) -> int {
        if (record->iType == EMR_EXTTEXTOUTW) {
            const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const auto* characters = reinterpret_cast<const wchar_t*>(
                reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
            reinterpret_cast<std::vector<DrawnLine>*>(found)->push_back(
                {{text->emrtext.ptlReference.x, text->emrtext.ptlReference.y},
                    std::wstring(characters, text->emrtext.nChars)});
        }
        return 1;
    };
    EnumEnhMetaFile(nullptr, page, collect, &lines, nullptr);
    return lines;
}

// Enough lines for several pages, one too wide for the page, empty ones, and the letters of
// Windows-1252 that other code pages lack.
std::vector<std::string> TemplateLines(int charactersPerLine)
{
    std::vector<std::string> lines = {"FORM 1099-MISC", "", "Caf\xE9 \x80 \x93quoted\x94 \x9F"};
    // This line holds more than two lines' worth of 'W's before its last three bytes, so it must
    // be broken at least twice.
    lines.push_back(std::string(static_cast<std::size_t>(charactersPerLine) * 2 + 7, 'W') + "\xE9nd");
    for (int line = 0; line < 150; ++line)
        lines.push_back(line % 7 == 0 ? std::string() : "Line " + std::to_string(line));
    return lines;
}

TEST(PageDrawing, DrawsEveryPageAndLineAsTheApplicationLayerPagesThem)
{
    const HDC screen = GetDC(nullptr);
    const app::PageMetrics page = MeasurePage(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(page.charactersPerLine, 20);
    const std::vector<std::string> lines = TemplateLines(page.charactersPerLine);
    const std::vector<app::PrintedPage> expected = app::PageTemplateLines(lines, page);
    // More than two pages are needed so that the layout crosses page boundaries.
    ASSERT_GT(expected.size(), 2u);

    MetafilePages device;
    DrawPages(device, expected);
    ASSERT_EQ(device.pages.size(), expected.size());
    for (std::size_t number = 0; number < expected.size(); ++number) {
        SCOPED_TRACE("page " + std::to_string(number + 1));
        const std::vector<DrawnLine> drawn = TextOf(device.pages[number]);
        ASSERT_EQ(drawn.size(), expected[number].lines.size());
        for (std::size_t line = 0; line < drawn.size(); ++line) {
            // The layout holds Windows-1252 bytes, while the metafile holds UTF-16, so the
            // expected text is converted before comparing.
            EXPECT_EQ(drawn[line].text, WideFromWindows1252(expected[number].lines[line].text));
            // Each line is drawn at the left edge, at the top the layout gave it.
            EXPECT_EQ(drawn[line].at.x, 0);
            EXPECT_EQ(drawn[line].at.y, expected[number].lines[line].top);
        }
    }
}

TEST(PageDrawing, ALineTooWideBreaksWhereTheNextCharacterWouldNotFit)
{
    const HDC screen = GetDC(nullptr);
    const app::PageMetrics page = MeasurePage(screen);
    // The height is 10 points at the screen's vertical density; for example, MulDiv(10, 96, 72)
    // gives 13 pixels.
    const HFONT font = CreateTemplateFont(MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72));
    const HGDIOBJ previous = SelectObject(screen, font);
    const auto width = [&](const std::wstring& text) {
        SIZE size{};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    const std::wstring full(static_cast<std::size_t>(page.charactersPerLine), L'W');
    // Together these two checks mean charactersPerLine is the largest number of 'W's that fits in
    // the screen's width.
    EXPECT_LE(width(full), GetDeviceCaps(screen, HORZRES));
    EXPECT_GT(width(full + L'W'), GetDeviceCaps(screen, HORZRES));
    // The previous font is put back before the template font is deleted.
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
}

TEST(PageDrawing, APrinterThatFailsStopsThePrintingWithTheMessage)
{
    // The four pages each hold one line, "x", at top 0.
    const std::vector<app::PrintedPage> pages(4, app::PrintedPage{{{0, "x"}}});
    // Here the second EndPage fails.
    MetafilePages device(2);
    try {
        DrawPages(device, pages);
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "Printing failed: the printer reported an error while printing.");
    }
    // The third page is never begun.
    EXPECT_EQ(device.begun, 2) << "nothing is drawn after the failure";
}

TEST(PrinterChoice, PrintingWithoutAChosenPrinterSaysTheJobCannotStart)
{
    // No Setup has run, so no printer is chosen.
    PrinterChoice printer;
    try {
        printer.Print("FORM W-2 DATA EXTRACT TEMPLATE", {app::PrintedPage{{{0, "FORM W-2"}}}});
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "Printing failed: the print job could not be started.");
    }
}

// Windows would offer to install a printer and then return as if the person had cancelled:
// the person must hear that there is nothing to print on.
TEST(PrinterChoiceTest, WithoutAPrinterSetupSaysSoAndShowsNoDialog)
{
    // Only a system without any printer can run this test.
    if (PrinterInstalled())
        GTEST_SKIP() << "this system has a printer, so the set-up dialog would show";
    PrinterChoice choice;
    try {
        choice.Setup(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(error.Message().Bytes(), app::kNoPrinterInstalled);
    }
}

} // namespace
} // namespace tbdm::win32
