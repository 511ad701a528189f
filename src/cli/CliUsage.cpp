#include "cli/CliUsage.h"

#include "cli/CliOutput.h"

namespace tbdm::cli {
namespace {

constexpr std::string_view kUsage
    = "Usage: tbdatamerge-cli COMMAND [ARGUMENTS]\n"
      "\n"
      "Commands:\n"
      "  forms                               list the forms the template builder offers\n"
      "  fields FORM                         list a form's fields: index, type code, label\n"
      "  template FORM SELECTION [-o FILE]   write a data extract template\n"
      "                                      SELECTION: all, or indices and ranges (0,2,5-9)\n"
      "    --csv                             write instead the header row of a CSV file of the\n"
      "                                      selected fields, ready to fill in and import\n"
      "  verify EXTRACT                      check and convert an extract, write nothing\n"
      "  verify --all [--format text|json|csv] [--limit N] [-o REPORT] EXTRACT\n"
      "                                      list every problem of an extract (up to N, 1000)\n"
      "  convert EXTRACT                     convert an extract and save the output for Tabrix\n"
      "  import FORM DATA.csv [OPTIONS]      write an extract from a CSV file with a header row;\n"
      "                                      a header is a field label or #INDEX\n"
      "    -o EXTRACT                        the extract to write (default: DATA.txt beside it,\n"
      "                                      never over an existing file without --force)\n"
      "    --force                           replace an existing DATA.txt\n"
      "    --delimiter ,|;|tab               the CSV's delimiter (default: from the header row)\n"
      "    --encoding utf-8|windows-1252     the CSV's encoding (default: UTF-8 when it is)\n"
      "    --header-row N                    the CSV's header row (default: the first row in\n"
      "                                      which a cell names a field; rows above are skipped)\n"
      "    --map MAPFILE                     a CSV of two columns, header and field label\n"
      "    --ignore-unknown                  skip columns that name no field or have no header\n"
      "    --verify                          list every problem of the extract once it is\n"
      "                                      written, each by its CSV row, column and header\n"
      "  --threads N                         before a command: check and convert on N threads\n"
      "                                      (default: one per core)\n"
      "  --help                              show this text\n"
      "  --version                           show the version\n";

} // namespace

std::string_view UsageText()
{
    return kUsage;
}

int UsageError(std::ostream& err)
{
    err << kUsage;
    return kExitUsage;
}

} // namespace tbdm::cli
