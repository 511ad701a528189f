#include "app/report/ReportFormats.h"
#include "app/report/SpreadsheetCell.h"
#include "app/report/Utf8Text.h"

namespace tbdm::app {
namespace {

// Never a formula; quoted only when it must be: a comma, a double quote or a line break inside.
std::string CsvField(std::string_view text)
{
    return CsvQuoted(SpreadsheetCell(text));
}

std::string CsvNumber(std::uint64_t number)
{
    return number > 0 ? std::to_string(number) : std::string();
}

} // namespace

std::string ReportAsCsv(const ProblemReport& report)
{
    std::string csv(kUtf8ByteOrderMark);
    csv += "record,field,label,line,value,kind,message,severity,code\r\n";
    for (const Problem& problem : report.problems) {
        csv += CsvNumber(problem.record) + "," + CsvNumber(problem.field) + ",";
        csv += CsvField(Windows1252ToUtf8(problem.label)) + "," + CsvNumber(problem.line) + ",";
        csv += CsvField(Windows1252ToUtf8(problem.value)) + ",";
        csv += std::string(ProblemKindName(problem.kind)) + "," + CsvField(ProblemMessageUtf8(problem)) + ","
            + std::string(SeverityName(problem.GetSeverity())) + ","
            + std::string(CatalogueEntry(problem.kind).code) + "\r\n";
    }
    return csv;
}

} // namespace tbdm::app
