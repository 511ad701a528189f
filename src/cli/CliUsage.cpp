/*
 * Holds the help text for every command, handed out for --help or written to err with the usage
 * exit code when arguments fit no command.
 */
#include "cli/CliUsage.h"

#include "cli/CliOutput.h"

namespace tbdm::cli {
namespace {

// Commands start at column 2, their options at column 4, and each description starts at column 26,
// with continuation lines indented to that same column; new lines must keep these widths. The
// import options listed are the ones ReadImportArguments takes, so a change to either side needs
// the other changed too.
constexpr std::string_view kUsage
    = "Usage: tbdatamerge-cli COMMAND [ARGUMENTS]\n"
      "\n"
      "Commands:\n"
      "  forms                   list the forms the template builder offers\n"
      "  fields FORM             list a form's fields: index, type code, label\n"
      "    --legend              after them, a line for each type code they use\n"
      "  template FORM SELECTION [-o FILE]\n"
      "                          write a data extract template; SELECTION: all, or\n"
      "                          indices and ranges (0,2,5-9)\n"
      "    --csv                 write instead the header row of a CSV file of the\n"
      "                          selected fields, ready to fill in and import\n"
      "  verify EXTRACT          check and convert an extract, write nothing\n"
      "  verify --all [--format text|json|csv] [--limit N] [-o REPORT] EXTRACT\n"
      "                          list every problem of an extract (up to N, 1000)\n"
      "    --fail-on warning|notice\n"
      "                          exit 1 also for warnings (and notices)\n"
      "    --ignore CODE[,CODE]  accept these warnings and notices: only counted\n"
      "    --totals FILE         write the control totals as CSV to FILE\n"
      "  convert EXTRACT         convert an extract and save the output for Tabrix\n"
      "  import FORM DATA [OPTIONS]\n"
      "                          write an extract from a spreadsheet with a header\n"
      "                          row: DATA.xlsx, DATA.ods or DATA.csv (known by its\n"
      "                          content); a header is a field label or #INDEX\n"
      "    -o EXTRACT            the extract to write (default: DATA.txt beside it,\n"
      "                          never over an existing file without --force)\n"
      "    --force               replace an existing DATA.txt\n"
      "    --sheet NAME|N        a workbook's sheet, by name or number from 1, hidden\n"
      "                          sheets counted (default: the first visible)\n"
      "    --delimiter ,|;|tab   the CSV's delimiter (default: from the header row)\n"
      "    --encoding utf-8|windows-1252\n"
      "                          the CSV's encoding (default: UTF-8 when it is)\n"
      "    --header-row N        the header row (default: the first row in which a\n"
      "                          cell names a field; rows above are skipped)\n"
      "    --map MAPFILE         a CSV of two columns, header and field label\n"
      "    --ignore-unknown      skip columns that name no field or have no header\n"
      "    --verify              list every problem of the extract once it is\n"
      "                          written, each by its row, column and header\n"
      "  explain CODE            what a problem code of the full report means and\n"
      "                          how to fix it; explain --all: every code\n"
      "  --threads N             before a command: check and convert on N threads\n"
      "                          (default: one per core)\n"
      "  --help                  show this text\n"
      "  --version               show the version\n";

} // namespace

std::string_view UsageText()
{
    // The view points at a constant with static storage, so it stays valid for the whole run.
    return kUsage;
}

int UsageError(std::ostream& err)
{
    // Written straight to the stream rather than through PrintReport: the text is fixed and holds
    // no control bytes but newlines.
    err << kUsage;
    // kExitUsage is 2, the same code MisuseError gives.
    return kExitUsage;
}

} // namespace tbdm::cli
