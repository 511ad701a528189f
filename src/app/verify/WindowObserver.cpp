/*
 * Carries a run's callbacks to the desktop window and the user interface. A new form resets the
 * selector and rows, key bits tick rows, busy toggles the cursor, and each progress report updates
 * the progress display. The display's answer decides whether the run goes on. The display is ended
 * when the observer is destroyed.
 */
#include "app/verify/WindowObserver.h"

namespace tbdm::app {

WindowObserver::WindowObserver(ConversionWindow& window, UserInterface& ui, RunWork work)
    : m_window(window)
    , m_ui(ui)
    , m_work(work)
{
}

WindowObserver::~WindowObserver()
{
    m_ui.EndProgress();
}

void WindowObserver::FormMadeCurrent(std::string_view formName)
{
    m_window.SetSelectorText(formName);
    m_window.LoadFieldList();
}

void WindowObserver::FieldsTicked(std::string_view keyBits)
{
    // keyBits holds one character per row. A '1' ticks that row, and anything else leaves it as
    // LoadFieldList left it, unticked. For example, "0110" ticks rows 1 and 2.
    for (std::size_t i = 0; i < keyBits.size(); ++i) {
        if (keyBits[i] == '1')
            m_window.TickRow(static_cast<int>(i));
    }
}

void WindowObserver::BusyChanged(bool busy)
{
    m_ui.SetBusyCursor(busy);
}

bool WindowObserver::ContinueRun(const ConversionProgress& progress)
{
    // A zero total counts as done and avoids a division by zero; otherwise 250 of 1000 bytes gives
    // 25.
    const int percent
        = progress.bytesTotal == 0 ? 100 : static_cast<int>(100 * progress.bytesRead / progress.bytesTotal);
    return m_ui.ShowProgress(ProgressText(progress.recordsDone, m_work), percent);
}

Text ProgressText(std::uint64_t recordsDone, RunWork work)
{
    const std::string digits = std::to_string(recordsDone);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 5460 gives
        // 5,460, and 123 gets no comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return Text(work == RunWork::Checking ? "Checking the data extract: " : "Converting the data extract: ")
        .Append(grouped)
        .Append(" records done");
}

} // namespace tbdm::app
