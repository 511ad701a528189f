#include "extract/ExtractMessages.h"

#include "extract/ExtractPaths.h"
#include "texts/ProgramTexts.h"

namespace tbdm {

std::string WithExtractTrailer(std::string_view message, std::string_view extractPath)
{
    std::string text(message);
    text.append(kCrLf).append(kCrLf).append("EXTRACT = ").append(extractPath);
    return text;
}

std::string CannotOpenFileMessage(std::string_view path, std::string_view systemText)
{
    std::string text = "Cannot open file \"";
    text.append(path).append("\". ").append(systemText);
    return text;
}

std::string FieldAllocationMessage(std::uint64_t fieldsPerRecord, std::uint64_t dataLineCount)
{
    std::string text = "Field allocation error.";
    text.append(kCrLf).append(kCrLf).append("Total fields required per record = ");
    text.append(std::to_string(fieldsPerRecord));
    text.append(kCrLf).append(kCrLf).append("is not an integral factor of");
    text.append(kCrLf).append(kCrLf).append("Total fields recorded in this extract = ");
    text.append(std::to_string(dataLineCount));
    return text;
}

std::string VerificationSummaryText(
    std::string_view extractPath, std::string_view formName, std::uint64_t recordCount)
{
    std::string text = "EXTRACT: ";
    text.append(extractPath).append(kCrLf).append(kCrLf);
    text.append("RETURNS: ").append(formName).append(kCrLf);
    text.append("RECORDS: ").append(std::to_string(recordCount)).append(kCrLf).append(kCrLf);
    text.append("REPORTING YEAR: ").append(kReportingYear).append(kCrLf).append(kCrLf);
    text.append("Do you want to save the output for merging with Tabrix?");
    return text;
}

std::string ImportInstructionsText(std::string_view extractPath, std::string_view formName)
{
    const FolderAndName extract = SplitFolderAndName(extractPath);
    const FolderAndName output = SplitFolderAndName(OutputNameFor(extractPath));
    const std::string lines[] = {
        "Data Extract \"" + extract.name + "\" has been saved as",
        "",
        "FILE:  " + output.name,
        "FOLDER:  " + output.folder,
        "",
        "This file is now ready for importing!",
        "",
        "In order to import this file",
        "",
        "- Start TABRIX.",
        "- Open \"Client (Filer, Entity) Management\" from the \"Module\" menu.",
        "- Double click the Client (Filer) to be used.",
        "- Select Form \"" + std::string(formName) + "\" from the \"Forms\" menu.",
        "- Select \"Import ASCII Text File\" from the \"File\" menu.",
        "- Browse to the FILE in the FOLDER shown above.",
        "- Click the \"Open\" button.",
    };
    std::string text;
    for (const std::string& line : lines) {
        if (&line != &lines[0])
            text.append(kCrLf);
        text.append(line);
    }
    return text;
}

} // namespace tbdm
