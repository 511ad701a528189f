#pragma once

#include <QFont>
#include <QStringList>

class QPrinter;

namespace tbdm::desktop {

inline constexpr const char* kPrintJobNotStarted = "Printing failed: the print job could not be started.";
inline constexpr const char* kPrintingStopped
    = "Printing failed: the printer reported an error while printing.";

// Prints lines as a plain text device does: from the top-left corner of the printable area,
// no header or footer; a line too wide is broken where the next character would not fit;
// each printed line advances by the text height plus 2 printer pixels, an empty one by the
// character height; a new page begins when less than two line heights remain. The job is
// ended on every way out.
// Throws UserError kPrintJobNotStarted when the job cannot start (nothing is printed) and
// kPrintingStopped when the printer fails while writing (the job ends early).
void PrintTextLines(QPrinter& printer, const QStringList& lines, const QFont& font);

} // namespace tbdm::desktop
