#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "app/viewer/TemplateViewer.h"

class QPlainTextEdit;
class QPushButton;

namespace tbdm::desktop {

// "Courier New", bold, 10 points: the memo's font, which printing uses too.
QFont TemplateMemoFont();

// The template viewer: shows the template the main window built, saves it as a text file
// and prints it. Shown modally over the main window, top-left corners together.
class TfmTemplate : public QDialog {
public:
    TfmTemplate(app::UserInterface& ui, QWidget& mainWindow);
    ~TfmTemplate() override;

    // Replaces the memo's lines: the template as the core built it, 8-bit, one per line.
    void SetMemoLines(std::vector<std::string> lines);
    const std::vector<std::string>& MemoLines() const
    {
        return m_viewer.Lines();
    }

    // The design's controls; the window owns them.
    QPlainTextEdit* const RzMemo1;
    QWidget* const RzPanel1;
    QPushButton* const bPrint;
    QPushButton* const bSave;
    QPushButton* const bClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceControls();
    void ConnectHandlers();
    void FormShow();

    QWidget& m_mainWindow;
    app::TemplateViewer m_viewer;
};

} // namespace tbdm::desktop
