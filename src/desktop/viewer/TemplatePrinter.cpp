/*
 * Turns pages that the application layer has already laid out into a Qt print job, and measures
 * the printer's page so that layer can lay them out. TemplatePrinter keeps one QPrinter, created
 * by whichever of Setup or Print runs first. Setup runs the caller's dialog on that printer and
 * then measures the page with the kept font. Print names the job and hands the pages to
 * PrintPages, which checks the printer state after each line and each page break and stops drawing
 * at the first failure.
 */
#include "desktop/viewer/TemplatePrinter.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/messages/UserError.h"
#include "desktop/encoding/Windows1252.h"

namespace tbdm::desktop {

namespace {

bool Healthy(const QPrinter& printer)
{
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

// The most characters of a fixed-pitch font that fit across width, at least one.
int CharactersAcross(const QFontMetrics& metrics, int width)
{
    const auto fits
        = [&](int count) { return metrics.horizontalAdvance(QString(count, QLatin1Char('W'))) <= width; };
    // Starts from the width divided by one W's advance, then corrects in both directions, because
    // a run of W's need not measure exactly count times one W; for example, width 500 with W 12
    // wide estimates 41, and if 41 W's measure 504 the first loop drops to 40.
    int count = std::max(1, width / std::max(1, metrics.horizontalAdvance(QLatin1Char('W'))));
    while (count > 1 && !fits(count))
        --count;
    // The count never falls below one, and this loop grows it while one more still fits, so the
    // result is the largest count that fits, or one.
    while (fits(count + 1))
        ++count;
    return count;
}

} // namespace

app::PageMetrics MeasurePage(QPrinter& printer, const QFont& font)
{
    const QFontMetrics metrics(font, &printer);
    return {printer.height(), metrics.height(), CharactersAcross(metrics, printer.width())};
}

void PrintPages(QPrinter& printer, const std::vector<app::PrintedPage>& pages, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(app::kPrintJobNotStarted);
    // The painter's destructor ends the job should anything below throw.
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Each line's top is given in printer pixels; adding the ascent turns it into the baseline
    // that drawText expects.
    const int ascent = painter.fontMetrics().ascent();
    bool healthy = true;
    for (std::size_t page = 0; healthy && page < pages.size(); ++page) {
        // A successful begin already opens the first page, so only later pages call newPage.
        if (page > 0)
            healthy = printer.newPage() && Healthy(printer);
        for (std::size_t line = 0; healthy && line < pages[page].lines.size(); ++line) {
            const app::PrintedLine& printed = pages[page].lines[line];
            painter.drawText(QPoint(0, printed.top + ascent), DecodeWindows1252(printed.text));
            healthy = Healthy(printer);
        }
    }
    // Ending the painter before the check means a job that failed partway is still closed before
    // the error is thrown.
    painter.end();
    if (!healthy)
        throw UserError(app::kPrintingStopped);
}

TemplatePrinter::TemplatePrinter(QFont font)
    : m_font(std::move(font))
{
}

std::optional<app::PageMetrics> TemplatePrinter::Setup(const std::function<bool(QPrinter&)>& dialog)
{
    // Made at the first print and kept, so the printer and its settings stay chosen.
    if (!m_printer)
        m_printer.emplace();
    // A cancelled dialog returns no metrics but keeps the printer, with any settings the dialog
    // changed.
    if (!dialog(*m_printer))
        return std::nullopt;
    return MeasurePage(*m_printer, m_font);
}

void TemplatePrinter::Print(const QString& jobTitle, const std::vector<app::PrintedPage>& pages)
{
    if (!m_printer)
        m_printer.emplace();
    m_printer->setDocName(jobTitle);
    PrintPages(*m_printer, pages, m_font);
}

} // namespace tbdm::desktop
