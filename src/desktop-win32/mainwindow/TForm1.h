#pragma once

#include "app/mainwindow/MainWindow.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/StoredMappings.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/shell/OwnedFont.h"

#include <memory>
#include <string>
#include <vector>

namespace tbdm::win32 {

// The main window: the form selector, the field list of the selected form with its hint, and
// the buttons. A dialog-style window, so Tab, access keys and Enter on the focused button
// behave as Windows users expect. It shows the application layer's state and forwards the
// person's actions to it.
class TForm1 final : private app::MainWindowView {
public:
    // Control ids; none is IDOK or IDCANCEL, which the dialog manager sends for Enter and Escape.
    enum ControlId : int {
        coFormLabel = 100,
        coForm,
        bDisplay,
        bVerify,
        lvDestinationLabel,
        lvDestination,
        bProblems,
        TypeStatusLabel,
        TypeStatus,
        bImport,
    };

    // arguments: the program's command line, the program itself first; an extract named there
    // is converted unattended by FormShow. The window is created hidden.
    TForm1(app::UserInterface& ui, std::vector<std::string> arguments);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Runs the command-line conversion before the window is first shown; true when that saved
    // its output and the program is to end without showing the window.
    bool FormShow();
    // Shows the window centred on the primary monitor, the selector focused; once it shows, the
    // flow the command line asked for runs (--verify, --list-problems).
    void Show(int showCommand);
    // What the program returns when it ends.
    int ExitCode() const
    {
        return m_state.ExitCode();
    }

    HWND Handle() const
    {
        return m_window;
    }
    HWND Control(ControlId id) const
    {
        return GetDlgItem(m_window, id);
    }
    const app::MainWindow& State() const
    {
        return m_state;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK coFormEditProc(
        HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK lvDestinationProc(
        HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void LayOut();
    void FormCreate();
    void Command(int id, int code);
    void lvDestinationItemChanged(const NMLISTVIEW& change);
    void DrawTypeStatus(const DRAWITEMSTRUCT& item);
    void DpiChanged(const RECT& suggested);
    INT_PTR WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void ShowSelector(const app::SelectorState& selector) override;
    void ShowFieldRows(const Text& header, const std::vector<app::FieldRow>& rows) override;
    void ShowRowTicked(int row, bool ticked) override;
    void ShowCurrentRow(int row) override;
    void ShowHint(const Text& hint) override;
    void EnableDisplay(bool enabled) override;
    void ShowTemplate(const std::vector<std::string>& lines) override;
    void ShowProblems(const ProblemReport& report) override;
    std::optional<std::string> ShowImport(app::ImportSession& session) override;

    app::UserInterface& m_ui;
    std::vector<std::string> m_arguments;
    HWND m_window = nullptr;
    OwnedFont m_font;
    OwnedFont m_selectorFont;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    // The mappings the person saved with, kept for the next import of the same headers.
    std::unique_ptr<app::SettingsStore> m_settings;
    app::StoredMappings m_mappings;
    app::MainWindow m_state;
    // Backspace and Delete shorten the text; completing it again would undo them.
    bool m_lastKeyDeletes = false;
    // Above zero while a change of the application layer is being shown: the controls'
    // notifications then are not the person's actions.
    int m_showing = 0;
};

} // namespace tbdm::win32
