/*
 * Prints plain lines the way a text device would, breaking each too-wide line into parts that fit
 * and starting new pages as the running height fills. PrintTextLines opens the painter and passes
 * each line to TextDevice, whose position m_y and pending-page flag carry over from line to line.
 * A new page is started only when there is a part to draw, so a trailing page break never yields a
 * blank page. The printer state is checked after every advance and page break, and the first
 * failure ends the run.
 */
#include "viewer/TextDevicePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "texts/UserError.h"

namespace tbdm::desktop {

namespace {

constexpr int kLineGap = 2;

class TextDevice {
public:
    TextDevice(QPainter& painter, QPrinter& printer)
        : m_painter(painter)
        , m_printer(printer)
        , m_metrics(painter.fontMetrics())
        , m_lineHeight(m_metrics.height() + kLineGap)
    {
    }

    // False once the printer has failed.
    bool WriteLine(const QString& line)
    {
        // An empty line draws nothing but still advances, by the bare character height without the
        // gap.
        if (line.isEmpty())
            return Advance(m_metrics.height());
        qsizetype start = 0;
        while (start < line.size()) {
            const qsizetype length = FittingLength(line, start);
            if (!StartPageIfDue())
                return false;
            m_painter.drawText(QPoint(0, m_y + m_metrics.ascent()), line.mid(start, length));
            if (!Advance(m_lineHeight))
                return false;
            start += length;
        }
        return true;
    }

private:
    // At least one character, so that a page narrower than a character still ends.
    qsizetype FittingLength(const QString& line, qsizetype start) const
    {
        const int width = m_painter.device()->width();
        // Grows the part one character at a time, measuring the whole part each time, and stops at
        // the line's end or at the first character that would overflow.
        qsizetype length = 1;
        while (
            start + length < line.size() && m_metrics.horizontalAdvance(line.mid(start, length + 1)) <= width)
            ++length;
        return length;
    }

    bool Advance(int height)
    {
        m_y += height;
        // The new page starts with the next line, so the last one leaves no empty page.
        m_pageDue = m_painter.device()->height() - m_y < 2 * m_lineHeight;
        return Healthy();
    }

    bool StartPageIfDue()
    {
        if (!m_pageDue)
            return true;
        m_pageDue = false;
        m_y = 0;
        // Failure is reported if either newPage fails or the printer's state shows an error or
        // abort.
        return m_printer.newPage() && Healthy();
    }

    bool Healthy() const
    {
        return m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
    }

    QPainter& m_painter;
    QPrinter& m_printer;
    QFontMetrics m_metrics;
    int m_lineHeight;
    int m_y = 0;
    bool m_pageDue = false;
};

} // namespace

void PrintTextLines(QPrinter& printer, const QStringList& lines, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw UserError(kPrintJobNotStarted);
    // The painter's destructor ends the job should anything below throw.
    painter.setFont(font);
    painter.setPen(Qt::black);
    TextDevice device(painter, printer);
    bool healthy = true;
    // Stops at the first line that reports a failure; the remaining lines are not drawn.
    for (qsizetype i = 0; healthy && i < lines.size(); ++i)
        healthy = device.WriteLine(lines[i]);
    painter.end();
    if (!healthy)
        throw UserError(kPrintingStopped);
}

} // namespace tbdm::desktop
