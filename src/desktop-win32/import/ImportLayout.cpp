/*
 * Places the import window's controls by hand. A Placer turns 96-DPI design units into pixels at
 * the window's DPI: horizontal positions and widths are passed in design units, while tops and
 * heights arrive already scaled. LayOutSettingsRow fills the top row and returns where the tables
 * begin, and LabelledTable stacks a label over a table as wide as the window. LayOutImportWindow
 * keeps the buttons at the bottom and shares the height between them and the settings row among
 * the three tables: 2/5 to the mapping, 3/10 to the preview and the rest to the problems.
 */
#include "desktop-win32/import/ImportLayout.h"

#include "desktop-win32/import/ImportControls.h"
#include "desktop-win32/shell/Dpi.h"

#include <algorithm>

namespace tbdm::win32 {
namespace {

// Design sizes at 96 DPI.
constexpr int kMargin = 9;
constexpr int kLabelHeight = 16;
constexpr int kChoiceHeight = 21;
constexpr int kButtonHeight = 25;
constexpr int kGap = 8;

class Placer {
public:
    Placer(HWND window, UINT dpi)
        : m_window(window)
        , m_dpi(dpi)
    {
    }
    int Px(int design) const
    {
        return Scaled(design, m_dpi);
    }
    // Design units across, real pixels down, which the caller has scaled.
    void Place(int id, int left, int top, int width, int height) const
    {
        MoveWindow(GetDlgItem(m_window, id), Px(left), top, Px(width), height, TRUE);
    }
    // A label and its choice side by side on a row; the next left edge.
    int LabelAndChoice(int labelId, int labelWidth, int left, int width, int top) const
    {
        Place(labelId, left, top + Px(3), labelWidth, Px(kLabelHeight));
        // A drop-down list's height includes its open list.
        Place(labelId + 1, left + labelWidth + 2, top, width, Px(kChoiceHeight) * 12);
        // The next left edge is the label width, a 2-unit gap, the choice width and a 12-unit gap;
        // the sheet row from 9 with 34 and 170 gives 9 + 34 + 2 + 170 + 12 = 227.
        return left + labelWidth + 2 + width + 12;
    }

private:
    HWND m_window;
    UINT m_dpi;
};

int LayOutSettingsRow(const Placer& at)
{
    const int top = at.Px(kMargin);
    int left = at.LabelAndChoice(kSheetLabel, 34, kMargin, 170, top);
    at.Place(kHeaderRowLabel, left, top + at.Px(3), 62, at.Px(kLabelHeight));
    at.Place(kHeaderRow, left + 64, top, 60, at.Px(kChoiceHeight));
    // The header row box uses the same spacing as LabelAndChoice, written out: a 62-unit label, a
    // 2-unit gap, a 60-unit box and a 12-unit gap.
    left += 64 + 60 + 12;
    left = at.LabelAndChoice(kDelimiterLabel, 52, left, 100, top);
    at.LabelAndChoice(kEncodingLabel, 52, left, 110, top);
    // The top of the area below the settings row: the row's choice height plus one gap.
    return top + at.Px(kChoiceHeight) + at.Px(kGap);
}

// A label above a table as wide as the window; the top under the table.
int LabelledTable(const Placer& at, int labelId, int top, int width, int height)
{
    at.Place(labelId, kMargin, top, width, at.Px(kLabelHeight));
    top += at.Px(kLabelHeight);
    at.Place(labelId + 1, kMargin, top, width, height);
    return top + height;
}

} // namespace

void LayOutImportWindow(HWND window, UINT dpi)
{
    const Placer at(window, dpi);
    RECT client{};
    GetClientRect(window, &client);
    // Width in design units: the client pixels are converted back to the design density, less both
    // margins; 1640 pixels at twice the design density gives 820 - 18 = 802.
    const int width = MulDiv(client.right, static_cast<int>(kDesignDpi), static_cast<int>(dpi)) - 2 * kMargin;
    int top = LayOutSettingsRow(at);
    const int buttonTop = client.bottom - at.Px(kMargin + kButtonHeight);
    // Height the tables cannot have: three table labels, the field row (6 units plus a choice's
    // height) and three gaps.
    const int fixed = 3 * at.Px(kLabelHeight) + at.Px(6 + kChoiceHeight) + 3 * at.Px(kGap);
    // The tables get at least 120 design units together, whatever the window's height.
    const int tables = std::max(at.Px(120), buttonTop - top - fixed);
    top = LabelledTable(at, kMappingLabel, top, width, tables * 2 / 5) + at.Px(6);
    at.Place(kFieldLabel, kMargin, top + at.Px(3), 34, at.Px(kLabelHeight));
    at.Place(kField, kMargin + 36, top, 300, at.Px(kChoiceHeight) * 16);
    at.Place(kForget, kMargin + 36 + 300 + 12, top - at.Px(2), 75, at.Px(kButtonHeight));
    top += at.Px(kChoiceHeight + kGap);
    top = LabelledTable(at, kPreviewLabel, top, width, tables * 3 / 10) + at.Px(kGap);
    // The problems table takes the remainder, so the integer divisions lose no pixel; 301 pixels
    // give 120, 90 and 91.
    LabelledTable(at, kProblemsLabel, top, width, tables - tables * 2 / 5 - tables * 3 / 10);
    const int buttonWidths[] = {75, 100, 110, 90};
    const int buttons[] = {kCheck, kSaveExtract, kSaveAndConvert, kSaveMap};
    int left = kMargin;
    for (std::size_t index = 0; index < std::size(buttons); ++index) {
        at.Place(buttons[index], left, buttonTop, buttonWidths[index], at.Px(kButtonHeight));
        left += buttonWidths[index] + 8;
    }
    // Cancel is aligned on the right, so its right edge meets the tables' right edge.
    at.Place(IDCANCEL, kMargin + width - 75, buttonTop, 75, at.Px(kButtonHeight));
    // The arrows stay at the right edge of the row number's box.
    SendMessageW(GetDlgItem(window, kHeaderRowSpin), UDM_SETBUDDY,
        reinterpret_cast<WPARAM>(GetDlgItem(window, kHeaderRow)), 0);
}

} // namespace tbdm::win32
