// Stand-ins for the problems window and printing until they are built:
// the program links and its main window works meanwhile.
#include "WinApi.h"
#include "print/PrinterChoice.h"
#include "problems/ProblemsWindow.h"

namespace tbdm::win32 {

PrinterChoice::~PrinterChoice()
{
    for (HGLOBAL memory : {m_devMode, m_devNames})
        if (memory != nullptr)
            GlobalFree(memory);
}

std::optional<app::PageMetrics> PrinterChoice::Setup(HWND /*owner*/)
{
    return std::nullopt;
}

void PrinterChoice::Print(const Text& /*jobTitle*/, const std::vector<app::PrintedPage>& /*pages*/) { }

void ShowProblemsWindow(HWND /*owner*/, app::UserInterface& /*ui*/, ProblemReport /*report*/) { }

} // namespace tbdm::win32
