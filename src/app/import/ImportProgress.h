#pragma once

#include "app/ui/UserInterface.h"
#include "core/extract/ConversionRun.h"

namespace tbdm::app {

// The progress window of an import, "Importing the spreadsheet" and how much of the file is
// read, with its Cancel; the display goes when the observer does.
class ImportProgress final : public ConversionObserver {
public:
    explicit ImportProgress(UserInterface& ui)
        : m_ui(ui)
    {
    }
    ~ImportProgress() override;
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    bool ContinueRun(const ConversionProgress& progress) override;

private:
    UserInterface& m_ui;
};

} // namespace tbdm::app
