#include "extract/SegmentChecks.h"

#include "extract/ExtractMessages.h"
#include "rules/Readers.h"
#include "schema/FormCatalogue.h"
#include "text/TextHelpers.h"
#include "texts/ProblemKind.h"
#include "texts/ProgramTexts.h"

namespace tbdm {
namespace {

[[noreturn]] void Fail(ProblemKind kind, std::string_view message, std::string_view extractPath)
{
    throw ClassifiedError(WithExtractTrailer(message, extractPath), kind);
}

// Removes count characters from the front, or everything when the text is shorter.
std::string_view DropFront(std::string_view text, std::size_t count)
{
    return text.substr(std::min(count, text.size()));
}

} // namespace

FormSegment CheckFormSegment(const std::optional<std::string>& line1, std::string_view extractPath)
{
    constexpr std::string_view kNotFound = "FORM segment not found.";
    if (!line1)
        Fail(ProblemKind::FormNotFound, kNotFound, extractPath);
    const std::string line = UpperAscii(*line1);
    if (LeftPart(line, kFormPrefix.size()) != kFormPrefix)
        Fail(ProblemKind::FormNotFound, kNotFound, extractPath);
    const std::string name(DropFront(Trim(line), 5));
    const auto number = FindFormByExtractName(name);
    if (!number)
        Fail(ProblemKind::FormNotFound, std::string(kFormPrefix) + name + " not found.", extractPath);
    return {name, *number};
}

std::string CheckKeySegment(const std::optional<std::string>& line2, std::string_view formName,
    std::size_t fieldCount, std::string_view extractPath)
{
    constexpr std::string_view kNotFound = "KEY segment not found.";
    if (!line2)
        Fail(ProblemKind::KeyNotFound, kNotFound, extractPath);
    const std::string line = UpperAscii(*line2);
    if (LeftPart(line, kKeyPrefix.size()) != kKeyPrefix)
        Fail(ProblemKind::KeyNotFound, kNotFound, extractPath);
    const std::string_view trimmed = Trim(line);
    if (trimmed.size() < 7)
        Fail(ProblemKind::KeyChecksum, "Bad KEY segment.", extractPath);
    const std::string_view afterKey = DropFront(trimmed, 4);
    const auto count = ParseInteger(afterKey.substr(0, 3));
    const std::string_view selection = DropFront(afterKey, 3);
    if (!count || *count < 0 || static_cast<std::size_t>(*count) != selection.size())
        Fail(ProblemKind::KeyChecksum, "KEY segment checksum error.", extractPath);
    if (selection.size() != fieldCount) {
        Fail(ProblemKind::KeyChecksum,
            std::string(formName) + " (" + std::string(kReportingYear) + ") checksum error in KEY segment.",
            extractPath);
    }
    return std::string(selection);
}

std::vector<std::size_t> SelectedFields(std::string_view keyBits)
{
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < keyBits.size(); ++i) {
        if (keyBits[i] == '1')
            selected.push_back(i);
    }
    return selected;
}

std::uint64_t CheckDataFrame(
    const DataFrame& frame, std::size_t fieldsPerRecord, std::string_view extractPath)
{
    if (!frame.beginLine)
        Fail(ProblemKind::BeginNotFound, std::string(kBeginDataMarker) + " not found.", extractPath);
    if (!frame.endLine)
        Fail(ProblemKind::EndNotFound, std::string(kEndDataMarker) + " not found.", extractPath);
    if (*frame.endLine < *frame.beginLine)
        Fail(ProblemKind::EndNotFound,
            std::string(kEndDataMarker) + " precedes " + std::string(kBeginDataMarker) + ".", extractPath);
    if (fieldsPerRecord == 0)
        Fail(ProblemKind::NoFieldsSelected, "No fields selected?", extractPath);
    const std::uint64_t dataLineCount = *frame.endLine - *frame.beginLine - 1;
    if (dataLineCount % fieldsPerRecord != 0)
        Fail(ProblemKind::FieldAllocation, FieldAllocationMessage(fieldsPerRecord, dataLineCount),
            extractPath);
    return dataLineCount / fieldsPerRecord;
}

} // namespace tbdm
