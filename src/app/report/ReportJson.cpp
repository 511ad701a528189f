/*
 * Writes a ProblemReport as one JSON object built by concatenating strings. It holds the extract
 * path, the form, the valid and partial flags, then stats, totals and the problems. Every string
 * goes through JsonString, which expects UTF-8. The extract's texts are therefore first decoded
 * from Windows-1252, and the path from the system's encoding. Top-level keys and the items of each
 * list go on their own indented lines, while each item stays on a single line.
 */
#include "app/report/ReportFormats.h"
#include "app/report/Utf8Text.h"

#include <cstdio>

namespace tbdm::app {
namespace {

// text is UTF-8 already.
std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                // Reached only for bytes 0 to 31, so the cast yields a small non-negative number
                // and the escape fits in eight bytes with its terminator.
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

// A count of 0 means "none" for the numbers of a structural problem.
std::string JsonNumberOrNull(std::uint64_t number)
{
    return number > 0 ? std::to_string(number) : "null";
}

std::string JsonStats(const ProblemReport& report)
{
    std::string json = "{\"records\": " + std::to_string(report.records);
    json += ", \"recordsWithProblems\": " + std::to_string(report.recordsWithProblems);
    json += ", \"problems\": " + std::to_string(report.problemCount);
    json += ", \"byKind\": {";
    const char* separator = "";
    // byKind lists only the kinds that occurred, while bySeverity below always has all three keys,
    // zero or not.
    for (std::size_t kind = 0; kind < kProblemKindCount; ++kind) {
        if (report.byKind[kind] == 0)
            continue;
        json += separator + JsonString(ProblemKindName(static_cast<ProblemKind>(kind))) + ": "
            + std::to_string(report.byKind[kind]);
        separator = ", ";
    }
    json += "}, \"bySeverity\": {";
    separator = "";
    for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Notice}) {
        json
            += separator + JsonString(SeverityName(severity)) + ": " + std::to_string(report.Count(severity));
        separator = ", ";
    }
    json += "}, \"ignored\": " + std::to_string(report.ignored);
    json += ", \"byField\": [";
    separator = "";
    for (const FieldProblemCount& field : report.byField) {
        json += separator;
        json += "{\"field\": " + std::to_string(field.field)
            + ", \"label\": " + JsonString(Windows1252ToUtf8(field.label))
            + ", \"count\": " + std::to_string(field.count) + "}";
        separator = ", ";
    }
    return json + "]}";
}

std::string JsonProblem(const Problem& problem)
{
    const bool inRecord = problem.record > 0;
    std::string json = "{\"record\": " + JsonNumberOrNull(problem.record);
    json += ", \"field\": " + JsonNumberOrNull(problem.field);
    // Outside a record, label and value are null rather than empty strings.
    json += ", \"label\": " + (inRecord ? JsonString(Windows1252ToUtf8(problem.label)) : "null");
    json += ", \"line\": " + JsonNumberOrNull(problem.line);
    json += ", \"value\": " + (inRecord ? JsonString(Windows1252ToUtf8(problem.value)) : "null");
    // "kind" came first and stays for the readers that use it; "code" names it as the catalogue does.
    json += ", \"kind\": " + JsonString(ProblemKindName(problem.kind));
    // The catalogue's code for the kind, the same code the CSV and the problems table show.
    json += ", \"code\": " + JsonString(CatalogueEntry(problem.kind).code);
    json += ", \"severity\": " + JsonString(SeverityName(problem.GetSeverity()));
    json += ", \"message\": " + JsonString(ProblemMessageUtf8(problem)) + "}";
    return json;
}

// Totals are strings: many readers hold a JSON number as a double, which cannot keep every
// cent of a large sum.
std::string JsonFieldTotal(const FieldTotal& field)
{
    std::string json = "{\"field\": " + std::to_string(field.field);
    json += ", \"label\": " + JsonString(Windows1252ToUtf8(field.label));
    // Counts stay JSON numbers; only the total is a string.
    json += ", \"values\": " + std::to_string(field.all.values);
    json += ", \"total\": " + JsonString(TotalText(field, field.all));
    json += ", \"notSummed\": " + std::to_string(field.unsummed) + ", \"firstNotSummed\": ";
    if (const auto& first = field.firstUnsummed)
        json += "{\"record\": " + std::to_string(first->record) + ", \"line\": " + std::to_string(first->line)
            + ", \"value\": " + JsonString(Windows1252ToUtf8(first->value)) + "}";
    else
        json += "null";
    return json + "}";
}

std::string JsonClientTotals(const ControlTotals& totals, const ClientTotals& client)
{
    std::string json = "{\"clientId\": " + JsonString(Windows1252ToUtf8(client.clientId)) + ", \"fields\": [";
    const char* separator = "";
    // client.fields runs parallel to totals.fields, so every client object lists every field in
    // the same order.
    for (std::size_t i = 0; i < totals.fields.size(); ++i) {
        json += separator;
        json += "{\"field\": " + std::to_string(totals.fields[i].field)
            + ", \"values\": " + std::to_string(client.fields[i].values)
            + ", \"total\": " + JsonString(TotalText(totals.fields[i], client.fields[i])) + "}";
        separator = ", ";
    }
    return json + "]}";
}

std::string JsonTotals(const ControlTotals& totals)
{
    std::string json = "{\"fields\": [";
    // The first item is preceded by a line break and indent, and later ones by a comma as well.
    // Example: an empty list closes at once as "[]", while a filled one closes on its own line as
    // "\n  ]".
    const char* separator = "\n    ";
    for (const FieldTotal& field : totals.fields) {
        json += separator + JsonFieldTotal(field);
        separator = ",\n    ";
    }
    json += totals.fields.empty() ? "]" : "\n  ]";
    // null when the extract supplies no Client ID.
    json += ", \"clientField\": " + (totals.clientField ? std::to_string(*totals.clientField) : "null");
    json += ", \"byClient\": [";
    separator = "\n    ";
    for (const ClientTotals& client : totals.byClient) {
        json += separator + JsonClientTotals(totals, client);
        separator = ",\n    ";
    }
    return json + (totals.byClient.empty() ? "]}" : "\n  ]}");
}

} // namespace

std::string ReportAsJson(const ProblemReport& report)
{
    // The path is decoded as the system names it, not from Windows-1252 like the extract's texts.
    std::string json = "{\n  \"extract\": " + JsonString(SystemTextToUtf8(report.extractPath));
    // An empty form name is written as null, not "".
    json += ",\n  \"form\": "
        + (report.formName.empty() ? "null" : JsonString(Windows1252ToUtf8(report.formName)));
    json += ",\n  \"valid\": ";
    json += report.Valid() ? "true" : "false";
    json += ",\n  \"partial\": ";
    json += report.Partial() ? "true" : "false";
    json += ",\n  \"stats\": " + JsonStats(report);
    json += ",\n  \"totals\": " + JsonTotals(report.totals);
    json += ",\n  \"problems\": [";
    const char* separator = "\n    ";
    for (const Problem& problem : report.problems) {
        json += separator + JsonProblem(problem);
        separator = ",\n    ";
    }
    // Mirrors the separator scheme: "[]" when there are no problems, else a closing bracket on its
    // own line; the object ends with a line break.
    json += report.problems.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

} // namespace tbdm::app
