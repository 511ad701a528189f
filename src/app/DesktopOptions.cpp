#include "app/DesktopOptions.h"

#include "app/CommandLine.h"
#include "core/text/TextHelpers.h"

#include <array>

namespace tbdm::app {
namespace {

struct Option {
    std::string_view name;
    DesktopStart start;
};

constexpr std::array kOptions{
    Option{"--verify", DesktopStart::Verify},
    Option{"--list-problems", DesktopStart::ListProblems},
    Option{"--help", DesktopStart::Help},
    Option{"--version", DesktopStart::Version},
};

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
        if (!takesExtract)
            return {option.start, {}};
        // A menu entry's "--verify %f" started with no file is the program opened from the menu.
        const std::string extract = arguments.size() > 2 ? std::string(Trim(arguments[2])) : std::string();
        return extract.empty() ? DesktopRequest{} : DesktopRequest{option.start, extract};
    }
    return {DesktopStart::Convert, first};
}

std::string DesktopHelpText(std::string_view programName)
{
    const std::string name(programName);
    return "Usage: " + name
        + " [EXTRACT]\n"
          "       "
        + name
        + " --verify EXTRACT\n"
          "       "
        + name
        + " --list-problems EXTRACT\n"
          "       "
        + name
        + " --help | --version\n"
          "\n"
          "TB Data Merge builds data extract templates for the Tabrix filing program and\n"
          "verifies and converts the extracts written after them.\n"
          "\n"
          "  EXTRACT                  convert the extract without a question, save the\n"
          "                           output beside it and record its folder for Tabrix;\n"
          "                           exit code 0 when saved, 1 after any error or Cancel\n"
          "  --verify EXTRACT         verify the extract as \"Verify an Extract\" does: its\n"
          "                           summary asks before anything is saved\n"
          "  --list-problems EXTRACT  list every problem of the extract\n"
          "  --help                   show this help\n"
          "  --version                show the program's version\n"
          "\n"
          "Other programs that convert extracts can call tbdatamerge-cli convert, which\n"
          "shows no window.\n";
}

std::string DesktopVersionText()
{
    return "TB Data Merge " TBDM_VERSION "\n";
}

bool IsSpreadsheetName(std::string_view path)
{
    constexpr std::array kEndings{".csv", ".tsv", ".xlsx", ".xls", ".ods"};
    for (const std::string_view ending : kEndings) {
        if (EndsWithIgnoringCase(path, ending))
            return true;
    }
    return false;
}

} // namespace tbdm::app
