/*
 * Builds the text of an extract template: a FORM line, a KEY line recording which fields are
 * ticked, the ticked labels between the begin and end markers, then fixed instructions naming the
 * program to call. BuildTemplateLines assembles the lines and JoinLinesCrLf turns them into the
 * bytes to save. The KEY line holds a digit for every field while only ticked labels become lines,
 * and both follow schema order.
 */
#include "core/template/TemplateText.h"

#include "core/messages/ExtractFormat.h"
#include "core/messages/ProgramTexts.h"
#include "core/text/TextHelpers.h"

namespace tbdm {

std::string BuildKeyLine(std::span<const TemplateField> fields)
{
    // The count is padded to three digits, so 7 fields give "007" followed by seven tick digits.
    std::string key = std::string(kKeyPrefix) + ZeroPad(3, std::to_string(fields.size()));
    for (const TemplateField& field : fields)
        key.push_back(field.ticked ? '1' : '0');
    return key;
}

namespace {

// What follows the fields: the end marker and how to make and pass an extract.
std::vector<std::string> InstructionLines(std::string_view form, std::string_view programFileName)
{
    // The first entry closes the data block. Only the suggested file name and the call line change
    // with the form and the program name.
    return {
        std::string(kEndDataMarker),
        "",
        "INSTRUCTIONS FOR CREATING YOUR DATA EXTRACT",
        "===========================================",
        "1. Create a \"new\" text file.",
        "   Name this file as you like (" + std::string(form) + "_EXTRACT.txt is suggested).",
        "",
        "2. Include the FORM, KEY and {BEGIN DATA} segments.",
        "   These segments must be the first 3 lines of your text file.",
        "   These segments must be included exactly as shown above.",
        "",
        "3. Write recipient records to your file.",
        "   The first recipient must begin immediately after the {BEGIN DATA} segment.",
        "   Field values must be written under one another as shown above.",
        "   Supply only the value of the field; not the field name.",
        "   Do not omit any field values; field values may be left blank.",
        "   Recipient records must follow one another in this manner.",
        "   Do not skip a line between recipient records.",
        "",
        "4. Follow the last recipient record with the {END DATA} segment as shown above.",
        "   Do not skip a line before the {END DATA} segment",
        "",
        "5  Close the text file.",
        "   This is your data extract.",
        "",
        "6. In order to merge your data extract with Tabrix, make the following",
        "   call from your application",
        "",
        "   " + std::string(programFileName) + " " + std::string(kExtractArgumentPlaceholder),
        "",
        "   where",
        "",
        "   File specification = the fully qualified file name of your data extract.",
        "   This is easily implemented using Windows ShellExecute() function.",
    };
}

} // namespace

std::vector<std::string> BuildTemplateLines(
    std::string_view selectorText, std::span<const TemplateField> fields, std::string_view programFileName)
{
    std::vector<std::string> lines;
    // selectorText is both the FORM value here and the prefix of the suggested extract file name
    // in the instructions.
    lines.push_back(std::string(kFormPrefix) + std::string(selectorText));
    lines.push_back(BuildKeyLine(fields));
    lines.emplace_back(kBeginDataMarker);
    // An unticked field leaves no line, although its "0" still stands in the KEY line.
    for (const TemplateField& field : fields) {
        if (field.ticked)
            lines.emplace_back(field.label);
    }
    const std::vector<std::string> instructions = InstructionLines(selectorText, programFileName);
    lines.insert(lines.end(), instructions.begin(), instructions.end());
    return lines;
}

std::string JoinLinesCrLf(std::span<const std::string> lines)
{
    // The size is counted first, two bytes per line for CR LF, so one reserve covers the whole
    // output. An empty list gives an empty string.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

} // namespace tbdm
