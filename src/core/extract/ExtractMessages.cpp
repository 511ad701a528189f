/*
 * Builds the texts a run shows from Text pieces joined by CR LF. Paths always go through
 * AppendPath, and extract errors end with the trailer that WithExtractTrailer adds.
 */
#include "core/extract/ExtractMessages.h"

#include "core/extract/ExtractPaths.h"
#include "core/messages/ProgramTexts.h"

namespace tbdm {

Text WithExtractTrailer(const Text& message, std::string_view extractPath)
{
    // Works on a copy so the caller's message is untouched; the two CR LF pairs leave a blank line
    // before the path.
    Text text(message);
    text.Append(kCrLf).Append(kCrLf).Append("EXTRACT = ").AppendPath(extractPath);
    return text;
}

Text CannotOpenFileMessage(std::string_view path, std::string_view systemText)
{
    Text text("Cannot open file \"");
    // The system text follows the quoted path directly after a full stop and a space.
    text.AppendPath(path).Append("\". ").Append(systemText);
    return text;
}

Text ReportOverExtractMessage(std::string_view extractPath)
{
    // The literal becomes a Text and gets the same trailer as every other extract error.
    return WithExtractTrailer("The report cannot be written over the extract it is made from.", extractPath);
}

std::string FieldAllocationMessage(std::uint64_t fieldsPerRecord, std::uint64_t dataLineCount)
{
    // Returns a plain std::string with both counts in decimal, each in its own paragraph; e.g. 7
    // fields per record against 20 data lines shows 7 and 20.
    std::string text = "Field allocation error.";
    text.append(kCrLf).append(kCrLf).append("Total fields required per record = ");
    text.append(std::to_string(fieldsPerRecord));
    text.append(kCrLf).append(kCrLf).append("is not an integral factor of");
    text.append(kCrLf).append(kCrLf).append("Total fields recorded in this extract = ");
    text.append(std::to_string(dataLineCount));
    return text;
}

Text VerificationSummaryText(
    std::string_view extractPath, std::string_view formName, std::uint64_t recordCount)
{
    Text text("EXTRACT: ");
    text.AppendPath(extractPath).Append(kCrLf).Append(kCrLf);
    text.Append("RETURNS: ").Append(formName).Append(kCrLf);
    text.Append("RECORDS: ").Append(std::to_string(recordCount)).Append(kCrLf).Append(kCrLf);
    // kReportingYear is the same prefix OutputPlaceFor puts before the output's name.
    text.Append("REPORTING YEAR: ").Append(kReportingYear).Append(kCrLf).Append(kCrLf);
    text.Append("Do you want to save the output for merging with Tabrix?");
    return text;
}

Text ImportInstructionsText(std::string_view extractPath, std::string_view formName)
{
    // Uses the same OutputPlaceFor as the conversion, so the FILE and FOLDER lines name where the
    // output was written.
    const FolderAndName extract = SplitFolderAndName(extractPath);
    const OutputPlace output = OutputPlaceFor(extractPath);
    const Text lines[] = {
        Text("Data Extract \"").AppendPath(extract.name).Append("\" has been saved as"),
        "",
        Text("FILE:  ").AppendPath(output.name),
        Text("FOLDER:  ").AppendPath(output.folder),
        "",
        "This file is now ready for importing!",
        "",
        "In order to import this file",
        "",
        "- Start TABRIX.",
        "- Open \"Client (Filer, Entity) Management\" from the \"Module\" menu.",
        "- Double click the Client (Filer) to be used.",
        Text("- Select Form \"").Append(formName).Append("\" from the \"Forms\" menu."),
        "- Select \"Import ASCII Text File\" from the \"File\" menu.",
        "- Browse to the FILE in the FOLDER shown above.",
        "- Click the \"Open\" button.",
    };
    Text text;
    for (const Text& line : lines) {
        // Compares addresses so CR LF goes only between lines, never before the first; the empty
        // entries become blank lines.
        if (&line != &lines[0])
            text.Append(kCrLf);
        text.Append(line);
    }
    return text;
}

} // namespace tbdm
