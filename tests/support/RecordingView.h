#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mainwindow/MainWindowView.h"

namespace tbdm::app::test {

// Keeps what the main window was last told to show, as a front end would put it on screen.
class RecordingView final : public MainWindowView {
public:
    void ShowSelector(const SelectorState& shown) override
    {
        selector = shown;
    }
    void ShowFieldRows(const Text& shownHeader, const std::vector<FieldRow>& shownRows) override
    {
        header = shownHeader.Bytes();
        rows = shownRows;
        currentRow = -1;
    }
    void ShowRowTicked(int row, bool ticked) override
    {
        rows.at(static_cast<std::size_t>(row)).ticked = ticked;
    }
    void ShowCurrentRow(int row) override
    {
        currentRow = row;
    }
    void ShowHint(const Text& shownHint) override
    {
        hint = shownHint.Bytes();
    }
    void EnableDisplay(bool enabled) override
    {
        displayEnabled = enabled;
    }
    void ShowTemplate(const std::vector<std::string>& lines) override
    {
        templates.push_back(lines);
    }
    void ShowProblems(const ProblemReport& report) override
    {
        problemReports.push_back(report);
    }
    std::optional<std::string> ShowImport(ImportSession& session) override
    {
        ++importsShown;
        return importWindow ? importWindow(session) : std::nullopt;
    }

    SelectorState selector;
    std::string header;
    std::vector<FieldRow> rows;
    int currentRow = -1;
    std::string hint;
    bool displayEnabled = false;
    std::vector<std::vector<std::string>> templates;
    std::vector<ProblemReport> problemReports;
    // Stands for the person's work in the import window; closes it without saving when empty.
    std::function<std::optional<std::string>(ImportSession&)> importWindow;
    int importsShown = 0;
};

} // namespace tbdm::app::test
