#pragma once

#include "app/import/ImportSession.h"
#include "app/mainwindow/FormSelector.h"
#include "core/extract/ProblemReport.h"
#include "core/messages/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace tbdm::app {

// One row of the field list; row i is schema index i. Texts are Windows-1252.
struct FieldRow {
    std::string label;
    std::string typeCode;
    bool ticked = false;
    friend bool operator==(const FieldRow&, const FieldRow&) = default;
};

// What a front end's main window shows when the application layer changes it. Each call
// only shows: a front end raises no event of its own while it applies one.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void ShowSelector(const SelectorState& selector) = 0;
    // The rows were replaced, all unticked, under a new column header.
    virtual void ShowFieldRows(const Text& header, const std::vector<FieldRow>& rows) = 0;
    virtual void ShowRowTicked(int row, bool ticked) = 0;
    // The row becomes the list's current and selected row.
    virtual void ShowCurrentRow(int row) = 0;
    virtual void ShowHint(const Text& hint) = 0;
    virtual void EnableDisplay(bool enabled) = 0;
    // Opens the template viewer with these lines, modally.
    virtual void ShowTemplate(const std::vector<std::string>& lines) = 0;
    // Opens the problems window over a full check's report, modally.
    virtual void ShowProblems(const ProblemReport& report) = 0;
    // Opens the import window over the session, modally. The extract saved by "Save and
    // Convert", which the main window then converts; none when the window ends otherwise.
    virtual std::optional<std::string> ShowImport(ImportSession& session) = 0;
};

} // namespace tbdm::app
