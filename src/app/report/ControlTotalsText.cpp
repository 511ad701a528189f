/*
 * Renders ControlTotals as readable lines and as a CSV table. ControlTotalsText writes a line per
 * field over all records and a note under any field with values left out of its sum. It then adds
 * ClientLines' per-client lines, capped at mostClientLines. ControlTotalsCsv puts the same figures
 * into rows of ten fixed columns. Both format sums through TotalText, which the JSON report also
 * uses, so every format shows the same decimal. Both decode the extract's Windows-1252 labels, IDs
 * and values to UTF-8.
 */
#include "app/report/ControlTotalsText.h"

#include "app/report/SpreadsheetCell.h"
#include "app/report/Utf8Text.h"

#include <vector>

namespace tbdm::app {
namespace {

// Example: 1 gives "1 value", while 0 and 3 give "0 values" and "3 values".
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string FieldName(const FieldTotal& field)
{
    return "Field # " + std::to_string(field.field) + " \"" + Windows1252ToUtf8(field.label) + "\"";
}

std::string SumText(const FieldTotal& field, const AmountTotal& sum)
{
    return Counted(sum.values, "value", "values") + ", total " + TotalText(field, sum);
}

// The values left out of a field's total and where the first of them is.
std::string NotSummedText(const FieldTotal& field)
{
    // Dereferences firstUnsummed, so it is called only when that is set (see ControlTotalsText).
    const UnsummedAmount& first = *field.firstUnsummed;
    return "    " + Counted(field.unsummed, "value", "values")
        + " not summed, not a plain decimal; the first: record # " + std::to_string(first.record) + ", line "
        + std::to_string(first.line) + ", \"" + Windows1252ToUtf8(first.value) + "\"\n";
}

// One line per client and field: a generator of client IDs may give nearly every record a
// client of its own, so the names of the fields and each client's ID are made once, and the
// lines are appended in place.
std::string ClientLines(const ControlTotals& totals, std::size_t mostClientLines)
{
    // clientField must be set; ControlTotalsText calls this only then.
    std::string text = "Control totals by Client ID (Field # " + std::to_string(*totals.clientField) + "):\n";
    std::vector<std::string> fieldNames;
    for (const FieldTotal& field : totals.fields)
        fieldNames.push_back(FieldName(field) + ": ");
    std::size_t lines = 0;
    const std::size_t allLines = totals.byClient.size() * totals.fields.size();
    for (const ClientTotals& client : totals.byClient) {
        const std::string clientId = Windows1252ToUtf8(client.clientId);
        for (std::size_t i = 0; i < totals.fields.size(); ++i) {
            // Counts lines across all clients. Example: 30 clients and 2 fields make 60 lines;
            // with a limit of 20, the 21st check finds 20 and ends with "... 40 more". With
            // kAllClientLines the limit is never reached.
            if (lines++ == mostClientLines) {
                return text + "  ... " + std::to_string(allLines - mostClientLines)
                    + " more; the full report of tbdatamerge-cli verify --all lists them all.\n";
            }
            text.append("  \"").append(clientId).append("\", ").append(fieldNames[i]);
            // client.fields runs parallel to totals.fields, so index i names the same field in
            // both.
            text.append(SumText(totals.fields[i], client.fields[i])).push_back('\n');
        }
    }
    return text;
}

} // namespace

std::string TotalText(const FieldTotal& field, const AmountTotal& sum)
{
    return sum.total.Decimal(field.Decimals());
}

std::string ControlTotalsText(const ControlTotals& totals, std::size_t mostClientLines)
{
    // Returns empty text, so a summary that appends it gains nothing.
    if (totals.Empty())
        return {};
    std::string text = "Control totals:\n";
    for (const FieldTotal& field : totals.fields) {
        text += "  " + FieldName(field) + ": " + SumText(field, field.all) + "\n";
        if (field.firstUnsummed)
            text += NotSummedText(field);
    }
    if (totals.clientField)
        text += ClientLines(totals, mostClientLines);
    return text;
}

std::string ControlTotalsCsv(const ControlTotals& totals)
{
    std::string csv(kUtf8ByteOrderMark);
    csv += "scope,client,field,label,values,total,not summed,first not summed record,"
           "first not summed line,first not summed value\r\n";
    const auto fieldCells = [](const FieldTotal& field, const AmountTotal& sum) {
        return std::to_string(field.field) + "," + CsvQuoted(SpreadsheetCell(Windows1252ToUtf8(field.label)))
            + "," + std::to_string(sum.values) + "," + TotalText(field, sum);
    };
    for (const FieldTotal& field : totals.fields) {
        // The pieces make the header's ten columns: "all" with an empty client, four field cells,
        // the count not summed, and then three cells for the first value left out. The ",," leaves
        // those three cells empty.
        csv += "all,," + fieldCells(field, field.all) + "," + std::to_string(field.unsummed) + ",";
        if (const auto& first = field.firstUnsummed)
            csv += std::to_string(first->record) + "," + std::to_string(first->line) + ","
                + CsvQuoted(SpreadsheetCell(Windows1252ToUtf8(first->value)));
        else
            csv += ",,";
        csv += "\r\n";
    }
    for (const ClientTotals& client : totals.byClient) {
        for (std::size_t i = 0; i < totals.fields.size(); ++i)
            csv += "client," + CsvQuoted(SpreadsheetCell(Windows1252ToUtf8(client.clientId))) + ","
                + fieldCells(totals.fields[i], client.fields[i]) + ",,,,\r\n";
    }
    return csv;
}

} // namespace tbdm::app
