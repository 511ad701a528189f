#pragma once

#include "core/messages/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

// The texts a conversion run shows, built piece by piece so that every byte is ours to check.
namespace tbdm {

// CR LF CR LF "EXTRACT = " path: every error about an extract ends with it.
Text WithExtractTrailer(const Text& message, std::string_view extractPath);

Text CannotOpenFileMessage(std::string_view path, std::string_view systemText);

// Why an output that is a link to its own extract is not written.
inline constexpr std::string_view kOutputIsExtractText = "The output is the extract itself";
// A report of all problems would replace the extract it tells of.
Text ReportOverExtractMessage(std::string_view extractPath);

std::string FieldAllocationMessage(std::uint64_t fieldsPerRecord, std::uint64_t dataLineCount);

Text VerificationSummaryText(
    std::string_view extractPath, std::string_view formName, std::uint64_t recordCount);

Text ImportInstructionsText(std::string_view extractPath, std::string_view formName);

inline constexpr std::string_view kVerificationSummaryCaption = "Successful Verification";
inline constexpr std::string_view kImportInstructionsCaption = "Data Extract Import Instructions";

} // namespace tbdm
