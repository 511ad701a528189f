/*
 * Splits template lines into pages of positioned lines. PageTemplateLines feeds each line to a
 * Pager, which cuts it into chunks of at most charactersPerLine bytes and gives each chunk the
 * current top. A new page begins only when a chunk is about to print and too little room was left.
 * The result always holds at least one page, and that page is empty when no line prints.
 */
#include "app/print/TemplatePaging.h"

#include <algorithm>
#include <string_view>

namespace tbdm::app {
namespace {

constexpr int kLineGap = 2;

class Pager {
public:
    explicit Pager(const PageMetrics& page)
        : m_page(page)
        , m_lineHeight(page.textHeight + kLineGap)
        , m_pages(1)
    {
    }

    void Write(std::string_view line)
    {
        if (line.empty()) {
            Advance(m_page.textHeight);
            return;
        }
        // A width of zero or less is taken as 1, so the loop always moves forward.
        const std::size_t width = static_cast<std::size_t>(std::max(1, m_page.charactersPerLine));
        for (std::size_t start = 0; start < line.size(); start += width) {
            StartPageIfDue();
            m_pages.back().lines.push_back({m_top, std::string(line.substr(start, width))});
            Advance(m_lineHeight);
        }
    }

    std::vector<PrintedPage> TakePages()
    {
        return std::move(m_pages);
    }

private:
    void Advance(int height)
    {
        m_top += height;
        // The new page starts with the next line, so the last one leaves no empty page.
        m_pageDue = m_page.pageHeight - m_top < 2 * m_lineHeight;
    }

    void StartPageIfDue()
    {
        if (!m_pageDue)
            return;
        m_pageDue = false;
        m_top = 0;
        m_pages.emplace_back();
    }

    // A reference: the PageMetrics must outlive the Pager, as it does inside PageTemplateLines.
    const PageMetrics& m_page;
    int m_lineHeight;
    int m_top = 0;
    bool m_pageDue = false;
    std::vector<PrintedPage> m_pages;
};

} // namespace

std::vector<PrintedPage> PageTemplateLines(std::span<const std::string> lines, const PageMetrics& page)
{
    Pager pager(page);
    for (const std::string& line : lines)
        pager.Write(line);
    return pager.TakePages();
}

} // namespace tbdm::app
