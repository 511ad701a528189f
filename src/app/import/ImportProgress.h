#pragma once

#include "app/ui/UserInterface.h"
#include "core/extract/ConversionRun.h"

#include <utility>

namespace tbdm::app {

// The progress window of an import and of the check of its extract: what is done ("Importing
// the spreadsheet") and how much of the file is read, with its Cancel; the display goes when
// the observer does.
class ImportProgress final : public ConversionObserver {
public:
    ImportProgress(UserInterface& ui, Text caption)
        : m_ui(ui)
        , m_caption(std::move(caption))
    {
    }
    ~ImportProgress() override;
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    bool ContinueRun(const ConversionProgress& progress) override;

private:
    UserInterface& m_ui;
    Text m_caption;
};

} // namespace tbdm::app
