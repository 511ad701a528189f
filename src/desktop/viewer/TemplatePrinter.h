#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QFont>
#include <QPrinter>

#include "app/print/PrintTexts.h"
#include "app/print/TemplatePaging.h"

namespace tbdm::desktop {

// The printer's page as font fills it: the printable area's height, the character height,
// and how many characters of the fixed-pitch font fit across it.
app::PageMetrics MeasurePage(QPrinter& printer, const QFont& font);

// Prints pages as the application layer paged them, each line from the left edge of the
// printable area. The job is ended on every way out. Throws UserError kPrintJobNotStarted
// when the job cannot start (nothing is printed) and kPrintingStopped when the printer fails
// while writing (the job ends early).
void PrintPages(QPrinter& printer, const std::vector<app::PrintedPage>& pages, const QFont& font);

// The printer the template viewer prints on: chosen in its set-up dialog and kept, with its
// settings, for the next print.
class TemplatePrinter {
public:
    explicit TemplatePrinter(QFont font);

    // dialog: shows the set-up dialog for the printer; false when the user cancels.
    std::optional<app::PageMetrics> Setup(const std::function<bool(QPrinter&)>& dialog);
    void Print(const QString& jobTitle, const std::vector<app::PrintedPage>& pages);

private:
    QFont m_font;
    std::optional<QPrinter> m_printer;
};

} // namespace tbdm::desktop
