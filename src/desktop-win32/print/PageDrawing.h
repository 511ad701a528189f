#pragma once

#include "app/print/TemplatePaging.h"
#include "desktop-win32/WinApi.h"

#include <vector>

namespace tbdm::win32 {

// Where printed pages go: a printer's job, or one enhanced metafile per page.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    // The device context to draw the next page on, or nullptr when the device fails.
    virtual HDC BeginPage() = 0;
    // False when the device fails.
    virtual bool EndPage(HDC dc) = 0;
};

// The template's font, "Courier New" bold in the ANSI character set, pixelHeight high: the
// memo's on screen and the printer's. The caller deletes it.
HFONT CreateTemplateFont(int pixelHeight);

// The device's printable area as the template's font fills it.
app::PageMetrics MeasurePage(HDC dc);

// Draws the pages as the application layer paged them, each line from the left edge of the
// printable area at its top; stops at the first page the device fails on and throws
// UserError kPrintingStopped.
void DrawPages(PageDevice& device, const std::vector<app::PrintedPage>& pages);

} // namespace tbdm::win32
