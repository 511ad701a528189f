/*
 * Shows a conversion's progress as a percentage in the UI's progress window and ends that window
 * when destroyed.
 */
#include "app/import/ImportProgress.h"

namespace tbdm::app {

ImportProgress::~ImportProgress()
{
    m_ui.EndProgress();
}

bool ImportProgress::ContinueRun(const ConversionProgress& progress)
{
    // An empty file counts as done; 50 of 200 bytes gives 25.
    const int percent
        = progress.bytesTotal == 0 ? 100 : static_cast<int>(100 * progress.bytesRead / progress.bytesTotal);
    return m_ui.ShowProgress(m_caption, percent);
}

} // namespace tbdm::app
