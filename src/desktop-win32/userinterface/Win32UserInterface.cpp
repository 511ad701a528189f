/*
 * Carries out the application layer's message boxes, open and save dialogs, printing, busy cursor,
 * progress window and browser opening with Win32 calls, most of them owned by whichever window is
 * active at the moment of the call. Message-box choices become MB_ flags through small mapping
 * functions, and the pressed button maps back to an answer. Both file dialogs share one routine
 * that fills an OPENFILENAMEW and returns the chosen path as UTF-8. Progress appears only once the
 * delay says it is due; its window is made on first need, and EndProgress destroys it and restarts
 * the delay, so each run waits afresh.
 */
#include "desktop-win32/userinterface/Win32UserInterface.h"

#include "desktop-win32/shell/BusyCursor.h"
#include "desktop-win32/text/WindowText.h"

#include <shellapi.h>

#include <vector>

namespace tbdm::win32 {

using app::FileDialogOptions;
using app::MessageAnswer;
using app::MessageButtons;
using app::MessageIcon;

namespace {

// Longer than any path Windows can name, the \\?\ ones included.
constexpr std::size_t kFileNameCapacity = 32768;

// None, like any value the switch does not list, falls through to 0, so the box shows no icon.
UINT IconFlags(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::Question:
        return MB_ICONQUESTION;
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::None:
        break;
    }
    return 0;
}

// Ok falls through to MB_OK, which is also what any unlisted value gets.
UINT ButtonFlags(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return MB_OKCANCEL;
    case MessageButtons::YesNo:
        return MB_YESNO;
    case MessageButtons::YesNoCancel:
        return MB_YESNOCANCEL;
    case MessageButtons::Ok:
        break;
    }
    return MB_OK;
}

// Every result other than IDYES, IDNO and IDCANCEL, IDOK included, reads as Ok.
MessageAnswer Answer(int result)
{
    switch (result) {
    case IDYES:
        return MessageAnswer::Yes;
    case IDNO:
        return MessageAnswer::No;
    case IDCANCEL:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

// With no window of ours active, a question stands above everything, as in the command-line run.
UINT OwnerlessFlags(HWND owner)
{
    // With an owner the box is application-modal; with none it is task-modal, topmost and brought
    // to the foreground, so it cannot open hidden behind other programs' windows.
    return owner == nullptr ? MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND : MB_APPLMODAL;
}

enum class FileDialogKind { Open, Save };

std::optional<std::string> RunFileDialog(const FileDialogOptions& options, FileDialogKind kind)
{
    const std::wstring title = WideFromText(options.title);
    const std::wstring filter = CommonDialogFilter(options.filter);
    const std::wstring extension = WideFromUtf8(options.defaultExtension);
    // The buffer is both input (the proposed name) and output (the chosen path); filling it with
    // nulls keeps the copied proposal terminated, since std::wstring::copy writes no terminator.
    std::vector<wchar_t> fileName(kFileNameCapacity, L'\0');
    const std::wstring proposed = WideFromText(options.fileName);
    // At most capacity minus one characters are copied, so the last null always stays; a longer
    // proposal is cut off.
    proposed.copy(fileName.data(), std::min(proposed.size(), fileName.size() - 1));
    // A name with a folder of its own starts there; the dialog takes that folder itself.
    const bool namesFolder = proposed.find_first_of(L"\\/:") != std::wstring::npos;
    const std::wstring folder = namesFolder ? std::wstring() : WideFromUtf8(options.folder);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    // May be null in the command-line run, when the dialog then has no owner.
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // Index 1 selects the first description/pattern pair of the filter.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    // An empty folder, which includes every proposal naming its own folder, leaves the start
    // folder to the dialog.
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // nMaxFile counts characters, so the whole buffer, terminator included, is offered.
    dialog.nMaxFile = static_cast<DWORD>(fileName.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // OFN_NOCHANGEDIR leaves the process's current directory as it was; OFN_PATHMUSTEXIST refuses
    // a name in a folder that does not exist.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (kind == FileDialogKind::Open)
        dialog.Flags |= OFN_FILEMUSTEXIST;
    if (options.overwritePrompt)
        dialog.Flags |= OFN_OVERWRITEPROMPT;
    // Cancelling, closing the dialog and a dialog failure all return FALSE and become nullopt
    // alike.
    const BOOL chosen = kind == FileDialogKind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!chosen)
        return std::nullopt;
    // The path is read up to the first null the dialog wrote.
    return Utf8FromWide(fileName.data());
}

} // namespace

std::wstring CommonDialogFilter(std::string_view designFilter)
{
    // An empty design yields an empty string, which RunFileDialog turns into a null filter.
    if (designFilter.empty())
        return {};
    // Windows-1252 gives one wide character per byte, so every '|' of the design is still one
    // character here; for example "Text|*.txt" ends as "Text\0*.txt\0\0".
    std::wstring filter = WideFromWindows1252(designFilter);
    for (wchar_t& character : filter) {
        if (character == L'|')
            character = L'\0';
    }
    // Each string ends in a null, and the list in one more.
    filter.append(2, L'\0');
    return filter;
}

// An empty openAddress makes OpenInBrowser fall back to ShellExecute.
Win32UserInterface::Win32UserInterface(std::chrono::milliseconds progressDelay, AddressOpener openAddress)
    : m_progressDelay(progressDelay)
    , m_openAddress(std::move(openAddress))
{
}

Win32UserInterface::~Win32UserInterface() = default;

MessageAnswer Win32UserInterface::MessageBox(
    const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons)
{
    // The owner is read once and used both as the box's parent and to choose the modality flags,
    // so the two always agree.
    const HWND owner = GetActiveWindow();
    const std::wstring shownCaption = WideFromText(caption);
    const std::wstring shownText = WideFromText(text);
    return Answer(MessageBoxW(owner, shownText.c_str(), shownCaption.c_str(),
        IconFlags(icon) | ButtonFlags(buttons) | OwnerlessFlags(owner)));
}

std::optional<std::string> Win32UserInterface::GetOpenFileName(const FileDialogOptions& options)
{
    return RunFileDialog(options, FileDialogKind::Open);
}

std::optional<std::string> Win32UserInterface::GetSaveFileName(const FileDialogOptions& options)
{
    return RunFileDialog(options, FileDialogKind::Save);
}

std::optional<app::PageMetrics> Win32UserInterface::PrinterSetup()
{
    // The printer dialog belongs to the active window, as the other dialogs do.
    return m_printer.Setup(GetActiveWindow());
}

void Win32UserInterface::PrintPages(const Text& jobTitle, const std::vector<app::PrintedPage>& pages)
{
    m_printer.Print(jobTitle, pages);
}

void Win32UserInterface::Beep()
{
    // MB_OK here selects the system's default sound, not a box style.
    MessageBeep(MB_OK);
}

void Win32UserInterface::SetBusyCursor(bool busy)
{
    if (busy)
        BeginBusy();
    else
        EndBusy();
}

bool Win32UserInterface::ShowProgress(const Text& text, int percent)
{
    // Until the delay is due nothing is shown and true is returned, so short jobs never flash a
    // window.
    if (!m_progressDelay.Due())
        return true;
    // The window is built on the first due call and kept for the rest of the run, its owner fixed
    // at that moment.
    if (!m_progress)
        m_progress = std::make_unique<ProgressWindow>(ProgressOwner());
    // The window's own answer is passed straight back to the caller.
    return m_progress->Show(WideFromText(text), percent);
}

// The window a run starts from, such as the modal import window: owned by the main window, which
// that window keeps disabled, the progress would leave it open to clicks and enable the main
// window under it when it goes. In command-line mode no window of ours is shown: the progress
// stands alone, centred.
HWND Win32UserInterface::ProgressOwner() const
{
    // An active window counts only when it is visible and enabled; otherwise the owner set with
    // SetProgressOwner is used if still visible, and otherwise none.
    const HWND active = GetActiveWindow();
    if (active != nullptr && IsWindowVisible(active) && IsWindowEnabled(active))
        return active;
    const bool ownerShown = m_progressOwner != nullptr && IsWindowVisible(m_progressOwner);
    return ownerShown ? m_progressOwner : nullptr;
}

void Win32UserInterface::EndProgress()
{
    // Destroying the window and restarting the delay means the next ShowProgress waits the full
    // delay again and builds a new window with the owner current then.
    m_progress.reset();
    m_progressDelay.Restart();
}

app::SettingsStore* Win32UserInterface::UserSettings()
{
    // Opened on the first call and kept; if opening yields nothing, the next call tries again.
    if (!m_settings)
        m_settings = app::OpenUserSettings();
    return m_settings.get();
}

bool Win32UserInterface::OpenInBrowser(const std::string& address)
{
    // A supplied opener replaces the shell entirely.
    if (m_openAddress)
        return m_openAddress(address);
    // ShellExecute's result above 32 means the system found something to open it with.
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        GetActiveWindow(), L"open", WideFromUtf8(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

AddressOpener AddressesWrittenTo(const std::wstring& file)
{
    // The file name is captured by value, so the opener stays usable after the caller's string is
    // gone.
    return [file](const std::string& address) {
        // Each call opens, appends and closes: OPEN_ALWAYS creates the file on first use,
        // FILE_APPEND_DATA writes at its end, and the sharing flags let others keep it open
        // meanwhile.
        const HANDLE log = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE)
            return false;
        const std::string line = address + "\n";
        DWORD written = 0;
        const BOOL wrote = WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(log);
        // Success needs both the call and a complete write; a short write reports false.
        return wrote != FALSE && written == line.size();
    };
}

} // namespace tbdm::win32
