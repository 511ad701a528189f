#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

// How the desktop program was asked to start. A first argument that is none of its options is
// the extract of the unattended conversion, as it has always been; further arguments are
// ignored.
enum class DesktopStart {
    Interactive,
    Convert, // the extract converted and saved without a question
    Verify, // "Verify an Extract" with the extract: its summary asks before anything is saved
    ListProblems, // the problems window of the extract
    Help,
    Version,
};

struct DesktopRequest {
    DesktopStart start = DesktopStart::Interactive;
    // UTF-8; never empty with Convert, Verify or ListProblems.
    std::string extract;
};

// arguments: as SplitCommandLine gives them, the program itself first.
DesktopRequest ReadDesktopRequest(const std::vector<std::string>& arguments);

enum class HelpLayout {
    Console, // lines within 79 columns, options and their texts in columns, "\n" line breaks
    MessageBox, // a paragraph for each option, CR LF line breaks, no final line break
};

// The answer to --help.
std::string DesktopHelpText(std::string_view programName, HelpLayout layout = HelpLayout::Console);
// The answer to --version, ending in a line break.
std::string DesktopVersionText();

// Whether a dropped file is a spreadsheet to import rather than an extract, by its name.
bool IsSpreadsheetName(std::string_view path);

} // namespace tbdm::app
