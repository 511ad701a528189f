#pragma once

#include "app/report/ControlTotalsText.h"
#include "core/extract/ProblemReport.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The ways a full verification report is written. Every format is UTF-8: the extract's texts
// are decoded from Windows-1252, paths kept as the system names them.
namespace tbdm::app {

inline constexpr std::size_t kDefaultProblemLimit = 1000;

enum class ReportFormat { Text, Json, Csv };

// "text", "json" or "csv".
std::optional<ReportFormat> ParseReportFormat(std::string_view name);

// Records read, records with and without a problem, problems by kind, the fields with most
// problems and the control totals, with at most mostClientLines lines of totals per Client
// ID (ControlTotalsText); one line each, "\n" between them.
std::string ReportSummaryText(const ProblemReport& report, std::size_t mostClientLines = kAllClientLines);

// Where a problem is in the extract: "Record # 2, Field # 4, line 13: ", or part of it.
std::string ProblemPlaceText(const Problem& problem);

// The place a line of the text report names its problem by, in UTF-8 and ending in ": ".
using ProblemPlace = std::function<std::string(const Problem&)>;

// One line per problem, each after its place, then the summary: for a terminal.
std::string ReportAsText(const ProblemReport& report, const ProblemPlace& placeOf = ProblemPlaceText);

// One object as docs/verify-report.schema.json describes it.
std::string ReportAsJson(const ProblemReport& report);

// A byte order mark, a header row and one row per problem, quoted as RFC 4180 says, each
// row ended by CR LF. A text cell that a spreadsheet would run as a formula starts with "'"
// (SpreadsheetCell).
std::string ReportAsCsv(const ProblemReport& report);

// A problem's message in UTF-8, each part decoded as its encoding says.
std::string ProblemMessageUtf8(const Problem& problem);

std::string FormatReport(const ProblemReport& report, ReportFormat format);

} // namespace tbdm::app
