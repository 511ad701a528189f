/*
 * Runs the pdftotext and pdfinfo programs as child processes and reads their standard output to
 * get a PDF's text, page by page, and its title. ReadPdfText cuts the text into pages at form
 * feeds, then VisibleLines keeps each page's non-blank lines.
 */
#include "PdfText.h"

#include <QProcess>

namespace tbdm::desktop::test {

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout of -1 waits as long as the program runs, so the output is read only after it ends.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList PdfText::AllLines() const
{
    QStringList lines;
    for (const QStringList& page : pages)
        lines.append(page);
    return lines;
}

PdfText ReadPdfText(const QString& pdfPath)
{
    PdfText text;
    const QString output = Run(QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
            QStringLiteral("-")});
    // For example, "a\fb\f" splits into "a", "b" and a blank last piece, which is dropped.
    QStringList pages = output.split('\f');
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    for (const QString& page : pages) {
        text.pages.append(VisibleLines(page.split('\n')));
    }
    return text;
}

QStringList VisibleLines(const QStringList& lines)
{
    QStringList visible;
    for (const QString& line : lines) {
        // simplified() turns the -layout column gaps into single spaces.
        if (!line.trimmed().isEmpty())
            visible.append(line.simplified());
    }
    return visible;
}

QString ReadPdfTitle(const QString& pdfPath)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {pdfPath});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(QStringLiteral("Title:")))
            return line.mid(6).trimmed();
    }
    return {};
}

} // namespace tbdm::desktop::test
