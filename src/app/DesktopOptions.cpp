/*
 * Reads the desktop program's first argument into a start mode and extract, and builds its help
 * and version text. The option table decides which start the first argument selects. The help
 * table feeds both help layouts. Wrapped lays out console lines within 79 columns, and Sentence
 * shapes message-box paragraphs. Console text ends lines with LF, while message-box text uses CR
 * LF.
 */
#include "app/DesktopOptions.h"

#include "app/CommandLine.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tbdm::app {
namespace {

struct Option {
    std::string_view name;
    DesktopStart start;
};

// Compared exactly and case-sensitively. Any other first argument, even an unknown one starting
// with "--", is taken as an extract to convert.
constexpr std::array kOptions{
    Option{"--verify", DesktopStart::Verify},
    Option{"--list-problems", DesktopStart::ListProblems},
    Option{"--help", DesktopStart::Help},
    Option{"--version", DesktopStart::Version},
};

struct OptionHelp {
    std::string_view synopsis;
    std::string_view text;
};

// Listed in this order in both help layouts.
constexpr std::array kOptionHelp{
    OptionHelp{"EXTRACT",
        "convert the extract without a question, save the output beside it and record its folder "
        "for Tabrix; exit code 0 when saved, 1 after any error or Cancel"},
    OptionHelp{"--verify EXTRACT",
        "verify the extract as \"Verify an Extract\" does: its summary asks before anything is saved"},
    OptionHelp{"--list-problems EXTRACT", "list every problem of the extract"},
    OptionHelp{"--help", "show this help"},
    OptionHelp{"--version", "show the program's version"},
};

constexpr std::string_view kAbout = "TB Data Merge builds data extract templates for the Tabrix filing "
                                    "program and verifies and converts the extracts written after them.";
constexpr std::string_view kOtherPrograms
    = "Other programs that convert extracts can call tbdatamerge-cli convert, which shows no window.";

// A console 80 columns wide breaks a line of 80 before its line break.
constexpr std::size_t kConsoleWidth = 79;
constexpr std::size_t kDescriptionColumn = 27;

// The words of text after start, in lines within the console's width, each further line
// indented to column indent; ends with a line break.
std::string Wrapped(const std::string& start, std::string_view text, std::size_t indent)
{
    std::string wrapped = start;
    std::size_t column = start.size();
    // A start that reaches within two columns of indent pushes the text to the next line. For
    // example, "  --list-problems EXTRACT" is 25 wide, 25+2 is not over 27, so it stays and gets
    // two spaces of padding.
    if (column + 2 > indent && indent > 0) {
        wrapped += "\n";
        column = 0;
    }
    wrapped.append(indent > column ? indent - column : 0, ' ');
    column = std::max(column, indent);
    bool lineStart = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The first word of a line is placed even if it alone exceeds the width.
        if (!lineStart && column + 1 + word.size() > kConsoleWidth) {
            wrapped += "\n" + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += word.size();
        lineStart = false;
        at = end + 1;
    }
    return wrapped + "\n";
}

// "show this help" -> "Show this help."
std::string Sentence(std::string_view text)
{
    std::string sentence(text);
    // Needs non-empty text, which every help entry has.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".\r\n";
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsIgnoreAsciiCase(text.substr(text.size() - end.size()), end);
}

} // namespace

DesktopRequest ReadDesktopRequest(const std::vector<std::string>& arguments)
{
    const std::string first = ExtractArgument(arguments);
    if (first.empty())
        return {};
    for (const Option& option : kOptions) {
        if (first != option.name)
            continue;
        const bool takesExtract
            = option.start == DesktopStart::Verify || option.start == DesktopStart::ListProblems;
        // Help and version ignore any further arguments.
        if (!takesExtract)
            return {option.start, {}};
        // A menu entry's "--verify %f" started with no file is the program opened from the menu.
        const std::string extract = arguments.size() > 2 ? std::string(Trim(arguments[2])) : std::string();
        // An empty or missing extract gives the default request, the same as starting with no
        // argument.
        return extract.empty() ? DesktopRequest{} : DesktopRequest{option.start, extract};
    }
    return {DesktopStart::Convert, first};
}

std::string DesktopHelpText(std::string_view programName, HelpLayout layout)
{
    const std::string name(programName);
    if (layout == HelpLayout::MessageBox) {
        // A message box's proportional font keeps no columns: a paragraph for each option.
        std::string text = std::string(kAbout) + "\r\n";
        for (const OptionHelp& option : kOptionHelp)
            text += "\r\n" + name + " " + std::string(option.synopsis) + "\r\n" + Sentence(option.text);
        return text + "\r\n" + std::string(kOtherPrograms);
    }
    std::string text = "Usage: " + name + " [EXTRACT]\n";
    // Seven spaces line these up under the text after "Usage: ".
    for (const std::string_view synopsis :
        {"--verify EXTRACT", "--list-problems EXTRACT", "--help | --version"})
        text += "       " + name + " " + std::string(synopsis) + "\n";
    text += "\n" + Wrapped("", kAbout, 0) + "\n";
    for (const OptionHelp& option : kOptionHelp)
        text += Wrapped("  " + std::string(option.synopsis), option.text, kDescriptionColumn);
    return text + "\n" + Wrapped("", kOtherPrograms, 0);
}

std::string DesktopVersionText()
{
    // TBDM_VERSION must expand to a string literal, since it is joined to its neighbours at
    // compile time.
    return "TB Data Merge " TBDM_VERSION "\n";
}

bool IsSpreadsheetName(std::string_view path)
{
    // Matched as case-insensitive suffixes, so "BOOK.XLSX" counts.
    constexpr std::array kEndings{".csv", ".tsv", ".xlsx", ".xls", ".ods"};
    for (const std::string_view ending : kEndings) {
        if (EndsWithIgnoringCase(path, ending))
            return true;
    }
    return false;
}

} // namespace tbdm::app
