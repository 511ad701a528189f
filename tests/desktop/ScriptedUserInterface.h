#pragma once

#include <functional>

#include <QPrinter>

#include "desktop/viewer/TemplatePrinter.h"
#include "desktop/viewer/TfmTemplate.h"
#include "support/ScriptedUserInterface.h"

namespace tbdm::desktop::test {

// The application layer's scripted double, printing for real through Qt's printer, so that
// a test can print to a PDF file and read what came out.
class ScriptedUserInterface final : public app::test::ScriptedUserInterface {
public:
    // Stands for the user's choices in the printer set-up dialog; cancels when empty.
    std::function<bool(QPrinter&)> printerSetup;

    void PrintPages(const Text& jobTitle, const std::vector<app::PrintedPage>& pages) override
    {
        app::test::ScriptedUserInterface::PrintPages(jobTitle, pages);
        m_printer.Print(QString::fromStdString(jobTitle.Bytes()), pages);
    }

protected:
    std::optional<app::PageMetrics> ChoosePage() override
    {
        return m_printer.Setup(
            [this](QPrinter& printer) { return printerSetup ? printerSetup(printer) : false; });
    }

private:
    TemplatePrinter m_printer{TemplateMemoFont()};
};

} // namespace tbdm::desktop::test
