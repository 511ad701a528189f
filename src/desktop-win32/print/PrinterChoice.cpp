#include "desktop-win32/print/PrinterChoice.h"

#include "app/print/PrintTexts.h"
#include "core/messages/UserError.h"
#include "desktop-win32/print/PageDrawing.h"
#include "desktop-win32/text/WindowText.h"

namespace tbdm::win32 {
namespace {

// A device context for the printer that DEVNAMES and DEVMODE name, deleted when it goes.
class PrinterDc {
public:
    PrinterDc(HGLOBAL devNames, HGLOBAL devMode)
    {
        if (devNames == nullptr)
            return;
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
        const auto* mode = devMode != nullptr ? static_cast<const DEVMODEW*>(GlobalLock(devMode)) : nullptr;
        if (names != nullptr) {
            const auto* base = reinterpret_cast<const wchar_t*>(names);
            m_dc = CreateDCW(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
        }
        if (mode != nullptr)
            GlobalUnlock(devMode);
        GlobalUnlock(devNames);
    }
    ~PrinterDc()
    {
        if (m_dc != nullptr)
            DeleteDC(m_dc);
    }
    PrinterDc(const PrinterDc&) = delete;
    PrinterDc& operator=(const PrinterDc&) = delete;

    HDC Get() const
    {
        return m_dc;
    }

private:
    HDC m_dc = nullptr;
};

// A started print job; ending it sends what was drawn to the printer, also after a failure.
class PrinterJob final : public PageDevice {
public:
    PrinterJob(HDC dc, const Text& title)
        : m_dc(dc)
    {
        const std::wstring name = WideFromText(title);
        DOCINFOW document{};
        document.cbSize = sizeof document;
        document.lpszDocName = name.c_str();
        if (StartDocW(m_dc, &document) <= 0)
            throw UserError(app::kPrintJobNotStarted);
    }
    ~PrinterJob() override
    {
        EndDoc(m_dc);
    }
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    HDC BeginPage() override
    {
        return StartPage(m_dc) > 0 ? m_dc : nullptr;
    }
    bool EndPage(HDC dc) override
    {
        return ::EndPage(dc) > 0;
    }

private:
    HDC m_dc;
};

} // namespace

PrinterChoice::~PrinterChoice()
{
    for (const HGLOBAL handle : {m_devMode, m_devNames}) {
        if (handle != nullptr)
            GlobalFree(handle);
    }
}

bool PrinterInstalled()
{
    // Asked for the default printer alone, the dialog shows nothing and fails on a PC without
    // one, where the set-up dialog would offer to install a printer and then return as if the
    // person had cancelled.
    PRINTDLGW query{};
    query.lStructSize = sizeof query;
    query.Flags = PD_RETURNDEFAULT;
    if (PrintDlgW(&query)) {
        for (const HGLOBAL handle : {query.hDevMode, query.hDevNames}) {
            if (handle != nullptr)
                GlobalFree(handle);
        }
        return true;
    }
    const DWORD error = CommDlgExtendedError();
    return error != PDERR_NODEFAULTPRN && error != PDERR_NODEVICES;
}

std::optional<app::PageMetrics> PrinterChoice::Setup(HWND owner)
{
    if (m_devNames == nullptr && !PrinterInstalled())
        throw UserError(app::kNoPrinterInstalled);
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.hDevMode = m_devMode;
    dialog.hDevNames = m_devNames;
    // Without a printer the dialog cannot show; the error box says so once, not Windows first.
    dialog.Flags = PD_PRINTSETUP | PD_NOWARNING;
    const BOOL chosen = PrintDlgW(&dialog);
    // The dialog may have put new handles in place of the ones it was given, and freed those.
    m_devMode = dialog.hDevMode;
    m_devNames = dialog.hDevNames;
    if (!chosen) {
        if (CommDlgExtendedError() != 0)
            throw UserError(app::kPrintJobNotStarted);
        return std::nullopt;
    }
    const PrinterDc dc(m_devNames, m_devMode);
    if (dc.Get() == nullptr)
        throw UserError(app::kPrintJobNotStarted);
    return MeasurePage(dc.Get());
}

void PrinterChoice::Print(const Text& jobTitle, const std::vector<app::PrintedPage>& pages)
{
    const PrinterDc dc(m_devNames, m_devMode);
    if (dc.Get() == nullptr)
        throw UserError(app::kPrintJobNotStarted);
    PrinterJob job(dc.Get(), jobTitle);
    DrawPages(job, pages);
}

} // namespace tbdm::win32
