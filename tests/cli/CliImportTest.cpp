/*
 * Drives the import command end to end through the CliFileTest fixture. Each test writes CSV bytes
 * or copies a spreadsheet export into the test's folder, calls Run to capture the exit code and
 * both streams, and then checks the extract file's bytes or the folder's listing. The tests cover:
 * an export that imports and then converts, each refusal leaving the folder as it was, conflicts
 * between input and output files, map files and options, --verify, usage errors, a template round
 * trip, finding the header row, sep= lines, and deciding the encoding.
 */
#include "CliFileTest.h"
#include "core/io/SystemErrors.h"
#include "core/messages/ProgramTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tbdm::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class CliImportTest : public CliFileTest {
protected:
    // The bytes are written as given, so a case controls its own CR LF, NUL bytes, byte order mark
    // and final line end.
    std::string Csv(const std::string& name, std::string_view bytes)
    {
        const std::string path = m_dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }

    // A copy of a spreadsheet program's export in the test's folder.
    std::string SheetExport(const std::string& name)
    {
        // copy_file with default options fails if the target exists, so each export may be copied
        // only once per test.
        fs::copy_file(fs::path(TBDM_FIXTURES_DIR) / "spreadsheets" / name, m_dir.Path() / name);
        return m_dir.File(name);
    }

    // The names are sorted so that comparisons do not depend on the order in which the directory
    // is listed.
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The fixture is what spreadsheets write: a UTF-8 byte order mark, CR LF, quoted commas and
// semicolons, doubled quotes, an empty row as ",,,", and columns in another order than the form's.
const std::string kSpreadsheetExtract
    = "FORM 1099-MISC\r\n"
      "KEY 0401000000001110001001000001000000000000000\r\n"
      "{BEGIN DATA}\r\n"
      "Smith, Anna\r\nMontr\xE9"
      "al; QC H2X 1Y4\r\nSSN\r\n123-45-6789\r\nY\r\n1200.00\r\n$2,500.00\r\n"
      "Blue \"Sky\" LLC\r\n\r\nEIN\r\n12-3456789\r\nn\r\n\r\n750\r\n"
      "O'Brien\r\n\r\n\r\n987654321\r\n\r\n99.5\r\n\r\n"
      "{END DATA}\r\n";

// The comma and semicolon exports must give the same extract, so choosing the delimiter changes
// nothing else; the form name is given in lower case.
TEST_F(CliImportTest, ASpreadsheetExportBecomesAnExtractThatConverts)
{
    for (const char* fixture : {"1099misc-spreadsheet.csv", "1099misc-spreadsheet-semicolon.csv"}) {
        SCOPED_TRACE(fixture);
        const std::string csv = Fixture(fixture);
        // The default extract is the CSV's path with its extension replaced by .txt.
        const std::string extract = m_dir.File(fs::path(fixture).replace_extension(".txt").string());
        EXPECT_EQ(Run({"import", "1099-misc", csv}), kExitOk);
        EXPECT_EQ(m_err, "");
        EXPECT_EQ(
            m_out, "3 records written to " + extract + "\n\nNext: tbdatamerge-cli verify " + extract + "\n");
        EXPECT_EQ(test::ReadFileBytes(extract), kSpreadsheetExtract);

        EXPECT_EQ(Run({"convert", extract}), kExitOk);
        // convert writes its output beside the extract, under the extract's file name with the
        // prefix 2016DM_.
        EXPECT_EQ(test::ReadFileBytes(m_dir.File("2016DM_" + fs::path(extract).filename().string())),
            "\"Smith, Anna\",,,,,,,,,\"Montr\xE9"
            "al; QC H2X 1Y4\",SSN,123456789,,,,X,,,1200.00,0.00,0.00,0.00,0.00,"
            "0.00,2500.00,0.00,0.00,0.00,0.00,0.00,0.00,,0.00,0.00,,0.00,0.00,,,\r\n"
            "\"Blue \"\"Sky\"\" "
            "LLC\",,,,,,,,,,EIN,123456789,,,,,,,0,0.00,0.00,0.00,0.00,0.00,750,0.00,0.00,0.00,"
            "0.00,0.00,0.00,,0.00,0.00,,0.00,0.00,,,\r\n"
            "O'Brien,,,,,,,,,,N/"
            "A,987654321,,,,,,,99.5,0.00,0.00,0.00,0.00,0.00,0,0.00,0.00,0.00,0.00,0.00,0.00,,"
            "0.00,0.00,,0.00,0.00,,,\r\n");
    }
}

// Each case writes data.txt first and passes --force, so a refused import that wrote anyway would
// change it. The listing also shows that no other file was left behind.
TEST_F(CliImportTest, EveryFaultIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::string csv;
        std::string message; // before the CSV trailer
    };
    // A short row is reported at its first missing column (B, named by its header). A long row is
    // reported at its first extra column (C), which has no header to name. The quote-not-closed
    // case ends the file inside the quotes. The UTF-16 case starts with the little-endian byte
    // order mark.
    const Case cases[] = {
        {"line break in a cell", "Rents,City\r\n1,\"Spring\r\nfield\"\r\n",
            "Row 2, column B (City): the cell holds a line break."},
        {"NUL", "Rents,City\r\n1,a\0b\r\n"s, "Row 2, column B (City): the cell holds a NUL byte."},
        {"end marker", "Rents,City\r\n1,x\r\n2, {end Data} \r\n",
            "Row 3, column B (City): the cell reads {END DATA}, a marker of the extract's data block."},
        {"begin marker", "Rents,City\r\n{BEGIN DATA},x\r\n",
            "Row 2, column A (Rents): the cell reads {BEGIN DATA}, a marker of the extract's data block."},
        {"a short row", "Rents,City\r\n1\r\n",
            "Row 2, column B (City): the row has 1 cell, the header row 2."},
        {"a long row", "Rents,City\r\n\r\n1,a,b\r\n",
            "Row 3, column C: the row has 3 cells, the header row 2."},
        {"NUL in the header row", "Rents,Ci\0ty\r\n1,a\r\n"s, "Row 1, column B: the cell holds a NUL byte."},
        {"data under an empty header", "\r\nRents,,City\r\n1,x,Lyon\r\n",
            "Row 3, column B: \"x\": the column has no header.\n"
            "Fix: name its field in the header row (row 2), or skip the column with --ignore-unknown."},
        {"unknown header", "Rents,Payer nme\r\n",
            "Row 1, column B: the header \"Payer nme\" names no field of 1099-MISC.\n"
            "Fix: make the header a field's label or #INDEX, name its field in a map file given with --map, "
            "or skip the column with --ignore-unknown."},
        {"two columns for one field", "Rents,#18\r\n",
            "Row 1, column B: the header \"#18\" names the field \"Rents\", as column A does."},
        {"quote not closed", "Rents,City\r\n1,\"x", "Row 2, column B (City): the quoted cell is not closed."},
        {"no Windows-1252 byte", "City\r\n\xE6\x9D\xB1\xE4\xBA\xAC\r\n",
            "Row 2, column A (City): the character U+6771 cannot be written in Windows-1252."},
        {"no header row", "\r\n,,\r\n", "The CSV file holds no header row."},
        {"no data row", "Rents,City\r\n", "The CSV file holds no data rows."},
        {"only blank rows after the header", "Rents,City\r\n,\r\n\r\n", "The CSV file holds no data rows."},
        {"UTF-16", "\xFF\xFER\0e\0n\0t\0s\0"s,
            "The file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252 and import that."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string csv = Csv("data.csv", c.csv);
        test::WriteFileBytes(m_dir.File("data.txt"), "an older extract");
        EXPECT_EQ(Run({"import", "1099-MISC", csv, "--force"}), kExitFailure);
        EXPECT_EQ(m_out, "");
        // Every refusal ends with a blank line and the CSV path, even the ones that concern the
        // whole file.
        EXPECT_EQ(m_err, c.message + "\n\nCSV = " + csv + ".\n");
        EXPECT_EQ(test::ReadFileBytes(m_dir.File("data.txt")), "an older extract");
        EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"data.csv", "data.txt"}));
    }
}

// Each case must fail before writing anything: a missing input, a folder given as input, an output
// equal to the CSV or to the map, a missing output folder, a missing map, and an unknown form.
TEST_F(CliImportTest, FilesThatCannotBeUsed)
{
    const std::string csv = Csv("data.csv", "Rents\r\n1\r\n");
    const std::string map = Csv("map.csv", "Payments,Rents\r\n");
    const std::string mapNamedAsExtract = Csv("data.txt", "Payments,Rents\r\n");
    const std::string missing = m_dir.File("absent.csv");
    const std::string folder = m_dir.File("folder");
    const std::string unreachable = m_dir.File("no/x.txt");
    fs::create_directory(folder);
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // As the error box shows them: a period after the system's text when it has none.
    const std::string noFile = ErrorBoxText(FileFailureText(FileFailure::NoSuchFile));
    const std::string noFolder = ErrorBoxText(FileFailureText(FileFailure::NoSuchFolder));
    const std::string folderMessage = ErrorBoxText("Cannot open file \"" + folder + "\". "
                                          + FileFailureText(FileFailure::TargetIsAFolder))
        + "\n";
    // mapNamedAsExtract is data.txt, the default extract name of data.csv, so the map conflict is
    // found without -o.
    const Case cases[] = {
        {{"import", "W-2G", missing}, "Cannot open file \"" + missing + "\". " + noFile + "\n"},
        {{"import", "W-2G", folder}, folderMessage},
        {{"import", "1099-MISC", csv, "-o", csv},
            "The extract cannot be written over the CSV file it is made from.\n\nCSV = " + csv + ".\n"},
        {{"import", "1099-MISC", csv, "--map", map, "-o", map},
            "The extract cannot be written over the map file it is made with.\n\nMAP = " + map + ".\n"},
        {{"import", "1099-MISC", csv, "--map", mapNamedAsExtract},
            "The extract cannot be written over the map file it is made with.\n\nMAP = " + mapNamedAsExtract
                + ".\n"},
        {{"import", "1099-MISC", csv, "-o", unreachable},
            "Cannot create file \"" + unreachable + "\". " + noFolder + "\n"},
        {{"import", "1099-MISC", csv, "--map", missing},
            "Cannot open file \"" + missing + "\". " + noFile + "\n"},
        {{"import", "W-3", csv}, "FORM W-3 not found.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), kExitFailure);
        EXPECT_EQ(m_err, c.message);
        EXPECT_EQ(m_out, "");
    }
    // A CSV named .txt would be its own extract.
    const std::string txt = Csv("export.txt", "Rents\r\n1\r\n");
    EXPECT_EQ(Run({"import", "1099-MISC", txt}), kExitFailure);
    EXPECT_EQ(
        m_err, "The extract cannot be written over the CSV file it is made from.\n\nCSV = " + txt + ".\n");
    // Both map files keep their bytes, and the listing below holds only the files this test made,
    // so no extract was created.
    EXPECT_EQ(test::ReadFileBytes(map), "Payments,Rents\r\n");
    EXPECT_EQ(test::ReadFileBytes(mapNamedAsExtract), "Payments,Rents\r\n");
    EXPECT_EQ(
        FilesInDir(), (std::vector<std::string>{"data.csv", "data.txt", "export.txt", "folder", "map.csv"}));
}

TEST_F(CliImportTest, MapFileAndOptions)
{
    // The map renames three headers; "Town, country" is quoted so that its comma stays inside the
    // cell, and Fee is mapped by index, #24.
    const std::string map = Csv("headers.csv",
        "header,label\r\nPayee,Name line 1\r\n\"Town, country\",\"Foreign city, province, postal "
        "code\"\r\nFee,#24\r\n");
    const std::string csv
        = Csv("pay.csv", "Fee;Town, country;Notes;Payee\r\n10;\"Lyon, FR\";call;Jos\xC3\xA9\r\n");
    const std::string extract = m_dir.File("out.txt");
    // -o is given twice and the last value is used. Notes is unknown, so with --ignore-unknown it
    // is skipped with a note on the error stream.
    EXPECT_EQ(Run({"import", "1099-MISC", csv, "--map", map, "--delimiter", ";", "--ignore-unknown", "-o",
                  "x", "-o", extract}),
        kExitOk);
    EXPECT_EQ(m_err, "Column C skipped: the header \"Notes\" names no field of 1099-MISC.\n");
    // Values are written in the form's field order, not the CSV's: the name first, then the
    // foreign city, then the fee.
    EXPECT_EQ(test::ReadFileBytes(extract),
        "FORM 1099-MISC\r\nKEY 0401000000001000000000000001000000000000000\r\n{BEGIN DATA}\r\n"
        "Jos\xE9\r\nLyon, FR\r\n10\r\n{END DATA}\r\n");

    // With tab as the delimiter, the semicolon header line is one single cell, so it names no
    // field.
    EXPECT_EQ(
        Run({"import", "1099-MISC", csv, "--map", map, "--delimiter", "tab", "-o", extract}), kExitFailure);
    EXPECT_EQ(m_err,
        "Row 1, column A: the header \"Fee;Town, country;Notes;Payee\" names no field of 1099-MISC.\n"
        "Fix: make the header a field's label or #INDEX, name its field in a map file given with --map, "
        "or skip the column with --ignore-unknown.\n\nCSV = "
            + csv + ".\n");

    struct BadMap {
        std::string bytes, message;
    };
    // The four bad maps are an unknown label, a row of three cells, a row of one cell after a
    // blank row, and a header mapped twice. The last one is matched after trimming spaces and
    // ignoring case, since " payee " clashes with "Payee".
    const BadMap badMaps[] = {
        {"Payee,Name line 1\r\nFee,Fees\r\n",
            "Row 2, column 2: the label \"Fees\" names no field of 1099-MISC."},
        {"Payee,Name line 1,x\r\n",
            "Row 1, column 3: a row of the map holds two cells: a header and a field label."},
        {"\r\nPayee\r\n", "Row 2, column 2: a row of the map holds two cells: a header and a field label."},
        {"Payee,Name line 1\r\n payee ,City\r\n", "Row 2, column 1: the header \"payee\" is mapped twice."},
    };
    for (const BadMap& c : badMaps) {
        SCOPED_TRACE(c.message);
        const std::string bad = Csv("bad-map.csv", c.bytes);
        EXPECT_EQ(Run({"import", "1099-MISC", csv, "--map", bad}), kExitFailure);
        EXPECT_EQ(m_err, c.message + "\n\nMAP = " + bad + ".\n");
    }

    const std::string encoded = Csv("encoded.csv", "Name line 1\r\nJos\xC3\xA9\r\n");
    // The two bytes after "Jos" are taken as two Windows-1252 characters and are written back
    // unchanged.
    EXPECT_EQ(Run({"import", "1099-MISC", encoded, "--encoding", "windows-1252"}), kExitOk);
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("encoded.txt")),
        "FORM 1099-MISC\r\nKEY 0401000000000000000000000000000000000000000\r\n{BEGIN "
        "DATA}\r\nJos\xC3\xA9\r\n{END DATA}\r\n");
}

TEST_F(CliImportTest, VerifyRunsOnTheWrittenExtract)
{
    const std::string good = Csv("good.csv", "Name line 1,Rents\r\nAnna,12.50\r\n");
    const std::string extract = m_dir.File("good.txt");
    // A clean verify prints the verify summary and then points to convert, not to verify.
    EXPECT_EQ(Run({"import", "1099-MISC", good, "--verify"}), kExitOk);
    EXPECT_EQ(m_out,
        "1 record written to " + extract + "\n\nEXTRACT: " + extract
            + "\n\nRETURNS: 1099-MISC\nRECORDS: 1\n\nREPORTING YEAR: 2016\n\n"
              "Do you want to save the output for merging with Tabrix?\n\nNext: tbdatamerge-cli convert "
            + extract + "\n");

    const std::string bad = Csv("with blank.csv", "Name line 1,Rents\r\nAnna,650.00\r\nBen,12..5\r\n");
    const std::string written = m_dir.File("with blank.txt");
    // A failed verify still exits with failure after writing: problems are named by their CSV row
    // and column, and the extract is kept.
    EXPECT_EQ(Run({"import", "1099-MISC", bad, "--verify"}), kExitFailure);
    EXPECT_EQ(m_out,
        "2 records written to " + written
            + "\n\nRow 3, column B (Rents): error invalid-currency: Destination field \"Rents\" maps to an "
              "invalid currency value "
              "\"12..5\"\n\nExtract: "
            + written
            + "\nForm: 1099-MISC\nRecords read: 2\nRecords without a problem: 1\nRecords with a problem: 1\n"
              "Problems: 1\nProblems by kind:\n  invalid-currency: 1\nFields with most problems:\n"
              "  Field # 2 \"Rents\": 1\nControl totals:\n  Field # 2 \"Rents\": 1 value, total 650.00\n");
    EXPECT_EQ(m_err, "");
    EXPECT_TRUE(fs::exists(written)) << "the extract stays for the person to correct";

    // --force is needed because the extract exists from the run above. The path holds a space, so
    // the Next line quotes it.
    EXPECT_EQ(Run({"import", "1099-MISC", bad, "--force"}), kExitOk);
    EXPECT_EQ(
        m_out, "2 records written to " + written + "\n\nNext: tbdatamerge-cli verify \"" + written + "\"\n");
}

TEST_F(CliImportTest, UsageErrors)
{
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // Every case fails on its arguments before any file is opened, so none of these CSV names need
    // to exist; an empty -o counts as a missing value.
    const Case cases[] = {
        {{"import", "W-2"},
            "tbdatamerge-cli: import takes a FORM and a spreadsheet file (.xlsx, .ods or .csv)\n"},
        {{"import", "W-2", "a.csv", "b.csv"},
            "tbdatamerge-cli: import takes a FORM and a spreadsheet file (.xlsx, .ods or .csv)\n"},
        {{"import", "W-2", "a.csv", "--delimiter", "|"},
            "tbdatamerge-cli: --delimiter takes , or ; or tab\n"},
        {{"import", "W-2", "a.csv", "--encoding", "latin1"},
            "tbdatamerge-cli: --encoding takes utf-8 or windows-1252\n"},
        {{"import", "W-2", "a.csv", "--map"}, "tbdatamerge-cli: --map needs a value\n"},
        {{"import", "W-2", "a.csv", "-o", ""}, "tbdatamerge-cli: -o needs a value\n"},
        {{"import", "W-2", "a.csv", "--verbose"}, "tbdatamerge-cli: unknown option --verbose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_EQ(m_err, c.message);
    }
}

// A valid value for a field of each type code; free text carries the CSV's quoting troubles.
std::string ValueFor(char typeCode, std::size_t row)
{
    switch (typeCode) {
    case 'C':
    case 'c':
    case '#':
        return std::to_string(row + 1) + ".25";
    case 'w':
        return "7";
    case 'u':
        return "04";
    case 'I':
        return row ? "N" : "Y";
    case 'T':
        return "EIN";
    case 'N':
        return "12-3456789";
    case 'n':
        return "123-45-6789";
    case 'b':
    case 'D':
    case 'd':
        return "02/29/2016";
    case 'Y':
    case 'y':
        return "2016";
    case 'O':
        return "B";
    case 'o':
        return "1E";
    case 'h':
        return "2C";
    case 'p':
        return "03";
    case 'g':
        return "4";
    default:
        return "Text \"" + std::to_string(row) + "\", with; comma";
    }
}

std::string CsvCell(std::string_view text)
{
    // Only commas and quotes force quoting; a semicolon alone does not, since the CSV built here
    // uses commas. For example, Text "0", with; comma becomes "Text ""0"", with; comma".
    if (text.find_first_of(",\"") == std::string_view::npos)
        return std::string(text);
    std::string cell = "\"";
    for (char c : text)
        cell += c == '"' ? "\"\"" : std::string(1, c);
    return cell + "\"";
}

std::vector<std::string> Lines(const std::string& bytes, std::string_view lineEnd = "\r\n")
{
    // Only text ended by lineEnd becomes a line, so any text after the last terminator is dropped.
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find(lineEnd, begin)) != std::string::npos;
         begin = end + lineEnd.size())
        lines.push_back(bytes.substr(begin, end - begin));
    return lines;
}

// A template's labels as a CSV's headers, in reverse order: the import writes the extract the
// template describes, and it converts.
TEST_F(CliImportTest, TemplateToCsvToExtractToOutput)
{
    // For each form, the template with every field gives the labels, and the fields listing gives
    // each field's type code.
    for (std::string_view form : {"1099-DIV", "W-2", "1095-C"}) {
        SCOPED_TRACE(form);
        const std::string templ = m_dir.File("template.txt");
        ASSERT_EQ(Run({"template", form, "all", "-o", templ}), kExitOk);
        const std::vector<std::string> lines = Lines(test::ReadFileBytes(templ));
        const auto end = std::find(lines.begin(), lines.end(), "{END DATA}");
        // The first three lines are the template's form, key and begin-data lines; the labels run
        // from there up to {END DATA}.
        const std::vector<std::string> labels(lines.begin() + 3, end);
        ASSERT_EQ(Run({"fields", form}), kExitOk);
        const std::vector<std::string> fieldRows = Lines(m_out, "\n");

        // The expected extract reuses the template's first three lines, so the import must tick
        // the same fields that the template ticks.
        std::string csv, extract = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n";
        // i-- > 0 counts down from size to 0 inclusive, so the headers come out in reverse and the
        // row ends on the first label.
        for (std::size_t i = labels.size(); i-- > 0;)
            csv += CsvCell(labels[i]) + (i ? "," : "\r\n");
        for (std::size_t row = 0; row < 2; ++row) {
            for (std::size_t i = labels.size(); i-- > 0;)
                csv += CsvCell(ValueFor(fieldRows[i][4], row)) + (i ? "," : "\r\n");
            // The expected values are in form order even though the CSV columns are reversed.
            for (std::size_t i = 0; i < labels.size(); ++i)
                extract += ValueFor(fieldRows[i][4], row) + "\r\n";
        }
        extract += "{END DATA}\r\n";

        const std::string csvPath = Csv("round-trip.csv", csv);
        EXPECT_EQ(Run({"import", form, csvPath, "--verify", "--force"}), kExitOk) << m_err;
        EXPECT_EQ(test::ReadFileBytes(m_dir.File("round-trip.txt")), extract);
        EXPECT_EQ(Run({"convert", m_dir.File("round-trip.txt")}), kExitOk) << m_err;
        // The converted file must hold exactly two lines, one for each data row.
        EXPECT_EQ(Lines(test::ReadFileBytes(m_dir.File("2016DM_round-trip.txt"))).size(), 2u);
    }
}

const std::string kUnnamedFix
    = "Fix: name its field in the header row (row 2), or skip the column with --ignore-unknown.";

// LibreOffice and Gnumeric export a title row above the header, and a note typed to the right
// of the table as a column with no header (an empty field ends every row).
TEST_F(CliImportTest, ATitleRowIsSkippedAndANoteColumnRefused)
{
    // For both exporters, the note column is refused whether the header row is found on its own or
    // given as 2, and no extract is written.
    for (const char* name : {"misc-payees.libreoffice-shown.csv", "misc-payees.gnumeric.csv"}) {
        SCOPED_TRACE(name);
        const std::string csv = SheetExport(name);
        for (std::string_view headerRow : {"", "2"}) {
            std::vector<std::string_view> args{"import", "1099-MISC", csv};
            if (!headerRow.empty())
                args.insert(args.end(), {"--header-row", headerRow});
            EXPECT_EQ(Run(args), kExitFailure);
            EXPECT_NE(m_err.find("Row 3, column J: \"check address\": the column has no header.\n"
                          + kUnnamedFix + "\n"),
                std::string::npos)
                << m_err;
            EXPECT_FALSE(fs::exists(m_dir.File(fs::path(name).replace_extension(".txt").string())));
        }
    }
}

TEST_F(CliImportTest, RowsAboveTheHeaderAndEmptyColumnsAreSkipped)
{
    // Row 1 is a title, row 2 is blank and row 3 is the header. Every row ends in an empty column
    // D that has no header and holds no data.
    const std::string body = "Payees 2016,,,\n\nName line 1,Taxpayer id,Rents,\nAnna Able,123456789,12.50,\n"
                             "Bob Baker,223456789,7.00,";
    const std::string extract
        = "FORM 1099-MISC\r\nKEY 0401000000000010000001000000000000000000000\r\n{BEGIN DATA}\r\n"
          "Anna Able\r\n123456789\r\n12.50\r\nBob Baker\r\n223456789\r\n7.00\r\n{END DATA}\r\n";
    const std::string csv = Csv("title.csv", body + "\n");
    EXPECT_EQ(Run({"import", "1099-MISC", csv}), kExitOk);
    // The skipped title row is reported on the error stream; the empty column D is dropped without
    // a message.
    EXPECT_EQ(m_err, "1 row above the header row (row 3) skipped.\n");
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("title.txt")), extract);

    // Appending "check address" puts a value into column D of row 5, which turns the unnamed
    // column into a refusal.
    const std::string noted = Csv("noted.csv", body + "check address\n");
    EXPECT_EQ(Run({"import", "1099-MISC", noted}), kExitFailure);
    EXPECT_EQ(m_err,
        "Row 5, column D: \"check address\": the column has no header.\n"
        "Fix: name its field in the header row (row 3), or skip the column with --ignore-unknown.\n\nCSV = "
            + noted + ".\n");
    EXPECT_FALSE(fs::exists(m_dir.File("noted.txt")));
    // Giving --header-row 3 and --ignore-unknown skips both the title row and the note column, and
    // the result is the same extract.
    EXPECT_EQ(Run({"import", "1099-MISC", noted, "--ignore-unknown", "--header-row", "3"}), kExitOk);
    EXPECT_EQ(m_err, "1 row above the header row (row 3) skipped.\nColumn D skipped: it has no header.\n");
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("noted.txt")), extract);
}

TEST_F(CliImportTest, TheHeaderRowNamedOrNotFound)
{
    const std::string csv = Csv("data.csv", "Payees 2016,,\nPayer nme,Tin,\nAnna,1,\n");
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // Row 2 names no field. With --ignore-unknown every column is skipped, so nothing is left.
    // With --header-row 2 the unknown header is refused. Row 4 lies past the file's three rows.
    const Case cases[] = {
        {{"--ignore-unknown"}, "No column of the CSV file names a field of 1099-MISC."},
        {{"--header-row", "2"},
            "Row 2, column A: the header \"Payer nme\" names no field of 1099-MISC.\n"
            "Fix: make the header a field's label or #INDEX, name its field in a map file given with --map, "
            "or skip the column with --ignore-unknown."},
        {{"--header-row", "4"}, "Row 4, given as the header row, is blank or past the end of the CSV file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string_view> args{"import", "1099-MISC", csv};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), kExitFailure);
        EXPECT_EQ(m_err, c.message + "\n\nCSV = " + csv + ".\n");
    }
    // A header row must be a whole number of 1 or more; 0, x and -1 are usage errors, not import
    // failures.
    for (std::string_view value : {"0", "x", "-1"}) {
        EXPECT_EQ(Run({"import", "1099-MISC", csv, "--header-row", value}), kExitUsage);
        EXPECT_EQ(m_err,
            "tbdatamerge-cli: --header-row needs a row number of 1 or more, not \"" + std::string(value)
                + "\"\n");
    }
}

// Only a close label is offered; a header with none still learns its ways out.
TEST_F(CliImportTest, AnUnknownHeaderGetsOnlyCloseLabels)
{
    const std::string fix
        = "Fix: make the header a field's label or #INDEX, name its field in a map file given "
          "with --map, or skip the column with --ignore-unknown.";
    // "Internal notes" is close to no label, so only the closing Fix line is shown, with no list
    // of labels.
    const std::string notes = Csv("notes.csv", "Name line 1,Internal notes\nAnna,x\n");
    EXPECT_EQ(Run({"import", "1099-MISC", notes}), kExitFailure);
    EXPECT_EQ(m_err,
        "Row 1, column B: the header \"Internal notes\" names no field of 1099-MISC.\n" + fix
            + "\n\nCSV = " + notes + ".\n");
    const std::string typo = Csv("typo.csv", "Name line 1,Fed income tax withheld\nAnna,x\n");
    EXPECT_EQ(Run({"import", "1099-MISC", typo}), kExitFailure);
    EXPECT_EQ(m_err,
        "Row 1, column B: the header \"Fed income tax withheld\" names no field of 1099-MISC.\n"
        "Closest labels: \"Federal income tax withheld\", \"State 1 tax withheld\", \"State 2 tax "
        "withheld\"\n"
            + fix + "\n\nCSV = " + typo + ".\n");
}

TEST_F(CliImportTest, ASepLineNamesTheDelimiter)
{
    const std::string csv = SheetExport("misc-payees.sep-line.csv");
    // The result is the same whether or not --delimiter repeats what the sep= line says; in this
    // fixture the header is row 3.
    for (bool given : {false, true}) {
        std::vector<std::string_view> args{"import", "1099-MISC", csv};
        if (given)
            args.insert(args.end(), {"--delimiter", ";"});
        EXPECT_EQ(Run(args), kExitFailure);
        EXPECT_NE(m_err.find("Row 4, column J: \"check address\": the column has no header.\n"
                             "Fix: name its field in the header row (row 3), or skip the column with "
                             "--ignore-unknown.\n"),
            std::string::npos)
            << m_err;
    }
    // With sep=; the comma in "Anna, Able" stays inside the cell, and the sep line itself is
    // skipped without a message.
    const std::string own = Csv("own.csv", "sep=;\r\nName line 1;Rents\r\nAnna, Able;12.50\r\n");
    EXPECT_EQ(Run({"import", "1099-MISC", own}), kExitOk);
    EXPECT_EQ(m_err, "");
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("own.txt")),
        "FORM 1099-MISC\r\nKEY 0401000000000000000001000000000000000000000\r\n{BEGIN DATA}\r\n"
        "Anna, Able\r\n12.50\r\n{END DATA}\r\n");
}

// LibreOffice's Windows-1252 export: 700 rows of ASCII but one, past 64 KiB.
TEST_F(CliImportTest, TheEncodingIsDecidedByTheWholeFile)
{
    // The single non-ASCII row lies past the first 64 KiB, so the encoding must be judged from the
    // whole file for its bytes to reach the extract unchanged.
    const std::string csv = SheetExport("misc-1252.libreoffice-windows-1252.csv");
    EXPECT_EQ(Run({"import", "1099-MISC", csv}), kExitOk) << m_err;
    EXPECT_EQ(m_err, "");
    const std::string extract = test::ReadFileBytes(m_dir.File("misc-1252.libreoffice-windows-1252.txt"));
    EXPECT_NE(extract.find("\r\nJos\xE9 Mu\xF1oz Caf\xE9\r\n690 Long Street"), std::string::npos);
    // The standard output begins with the record count, which shows that every row was read.
    EXPECT_EQ(m_out.substr(0, 12), "699 records ");
}

} // namespace
} // namespace tbdm::cli
