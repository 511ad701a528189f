#pragma once

#include "app/print/TemplatePaging.h"
#include "core/messages/Text.h"

#include "desktop-win32/WinApi.h"

#include <optional>
#include <vector>

namespace tbdm::win32 {

// The printer the user chose last and its settings, kept for the next print as the printer
// set-up dialog promises.
// Whether the system has a printer to print on: a default one.
bool PrinterInstalled();

class PrinterChoice {
public:
    PrinterChoice() = default;
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    // The common printer set-up dialog over the owner; the chosen page as the template's
    // font fills it, or nothing when the user cancels. Throws UserError, without a dialog,
    // when no printer is installed.
    std::optional<app::PageMetrics> Setup(HWND owner);
    // Prints the pages on the chosen printer; throws UserError when the job cannot start or
    // the printer fails on the way.
    void Print(const Text& jobTitle, const std::vector<app::PrintedPage>& pages);

private:
    HGLOBAL m_devMode = nullptr;
    HGLOBAL m_devNames = nullptr;
};

} // namespace tbdm::win32
