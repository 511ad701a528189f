#pragma once

#include <QString>
#include <QStringList>

namespace tbdm::desktop::test {

// The text of a PDF as pdftotext reads it, one entry per printed line, pages split at form
// feeds. A PDF places words rather than blanks, so runs of blanks are read as one, blanks at
// the ends of a line are dropped, and so are empty lines; compare with VisibleLines.
struct PdfText {
    QList<QStringList> pages;
    QStringList AllLines() const;
};

PdfText ReadPdfText(const QString& pdfPath);

// The lines as the PDF's text shows them.
QStringList VisibleLines(const QStringList& lines);

// The document's title as its metadata holds it.
QString ReadPdfTitle(const QString& pdfPath);

} // namespace tbdm::desktop::test
