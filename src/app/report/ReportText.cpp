/*
 * Writes the plain text report and its summary, and picks the writer for a format.
 * ReportSummaryText builds the block of counts that both ReportAsText and ProblemsTable show, and
 * ends it with ControlTotalsText. ReportAsText puts one line per listed problem before that block,
 * each led by a place text that the caller chooses.
 */
#include "app/report/ReportFormats.h"
#include "app/report/Utf8Text.h"

namespace tbdm::app {

// Matches exactly and case-sensitively, so "JSON" gives nullopt.
std::optional<ReportFormat> ParseReportFormat(std::string_view name)
{
    if (name == "text")
        return ReportFormat::Text;
    if (name == "json")
        return ReportFormat::Json;
    if (name == "csv")
        return ReportFormat::Csv;
    return std::nullopt;
}

std::string ProblemMessageUtf8(const Problem& problem)
{
    return TextToUtf8(problem.message);
}

std::string FormatReport(const ProblemReport& report, ReportFormat format)
{
    switch (format) {
    case ReportFormat::Json:
        return ReportAsJson(report);
    case ReportFormat::Csv:
        return ReportAsCsv(report);
    case ReportFormat::Text:
        // Text breaks out to the final return, which also serves any value the switch does not
        // name.
        break;
    }
    return ReportAsText(report);
}

std::string ReportSummaryText(const ProblemReport& report, std::size_t mostClientLines)
{
    const auto line = [](std::string_view name, std::uint64_t count) {
        return std::string(name) + ": " + std::to_string(count) + "\n";
    };
    std::string text = "Extract: " + SystemTextToUtf8(report.extractPath) + "\n";
    if (!report.formName.empty())
        text += "Form: " + Windows1252ToUtf8(report.formName) + "\n";
    text += line("Records read", report.records);
    text += line("Records without a problem", report.records - report.recordsWithProblems);
    text += line("Records with a problem", report.recordsWithProblems);
    text += line("Problems", report.problemCount);
    // The split by severity appears only when some problem is not an error or some were ignored.
    // Example: 5 problems, all errors, none ignored, print just "Problems: 5".
    if (report.problemCount > report.Count(Severity::Error) || report.ignored > 0) {
        for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Notice})
            text += "  " + line(std::string(SeverityName(severity)) + "s", report.Count(severity));
    }
    if (report.ignored > 0)
        text += line("Ignored", report.ignored);
    if (report.Partial()) {
        // Example: "the first 1000 of 4210 problems", with the list size first and the full count
        // second.
        text += "Partial report: the first " + std::to_string(report.problems.size()) + " of "
            + std::to_string(report.problemCount) + " problems are listed.\n";
    }
    if (report.problemCount > 0)
        text += "Problems by kind:\n";
    for (std::size_t kind = 0; kind < kProblemKindCount; ++kind) {
        if (report.byKind[kind] > 0)
            text += "  " + line(ProblemKindName(static_cast<ProblemKind>(kind)), report.byKind[kind]);
    }
    if (!report.byField.empty())
        text += "Fields with most problems:\n";
    for (const FieldProblemCount& field : report.byField) {
        text += "  "
            + line("Field # " + std::to_string(field.field) + " \"" + Windows1252ToUtf8(field.label) + "\"",
                field.count);
    }
    // Empty totals add nothing, so the summary then ends with the field counts.
    return text + ControlTotalsText(report.totals, mostClientLines);
}

std::string ProblemPlaceText(const Problem& problem)
{
    std::string text;
    if (problem.record > 0)
        text += "Record # " + std::to_string(problem.record) + ", Field # " + std::to_string(problem.field)
            + ", ";
    if (problem.line > 0)
        text += "line " + std::to_string(problem.line) + ": ";
    return text;
}

std::string ReportAsText(const ProblemReport& report, const ProblemPlace& placeOf)
{
    std::string text;
    for (const Problem& problem : report.problems) {
        text += placeOf(problem);
        text += std::string(SeverityName(problem.GetSeverity())) + " "
            + std::string(ProblemKindName(problem.kind)) + ": ";
        text += ProblemMessageUtf8(problem) + "\n";
    }
    // A blank line parts the problem lines from the summary only when there are any.
    if (!report.problems.empty())
        text += "\n";
    // Uses the default limit, so a terminal report lists every client line.
    return text + ReportSummaryText(report);
}

} // namespace tbdm::app
