/*
 * Builds readable texts from FindingCatalogue entries. FindingExplanationText gives one entry as
 * plain lines. ProblemCodesMarkdown gives the whole catalogue as a Markdown page, with a table
 * that links each code to its own section. Both follow catalogue order.
 */
#include "app/report/FindingTexts.h"

namespace tbdm::app {

std::string FindingExplanationText(const FindingEntry& entry)
{
    std::string text(entry.code);
    text.append(" (").append(SeverityName(entry.severity)).append("): ").append(entry.title).append("\n\n");
    text.append(entry.explanation).append("\n\nFix: ").append(entry.fix).append("\n");
    return text;
}

std::string ProblemCodesMarkdown()
{
    std::string text
        = "# Problem codes\n\n"
          "Every finding of the full check (`tbdatamerge-cli verify --all`, List All Problems...) "
          "has one of these codes. An error stops the conversion; a warning converts, but the "
          "value is almost surely wrong or a filing authority refuses it; a notice is worth a "
          "look. `tbdatamerge-cli explain CODE` prints one entry.\n\n"
          "This file is generated: `tbdatamerge-cli explain --all > docs/problem-codes.md`.\n\n"
          "| Code | Severity | Title |\n|---|---|---|\n";
    for (const FindingEntry& entry : FindingCatalogue()) {
        // Each row links to "#CODE", the anchor of the "## CODE" heading written below.
        text.append("| [`").append(entry.code).append("`](#").append(entry.code).append(") | ");
        text.append(SeverityName(entry.severity)).append(" | ").append(entry.title).append(" |\n");
    }
    // A second pass puts each entry's section after the whole table, in the table's order.
    for (const FindingEntry& entry : FindingCatalogue()) {
        text.append("\n## ").append(entry.code).append("\n\n");
        // The title ends with "." here, unlike the plain explanation text.
        text.append("**")
            .append(SeverityName(entry.severity))
            .append("**: ")
            .append(entry.title)
            .append(".\n\n");
        text.append(entry.explanation).append("\n\n");
        text.append("Fix: ").append(entry.fix).append("\n");
    }
    return text;
}

} // namespace tbdm::app
