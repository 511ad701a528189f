/*
 * Runs the import command on workbook fixtures copied into a temporary folder, and compares the
 * extract it writes, or the refusal it prints, with what the fixtures expect. Book copies a
 * fixture in, Expected reads a stored extract, and Import runs the command and returns the extract
 * or an empty string. The tests read m_err and m_out right after each import. They cover one sheet
 * saved by several programs, how a sheet is chosen, cells that are refused, and files that cannot
 * be read.
 */
#include "CliFileTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Workbooks saved by LibreOffice, Gnumeric and openpyxl, imported as a person would: every cell
// by its own type, so that the extract holds what the sheet shows, or the cell is refused.
namespace tbdm::cli {
namespace {

namespace fs = std::filesystem;

class CliImportWorkbookTest : public CliFileTest {
protected:
    // A copy of a fixture of tests/fixtures/workbooks, or of another folder when the name says it.
    std::string Book(const std::string& name)
    {
        // A name with a folder, such as spreadsheets/x.csv, is taken under the fixtures root
        // itself; a bare name is taken under workbooks.
        const fs::path source
            = fs::path(TBDM_FIXTURES_DIR) / (name.find('/') == std::string::npos ? "workbooks" : "") / name;
        // Only the file name is kept: two fixtures of different folders with one name land on the
        // same copy, the later overwriting the earlier.
        const std::string path = m_dir.File(source.filename().string());
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // The stored extract is read as bytes, so line endings are compared too.
    std::string Expected(const std::string& name)
    {
        return test::ReadFileBytes((fs::path(TBDM_FIXTURES_DIR) / "workbooks" / "expected" / name).string());
    }

    // The extract written, or empty when the import failed.
    std::string Import(
        std::string_view form, const std::string& book, std::vector<std::string_view> extra = {})
    {
        const std::string extract = m_dir.File("out.txt");
        // Removed first so that an extract left by an earlier import cannot pass for this one's,
        // and so that on failure the check below shows this run wrote none.
        fs::remove(extract);
        std::vector<std::string_view> args{"import", form, book, "-o", extract};
        args.insert(args.end(), extra.begin(), extra.end());
        if (Run(args) != kExitOk) {
            EXPECT_FALSE(fs::exists(extract));
            return "";
        }
        return test::ReadFileBytes(extract);
    }
};

TEST_F(CliImportWorkbookTest, EachProgramsWorkbookImportsToTheExtractOfItsValues)
{
    struct Case {
        const char* form;
        const char* sheet; // the file's name before the program's
        const char* expected;
    };
    // Each sheet's expected extract is shared by every program's save of it.
    const Case cases[] = {
        {"1099-MISC", "misc-values", "misc-values.txt"},
        {"W-2", "w2-formats", "w2-formats.txt"},
        {"1099-R", "r-percent", "r-percent.txt"},
        {"1099-B", "b-dates", "b-dates.txt"},
        {"1099-MISC", "misc-layout", "misc-layout.txt"},
    };
    // Fifteen imports in all: five sheets, each saved by three programs.
    for (const Case& c : cases) {
        for (const char* program : {".libreoffice.xlsx", ".libreoffice.ods", ".gnumeric.xlsx"}) {
            const std::string name = std::string(c.sheet) + program;
            EXPECT_EQ(Import(c.form, Book(name)), Expected(c.expected)) << name << "\n" << m_err;
        }
    }
    // The openpyxl save has an extract of its own and is checked apart from the loop.
    EXPECT_EQ(Import("1099-B", Book("b-1904.openpyxl.xlsx")), Expected("b-1904.txt")) << m_err;
}

// The sheet of the CSV export fixtures, read from the workbooks themselves: the same refused
// cells as the CSV that wrote every number in full, without the damage of the one that wrote
// them as shown (1.23E+07), and dates read as dates, not as the text a program shows them in.
TEST_F(CliImportWorkbookTest, AWorkbookGivesWhatItsFaithfulCsvExportGivesAndNoExportDamage)
{
    const auto refusals = [this](std::string_view form, const std::string& name) {
        EXPECT_EQ(Import(form, Book(name)), "") << name;
        // Keeps the cell refusals and drops the trailer that names the file, found at a blank line
        // followed by "CSV" or "WORKBOOK" by the file's kind; with no trailer found, the whole of
        // m_err is kept.
        return m_err.substr(0, m_err.find("\n\n" + std::string(name.ends_with(".csv") ? "CSV" : "WORKBOOK")));
    };
    // The refusals of the export that wrote every number in full are the standard every workbook
    // save must meet.
    const std::string faithful = refusals("1099-MISC", "spreadsheets/misc-payees.libreoffice-raw.csv");
    EXPECT_NE(refusals("1099-MISC", "spreadsheets/misc-payees.libreoffice-shown.csv").find("\"1.23E+07\""),
        std::string::npos);
    EXPECT_EQ(faithful.find("1.23E+07"), std::string::npos);
    // Each save, in both formats and by both programs, must refuse exactly the cells the faithful
    // CSV refused, word for word.
    for (const char* name :
        {"spreadsheets/misc-payees.libreoffice.xlsx", "spreadsheets/misc-payees.libreoffice.ods",
            "spreadsheets/misc-payees.gnumeric.xlsx", "spreadsheets/misc-payees.gnumeric.ods"})
        EXPECT_EQ(refusals("1099-MISC", name), faithful) << name;

    // The raw export wrote a date-time cell as "06/15/2016 00:00:00"; the export as shown, under
    // a German locale, wrote the wages with a decimal comma: both refused, neither in the workbook.
    const struct {
        const char* form;
        const char* csv;
        const char* damaged; // the refusal of the export's damage
        const char* books;
    } sheets[] = {
        {"1099-B", "b-dates.libreoffice-raw.csv", "Row 5, column C (Date acquired): \"06/15/2016 00:00:00\"",
            "b-dates"},
        {"W-2", "w2-wages.libreoffice-shown-de.csv", "Row 2, column E (Wages): \"600,00\"", "w2-wages"},
    };
    for (const auto& sheet : sheets) {
        std::string expected = refusals(sheet.form, "spreadsheets/" + std::string(sheet.csv));
        // The damaged cell's refusal must be present, or the erase below would have nothing to
        // cut.
        const std::size_t at = expected.find(sheet.damaged);
        ASSERT_NE(at, std::string::npos) << expected;
        const std::size_t end = expected.find("\n\nRow ", at);
        // Starts two characters back to take the blank line before the entry, and stops at the
        // blank line of the next "Row" entry, or at the end: in "A\n\nRow 5 …\n\nRow 7 …" only
        // "\n\nRow 5 …" goes.
        expected.erase(at - 2, end == std::string::npos ? std::string::npos : end - at + 2);
        // The message opens with the count of refused cells, one digit in these fixtures, and one
        // refusal is gone: a leading 3 becomes 2.
        expected.replace(0, 1, std::to_string(std::stoi(expected) - 1));
        for (const char* program : {".libreoffice.xlsx", ".libreoffice.ods", ".gnumeric.xlsx"}) {
            const std::string name = "spreadsheets/" + std::string(sheet.books) + program;
            EXPECT_EQ(refusals(sheet.form, name), expected) << name;
        }
    }
}

TEST_F(CliImportWorkbookTest, HiddenAndFilteredRowsAreImportedAndCounted)
{
    // Only the LibreOffice saves are checked here.
    for (const char* name : {"misc-layout.libreoffice.xlsx", "misc-layout.libreoffice.ods"}) {
        EXPECT_EQ(Import("1099-MISC", Book(name)), Expected("misc-layout.txt")) << name;
        // The import reports how many records came from hidden or filtered rows, while still
        // writing all five.
        EXPECT_NE(m_out.find("2 records from rows the sheet hides or filters out"), std::string::npos)
            << m_out;
        EXPECT_NE(m_out.find("5 records from the sheet \"Payees\" written to "), std::string::npos) << m_out;
    }
}

TEST_F(CliImportWorkbookTest, ASheetIsChosenByNameOrNumberAndTheFirstVisibleByDefault)
{
    const std::string payees = Expected("book-first-hidden.txt");
    for (const char* name : {"book-first-hidden.openpyxl.xlsx", "book-first-hidden.libreoffice.ods"}) {
        const std::string book = Book(name);
        // Sheet 1 "Notes" is hidden, so the default lands on sheet 2, "Payees".
        EXPECT_EQ(Import("1099-MISC", book), payees) << name << m_err;
        EXPECT_EQ(Import("1099-MISC", book, {"--sheet", "2"}), payees) << name;
        // The lowercase name still finds "Payees".
        EXPECT_EQ(Import("1099-MISC", book, {"--sheet", "payees"}), payees) << name;
        const std::string sales = Import("1099-B", book, {"--sheet", "Sales"});
        // A 1099-B import of another sheet of the same book; its extract lines end in CR LF.
        EXPECT_NE(sales.find("Dana Dunn\r\n"), std::string::npos) << name << m_err;
        EXPECT_EQ(Import("1099-MISC", book, {"--sheet", "Payroll"}), "");
        // A name that matches no sheet is refused with a list of every sheet, its number and
        // whether it is hidden.
        EXPECT_NE(
            m_err.find("The workbook has no sheet \"Payroll\".\nThe workbook's sheets: 1 \"Notes\" (hidden), "
                       "2 \"Payees\", 3 \"Old\" (hidden), 4 \"Sales\".\nChoose the sheet"),
            std::string::npos)
            << m_err;
    }
}

TEST_F(CliImportWorkbookTest, ASheetWithoutAHeaderRowListsTheSheets)
{
    // LibreOffice's and Gnumeric's .xlsx lost the first sheet's hidden state: the import lands on it.
    for (const char* name : {"book-first-hidden.libreoffice.xlsx", "book-first-hidden.gnumeric.xlsx"}) {
        EXPECT_EQ(Import("1099-MISC", Book(name)), "");
        EXPECT_NE(m_err.find("No row of the sheet \"Notes\" names a field of 1099-MISC in its first 100 rows "
                             "with content.\nThe workbook's sheets: 1 \"Notes\""),
            std::string::npos)
            << name << m_err;
        // The trailer names the sheet the import chose.
        EXPECT_NE(m_err.find("\nSHEET = Notes.\n"), std::string::npos) << m_err;
    }
}

TEST_F(CliImportWorkbookTest, ErrorValuesLongNumbersAndFormulasWithoutValuesAreRefusedByTheirCell)
{
    // The shared tail of the long-number refusal; the text before it differs by file.
    const std::string longNumber = "\": the number has more than 15 digits";
    struct Case {
        const char* name;
        std::vector<std::string> told;
    };
    // The same account number reaches the message as each program stored it, and each format
    // writes its own error values (Err:502 in .ods), so each file has its own expected texts,
    // matched as substrings of m_err.
    const Case cases[] = {
        {"misc-errors.libreoffice.xlsx",
            {"Row 2, column C (Account number): \"1234567890123460" + longNumber,
                "Row 2, column D (Rents): \"#N/A\": the cell shows the error value #N/A: its formula failed.",
                "Row 2, column E (Royalties): \"#DIV/0!\": the cell shows the error value #DIV/0!",
                "Row 2, column F (Other income): \"#VALUE!\""}},
        {"misc-errors.libreoffice.ods",
            {"Row 2, column C (Account number): \"1234567890123456" + longNumber, "(Rents): \"#N/A\"",
                "(Royalties): \"#DIV/0!\"",
                "(Other income): \"Err:502\": the cell shows the error value Err:502"}},
        {"misc-errors.gnumeric.xlsx",
            {"(Account number): \"1234567890123456" + longNumber, "(Other income): \"#NUM!\""}},
        {"misc-no-cache.openpyxl.xlsx",
            {"(Account number): \"1234567890123456" + longNumber,
                "Row 2, column D (Rents): \"=100+50\": the cell's formula was saved without its value"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Import("1099-MISC", Book(c.name)), "");
        // Every listed refusal must appear; other refusals in m_err are allowed.
        for (const std::string& told : c.told)
            EXPECT_NE(m_err.find(told), std::string::npos) << c.name << ": " << told << "\n" << m_err;
    }
}

TEST_F(CliImportWorkbookTest, WorkbooksItCannotReadAreToldWhatToDo)
{
    struct Case {
        const char* name;
        const char* told;
    };
    const Case cases[] = {
        {"spreadsheets/book-sheets.libreoffice.xls", "The file is a legacy Excel 97-2003 workbook (.xls)"},
        {"spreadsheets/misc-payees.libreoffice-password-secret.xlsx",
            "The workbook is protected with a password"},
        {"not-a-workbook.zip", "The file is a zip archive, but not an .xlsx or .ods workbook."},
    };
    // Each unreadable file is refused with a line saying what it is and a "Fix:" line saying what
    // to do.
    for (const Case& c : cases) {
        EXPECT_EQ(Import("1099-MISC", Book(c.name)), "");
        EXPECT_NE(m_err.find(c.told), std::string::npos) << c.name << "\n" << m_err;
        EXPECT_NE(m_err.find("\nFix: "), std::string::npos) << m_err;
    }
    // Cut off while copying: the archive's directory, at its end, is gone.
    std::string bytes = test::ReadFileBytes(Book("misc-values.libreoffice.xlsx"));
    const std::string cut = m_dir.File("cut.xlsx");
    // Half of a good workbook: the start of the archive survives but its end does not.
    test::WriteFileBytes(cut, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Import("1099-MISC", cut), "");
    EXPECT_NE(m_err.find("The workbook cannot be read: "), std::string::npos) << m_err;
    // The trailer names the cut file by the path it was imported from.
    EXPECT_NE(m_err.find("\nWORKBOOK = " + cut + ".\n"), std::string::npos) << m_err;
}

TEST_F(CliImportWorkbookTest, ASheetOfACsvFileIsAMistake)
{
    const std::string csv = m_dir.File("payees.csv");
    test::WriteFileBytes(csv, "Name line 1\nAnna\n");
    // The CSV itself is readable; only the --sheet option makes the import fail.
    EXPECT_EQ(Import("1099-MISC", csv, {"--sheet", "2"}), "");
    EXPECT_NE(m_err.find("--sheet names a sheet of a workbook; a CSV file has one sheet."), std::string::npos)
        << m_err;
}

} // namespace
} // namespace tbdm::cli
