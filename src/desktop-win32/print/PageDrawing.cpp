/*
 * Draws paged template text on a device context in a bold fixed-pitch font at 10 points.
 * MeasurePage reports the printable height, the line height and the number of characters that fit
 * across, from which the application layer pages the text. DrawPages then draws each page through
 * a PageDevice. SelectedFont selects the font around each measurement and each page, so both use
 * the same font at the device's resolution.
 */
#include "desktop-win32/print/PageDrawing.h"

#include "app/print/PrintTexts.h"
#include "core/messages/UserError.h"
#include "desktop-win32/text/WindowText.h"

#include <algorithm>
#include <string>

namespace tbdm::win32 {
namespace {

constexpr int kFontPoints = 10;

// Selects the template's font at 10 points into a device context for as long as it lives, and deletes it
// after.
class SelectedFont {
public:
    explicit SelectedFont(HDC dc)
        : m_dc(dc)
        , m_font(CreateTemplateFont(MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72)))
        , m_previous(SelectObject(dc, m_font))
    {
    }
    ~SelectedFont()
    {
        // The previous font goes back in before this one is deleted, because a font still selected
        // into a device context must not be deleted.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

bool Fits(HDC dc, int count, int width)
{
    // A string of count W characters is measured as one run.
    const std::wstring text(static_cast<std::size_t>(count), L'W');
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), count, &size);
    return size.cx <= width;
}

// The most characters of the fixed-pitch font that fit across width, at least one.
int CharactersAcross(HDC dc, int width, int averageWidth)
{
    // The first guess comes from the average width: 4800 across at 50 each gives 96. The inner max
    // keeps a zero average from dividing by zero.
    int count = std::max(1, width / std::max(1, averageWidth));
    while (count > 1 && !Fits(dc, count, width))
        --count;
    // After any step down, this loop climbs while one more character still fits, so the result is
    // the largest count that fits.
    while (Fits(dc, count + 1, width))
        ++count;
    return count;
}

bool DrawPage(HDC dc, const app::PrintedPage& page)
{
    const SelectedFont font(dc);
    // TA_NOUPDATECP makes TextOut use the given coordinates rather than the current position.
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    for (const app::PrintedLine& line : page.lines) {
        const std::wstring text = WideFromWindows1252(line.text);
        // Each line starts at the left edge at its own top. The first failed line ends the page as
        // failed.
        if (!TextOutW(dc, 0, line.top, text.c_str(), static_cast<int>(text.size())))
            return false;
    }
    return true;
}

} // namespace

HFONT CreateTemplateFont(int pixelHeight)
{
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell height.
    font.lfHeight = -pixelHeight;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcscpy_s(font.lfFaceName, L"Courier New");
    return CreateFontIndirectW(&font);
}

app::PageMetrics MeasurePage(HDC dc)
{
    const SelectedFont font(dc);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Returns the vertical resolution, the font's line height, and the characters that fit across
    // the horizontal resolution.
    return {GetDeviceCaps(dc, VERTRES), metrics.tmHeight,
        CharactersAcross(dc, GetDeviceCaps(dc, HORZRES), metrics.tmAveCharWidth)};
}

void DrawPages(PageDevice& device, const std::vector<app::PrintedPage>& pages)
{
    for (const app::PrintedPage& page : pages) {
        const HDC dc = device.BeginPage();
        // A page whose drawing failed is still ended before the throw. When BeginPage gave no
        // context, EndPage is never called.
        const bool drawn = dc != nullptr && DrawPage(dc, page);
        if (dc == nullptr || !device.EndPage(dc) || !drawn)
            throw UserError(app::kPrintingStopped);
    }
}

} // namespace tbdm::win32
