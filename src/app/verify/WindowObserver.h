#pragma once

#include "app/ui/UserInterface.h"
#include "app/verify/ConversionWindow.h"
#include "core/extract/ConversionRun.h"

namespace tbdm::app {

// What the progress window says a run does.
enum class RunWork { Converting, Checking };

// Shows on the window what a run reached, the hourglass while records are converted,
// and the progress with its Cancel; the progress display goes when the observer does.
class WindowObserver final : public ConversionObserver {
public:
    WindowObserver(ConversionWindow& window, UserInterface& ui, RunWork work = RunWork::Converting);
    ~WindowObserver() override;
    WindowObserver(const WindowObserver&) = delete;
    WindowObserver& operator=(const WindowObserver&) = delete;

    void FormMadeCurrent(std::string_view formName) override;
    void FieldsTicked(std::string_view keyBits) override;
    void BusyChanged(bool busy) override;
    bool ContinueRun(const ConversionProgress& progress) override;

private:
    ConversionWindow& m_window;
    UserInterface& m_ui;
    RunWork m_work;
};

// "Converting the data extract: 5,460 records done"; "Checking the data extract: ..."
Text ProgressText(std::uint64_t recordsDone, RunWork work = RunWork::Converting);

} // namespace tbdm::app
