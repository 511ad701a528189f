/*
 * Holds the template's lines and handles the viewer's Save and Print buttons. Both name the file
 * or print job after the first line, and both run inside RunHandler so that a failure reaches the
 * error box.
 */
#include "app/viewer/TemplateViewer.h"

#include "app/print/TemplatePaging.h"
#include "app/ui/ErrorBox.h"
#include "app/ui/FileChoice.h"
#include "core/io/SafeFileWriter.h"
#include "core/template/TemplateText.h"

namespace tbdm::app {

TemplateViewer::TemplateViewer(UserInterface& ui)
    : m_ui(ui)
{
}

void TemplateViewer::SetLines(std::vector<std::string> lines)
{
    m_lines = std::move(lines);
}

std::string TemplateViewer::FirstLine() const
{
    // An empty template gives an empty name, so the save title becomes "SAVE  TEMPLATE".
    return m_lines.empty() ? std::string() : m_lines.front();
}

void TemplateViewer::bSaveClick()
{
    RunHandler(m_ui, [this] {
        const std::string first = FirstLine();
        FileDialogOptions options;
        options.title = Text("SAVE " + first + " TEMPLATE");
        options.fileName = Text(first + " TEMPLATE.txt");
        options.filter = "Text Files|*.txt";
        options.defaultExtension = "TXT";
        options.overwritePrompt = true;
        const std::optional<std::string> path = ChooseFileToSave(m_ui, options);
        // A dismissed dialog writes nothing; the lines are joined with CR LF.
        if (path)
            WriteFileSafely(*path, JoinLinesCrLf(m_lines));
    });
}

void TemplateViewer::bPrintClick()
{
    RunHandler(m_ui, [this] {
        std::optional<PageMetrics> page;
        {
            // Scoped to the printer setup alone, so the cursor is back before pages print or when
            // setup is dismissed.
            const BusyCursor busy(m_ui);
            page = m_ui.PrinterSetup();
        }
        // No page metrics means the setup was dismissed.
        if (!page)
            return;
        m_ui.PrintPages(Text(FirstLine() + " DATA EXTRACT TEMPLATE"), PageTemplateLines(m_lines, *page));
    });
}

} // namespace tbdm::app
