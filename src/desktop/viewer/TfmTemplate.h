#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/UserInterface.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace tbdm::desktop {

class TAutoSize;

// "Courier New", bold, 10 points: the memo's font, which printing uses too.
QFont TemplateMemoFont();

// The template viewer: shows the template the main window built, saves it as a text file
// and prints it. Shown modally over the main window, top-left corners together.
class TfmTemplate : public QDialog {
public:
    TfmTemplate(UserInterface& ui, QWidget& mainWindow);
    ~TfmTemplate() override;

    // Replaces the memo's lines: the template as the core built it, 8-bit, one per line.
    void SetMemoLines(std::vector<std::string> lines);
    const std::vector<std::string>& MemoLines() const
    {
        return m_lines;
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
    void bSaveClick();
    void bPrintClick();
    void bCloseClick();
    std::string FirstLine() const;
    QPrinter& Printer();

    UserInterface& m_ui;
    QWidget& m_mainWindow;
    std::vector<std::string> m_lines;
    // Made at the first print and kept, so the printer and its settings stay chosen.
    std::unique_ptr<QPrinter> m_printer;
    TAutoSize* m_autoSize1;
};

} // namespace tbdm::desktop
