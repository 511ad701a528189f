/*
 * Runs the structural checks of an extract in file order: the FORM line names a known form, the
 * KEY line's count and selection agree with that form's field count, and the begin and end markers
 * frame a number of data lines that divides evenly into records. SelectedFields turns the KEY
 * selection into schema indices, whose count is the fieldsPerRecord CheckDataFrame needs. Every
 * failure goes through FailWithOwnMessage, which appends a blank line and the extract's path
 * before throwing with its ProblemKind, so callers can sort the failure without reading the text.
 */
#include "core/extract/SegmentChecks.h"

#include "core/extract/ExtractMessages.h"
#include "core/messages/ProblemKind.h"
#include "core/messages/ProgramTexts.h"
#include "core/rules/Readers.h"
#include "core/schema/FormCatalogue.h"
#include "core/text/TextHelpers.h"

namespace tbdm {
namespace {

// The message gets the trailer in place: a message may hold a line of any length.
[[noreturn]] void FailWithOwnMessage(ProblemKind kind, Text message, std::string_view extractPath)
{
    message.Append(kCrLf).Append(kCrLf).Append("EXTRACT = ").AppendPath(extractPath);
    throw ClassifiedError(std::move(message), kind);
}

[[noreturn]] void Fail(ProblemKind kind, std::string_view message, std::string_view extractPath)
{
    // Wraps a plain message so that both failure paths end with the same trailer.
    FailWithOwnMessage(kind, Text(message), extractPath);
}

// Removes count characters from the front, or everything when the text is shorter.
std::string_view DropFront(std::string_view text, std::size_t count)
{
    return text.substr(std::min(count, text.size()));
}

} // namespace

FormSegment CheckFormSegment(std::optional<std::string_view> line1, std::string_view extractPath)
{
    constexpr std::string_view kNotFound = "FORM segment not found.";
    if (!line1 || UpperAscii(LeftPart(*line1, kFormPrefix.size())) != kFormPrefix)
        Fail(ProblemKind::FormNotFound, kNotFound, extractPath);
    // The name is what follows the prefix on the trimmed line; a line holding only the prefix
    // gives an empty name, which the lookup does not find.
    const std::string_view name = DropFront(Trim(*line1), kFormPrefix.size());
    // Longer than any form name: only the message needs the name, so it is copied just once.
    constexpr std::size_t kLongerThanAnyFormName = 64;
    // A name of 64 characters or more is never looked up and falls through to the not-found
    // message.
    if (name.size() < kLongerThanAnyFormName) {
        std::string upperName = UpperAscii(name);
        if (const auto number = FindFormByExtractName(upperName))
            return {std::move(upperName), *number};
    }
    Text message(kFormPrefix);
    message.Reserve(name.size() + extractPath.size() + 32);
    // Upper-cased a piece at a time, so that the name is copied only into the message.
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    // Each piece is at most 64 KiB, so UpperAscii's temporary never holds more than one piece of a
    // very long name.
    for (std::size_t at = 0; at < name.size(); at += kPiece)
        message.Append(UpperAscii(name.substr(at, kPiece)));
    FailWithOwnMessage(ProblemKind::FormNotFound, std::move(message.Append(" not found.")), extractPath);
}

std::string CheckKeySegment(std::optional<std::string_view> line2, std::string_view formName,
    std::size_t fieldCount, std::string_view extractPath)
{
    constexpr std::string_view kNotFound = "KEY segment not found.";
    if (!line2 || UpperAscii(LeftPart(*line2, kKeyPrefix.size())) != kKeyPrefix)
        Fail(ProblemKind::KeyNotFound, kNotFound, extractPath);
    const std::string_view trimmed = Trim(*line2);
    // Below 7 characters the line cannot hold the prefix and the three-character count.
    if (trimmed.size() < 7)
        Fail(ProblemKind::KeyChecksum, "Bad KEY segment.", extractPath);
    const std::string_view afterKey = DropFront(trimmed, kKeyPrefix.size());
    // The three characters after the prefix hold the count; the rest is the selection. Example:
    // "0051010" reads count 5 against a selection of 4 characters and fails the checksum.
    const auto count = ParseInteger(UpperAscii(afterKey.substr(0, 3)));
    const std::string_view selection = DropFront(afterKey, 3);
    if (!count || *count < 0 || static_cast<std::size_t>(*count) != selection.size())
        Fail(ProblemKind::KeyChecksum, "KEY segment checksum error.", extractPath);
    // The count may agree with the selection and still fail here when the form has a different
    // number of fields.
    if (selection.size() != fieldCount) {
        Fail(ProblemKind::KeyChecksum,
            std::string(formName) + " (" + std::string(kReportingYear) + ") checksum error in KEY segment.",
            extractPath);
    }
    return UpperAscii(selection);
}

std::vector<std::size_t> SelectedFields(std::string_view keyBits)
{
    std::vector<std::size_t> selected;
    // Only the character '1' selects; "1011" gives {0, 2, 3}, and any other character leaves its
    // field out.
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
    // Checked before the subtraction below, so endLine minus beginLine is never negative there.
    if (*frame.endLine < *frame.beginLine)
        Fail(ProblemKind::EndNotFound,
            std::string(kEndDataMarker) + " precedes " + std::string(kBeginDataMarker) + ".", extractPath);
    // Checked before the remainder, which would divide by zero.
    if (fieldsPerRecord == 0)
        Fail(ProblemKind::NoFieldsSelected, "No fields selected?", extractPath);
    // The marker lines themselves are not data: markers at indices 3 and 10 leave 6 data lines,
    // which make 2 records of 3 fields but fail for 4 fields per record.
    const std::uint64_t dataLineCount = *frame.endLine - *frame.beginLine - 1;
    if (dataLineCount % fieldsPerRecord != 0)
        Fail(ProblemKind::FieldAllocation, FieldAllocationMessage(fieldsPerRecord, dataLineCount),
            extractPath);
    return dataLineCount / fieldsPerRecord;
}

} // namespace tbdm
