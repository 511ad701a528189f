/*
 * Imports real spreadsheet exports through the CLI and compares either the extract's records or
 * the whole refusal text against strings built here. Small helpers build each refusal from a place
 * prefix such as "Row 2, column F (Header): " and the cell's text. Refusals joins them as the CLI
 * does, with a count line when more than one cell is refused. Export copies a fixture, optionally
 * renaming headers so that --ignore-unknown drops those columns. Import runs the import; on
 * failure it checks that no extract exists and strips the CSV trailer from the error text.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>

// The real exports of two spreadsheet programs, imported as a person would: each cell is
// written as the value rules read what the sheet showed, or refused with its place and fix.
namespace tbdm::cli {
namespace {

namespace fs = std::filesystem;

// The text starts with a newline so that it follows a message's reason as a line of its own.
const std::string kDateFix
    = "\nFix: format the column as Date in the form MM/DD/YYYY (or YYYY-MM-DD) and export it again.";

// The cell is quoted exactly as written, so "(150.00)" and "-150" give two different messages.
std::string Negative(std::string_view place, std::string_view cell)
{
    // The message ends at "export it again." with no trailer; Import removes the "CSV = ..."
    // trailer before comparing.
    return std::string(place) + "\"" + std::string(cell)
        + "\": this field cannot be negative.\nFix: enter the amount without a minus sign or parentheses, or "
          "leave the cell empty, and export it again.";
}

std::string NotADate(std::string_view place, std::string_view cell)
{
    return std::string(place) + "\"" + std::string(cell)
        + "\": this is not a date the import can read: dates are read as MM/DD/YYYY, MM/DD/YY, MMDDYYYY, "
          "YYYY-MM-DD or YYYY/MM/DD."
        + kDateFix;
}

// The two readings are passed in rather than computed: the cell 41075 is given as 06/15/2012 and
// 04/10/75.
std::string Serial(
    std::string_view place, std::string_view cell, std::string_view serial, std::string_view mddyy)
{
    return std::string(place) + "\"" + std::string(cell)
        + "\": a date cell exported as its serial number (this one is " + std::string(serial)
        + " in the 1900 date system), or a date typed MDDYY that lost its leading zero (" + std::string(mddyy)
        + ")." + kDateFix;
}

// The digit count comes from the cell's length, so "1" gives "1 digit" and "2134" gives "4
// digits". The fix argument fills the words after "enter the".
std::string Short(std::string_view place, std::string_view cell, std::string_view what, std::string_view fix)
{
    return std::string(place) + "\"" + std::string(cell) + "\": " + std::string(what) + " has only "
        + std::to_string(cell.size()) + (cell.size() == 1 ? " digit" : " digits")
        + ": the leading zero was lost.\nFix: format the column as Text, enter the " + std::string(fix)
        + ", and export it again.";
}

std::string DecimalComma(std::string_view place, std::string_view cell)
{
    return std::string(place) + "\"" + std::string(cell)
        + "\": the column's numbers are written with a decimal comma, so none of them can be read safely "
          "(1,234 could be 1234 or 1.234).\nFix: format the column's numbers for English (USA), with a "
          "decimal point, and export it again.";
}

// One message is returned bare. Two or more get the line "N cells are refused; no extract was
// written." and are then separated by blank lines. An empty list gives an empty string.
std::string Refusals(const std::vector<std::string>& messages)
{
    std::string text = messages.size() > 1
        ? std::to_string(messages.size()) + " cells are refused; no extract was written.\n\n"
        : "";
    for (std::size_t i = 0; i < messages.size(); ++i)
        text += (i ? "\n\n" : "") + messages[i];
    return text;
}

// An extract's records, one value a line, each record's values joined by "|".
std::string Records(const std::string& extract)
{
    // 14 is the length of "{BEGIN DATA}" plus CR LF, so the slice starts at the first value.
    const std::size_t begin = extract.find("{BEGIN DATA}\r\n") + 14;
    const std::size_t end = extract.find("{END DATA}");
    std::string records = extract.substr(begin, end - begin);
    // Every CR LF becomes "|", including the one after the last value, so "A\r\nB\r\n" turns into
    // "A|B|". Records are not marked apart, only values.
    for (std::size_t at; (at = records.find("\r\n")) != std::string::npos;)
        records.replace(at, 2, "|");
    return records;
}

class CliImportCellsTest : public CliFileTest {
protected:
    // A copy of a spreadsheet export; each header named in renamed is replaced by a name of no
    // field, so that --ignore-unknown skips its column.
    std::string Export(const std::string& name, const std::vector<std::string>& renamed = {})
    {
        std::string bytes
            = test::ReadFileBytes((fs::path(TBDM_FIXTURES_DIR) / "spreadsheets" / name).string());
        // Only the first occurrence of each text is replaced, and the i-th one becomes "Note i",
        // so renamed headers stay distinct. Passing "\"Date acquired\"" replaces the quotes as
        // well.
        for (std::size_t i = 0; i < renamed.size(); ++i)
            bytes.replace(bytes.find(renamed[i]), renamed[i].size(), "Note " + std::to_string(i));
        const std::string path = m_dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }

    // The records written, or the refusals told.
    std::string Import(std::string_view form, const std::string& csv, bool ignoreUnknown = false)
    {
        const std::string extract = m_dir.File("out.txt");
        // Removing the last call's extract lets the check below tell a refused import from one
        // that wrote a file.
        fs::remove(extract);
        std::vector<std::string_view> args{"import", form, csv, "-o", extract};
        if (ignoreUnknown)
            args.push_back("--ignore-unknown");
        if (Run(args) == kExitOk)
            return Records(test::ReadFileBytes(extract));
        // A refused import must leave no extract at all, not even an empty or partial one.
        EXPECT_FALSE(fs::exists(extract));
        // Each refusal ends with a blank line and "CSV = path."; min keeps the substring length
        // from wrapping when the error text is shorter than the trailer.
        const std::string trailer = "\n\nCSV = " + csv + ".\n";
        EXPECT_TRUE(m_err.ends_with(trailer)) << m_err;
        return m_err.substr(0, m_err.size() - std::min(m_err.size(), trailer.size()));
    }
};

// In most tests file names a fixture export; in RowsJudgedAsAWhole it holds the CSV bytes
// themselves.
struct Case {
    const char* file;
    std::string fate; // the records written, or the refusals
};

TEST_F(CliImportCellsTest, DatesAndSigns)
{
    // These messages recur across several exports, so they are built once.
    const std::string f2 = Negative("Row 2, column F (Cost or other basis): ", "-150");
    const std::string f3 = Negative("Row 3, column F (Cost or other basis): ", "-150");
    const std::string f4 = Negative("Row 4, column F (Cost or other basis): ", "-150");
    const std::string c4 = Serial("Row 4, column C (Date acquired): ", "41075", "06/15/2012", "04/10/75");
    const auto serial = [](std::string_view place, std::string_view cell, std::string_view date,
                            std::string_view mddyy) { return Serial(place, cell, date, mddyy); };
    // Exports that keep what the sheet showed carry text such as "(150.00)", "2 Apr 2013" or
    // "06/15/16 12:00 AM", and each is refused. Raw exports write the underlying values, so fewer
    // cells are refused, and gnumeric-raw writes every date as a serial number.
    const Case cases[] = {
        {"b-dates.libreoffice-shown.csv",
            Refusals({f2, NotADate("Row 3, column C (Date acquired): ", "2 Apr 2013"),
                NotADate("Row 3, column D (Date sold or disposed): ", "15.06.2016"),
                Negative("Row 3, column F (Cost or other basis): ", "(150.00)"), c4,
                Negative("Row 4, column F (Cost or other basis): ", "($150.00)"),
                NotADate("Row 5, column C (Date acquired): ", "06/15/16 12:00 AM")})},
        {"b-dates.libreoffice-raw.csv",
            Refusals({f2, f3, c4, f4, NotADate("Row 5, column C (Date acquired): ", "06/15/2016 00:00:00")})},
        {"b-dates.gnumeric.csv", Refusals({f2, f3, c4, f4})},
        {"b-dates.gnumeric-raw.csv",
            Refusals({serial("Row 2, column C (Date acquired): ", "42536", "06/15/2016", "04/25/36"),
                serial("Row 2, column D (Date sold or disposed): ", "42536", "06/15/2016", "04/25/36"), f2,
                serial("Row 3, column C (Date acquired): ", "41366", "04/02/2013", "04/13/66"),
                serial("Row 3, column D (Date sold or disposed): ", "42536", "06/15/2016", "04/25/36"), f3,
                c4, serial("Row 4, column D (Date sold or disposed): ", "42536", "06/15/2016", "04/25/36"),
                f4, serial("Row 5, column C (Date acquired): ", "42536", "06/15/2016", "04/25/36"),
                serial("Row 5, column D (Date sold or disposed): ", "42530", "06/09/2016", "04/25/30")})},
        // Gnumeric's MINUS SIGN (U+2212) reads as "-".
        {"b-dates.gnumeric-preserve.csv",
            Refusals({f2, NotADate("Row 3, column C (Date acquired): ", "2 Apr 2013"),
                NotADate("Row 3, column D (Date sold or disposed): ", "15.06.2016"),
                Negative("Row 3, column F (Cost or other basis): ", "(150.00)"), c4,
                Negative("Row 4, column F (Cost or other basis): ", "($150.00)"),
                NotADate("Row 5, column C (Date acquired): ", "6/15/16 12:00 AM")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import("1099-B", Export(c.file)), c.fate);
    }
}

// The cells the sheets above hold besides the refused ones, their columns imported alone.
TEST_F(CliImportCellsTest, SignsAndDatesWrittenAsTheSheetShowsThem)
{
    // With the two date columns and the cost column skipped, the remaining amounts are written as
    // the sheet showed them: "-1,234.56" keeps its thousands comma and "-150.00" keeps its cents.
    const std::string shown = Export("b-dates.gnumeric-preserve.csv",
        {"\"Date acquired\"", "\"Date sold or disposed\"", "\"Cost or other basis\""});
    EXPECT_EQ(Import("1099-B", shown, true),
        "Dana Dunn|123456789|-150|Ed Eller|223456789|-150.00|Fay Fox|323456789|-1,234.56|Gus "
        "Gray|423456789|150.00|");
    const std::string libre
        = Export("b-dates.libreoffice-shown.csv", {"Date acquired", "Cost or other basis"});
    // Only the date-sold column remains to be judged, so its single bad cell comes back bare, with
    // no count line.
    EXPECT_EQ(
        Import("1099-B", libre, true), NotADate("Row 3, column D (Date sold or disposed): ", "15.06.2016"));
    const std::string gnumeric
        = Export("b-dates.gnumeric.csv", {"\"Date acquired\"", "\"Cost or other basis\""});
    // The dates kept here are already MM/DD/YYYY and pass unchanged, while amounts appear without
    // formatting, as in "-1234.56".
    EXPECT_EQ(Import("1099-B", gnumeric, true),
        "Dana Dunn|123456789|06/15/2016|-150|Ed Eller|223456789|06/15/2016|-150|Fay "
        "Fox|323456789|06/15/2016|-1234.56|Gus Gray|423456789|06/09/2016|150|");
}

TEST_F(CliImportCellsTest, DayFirstColumns)
{
    // A single message carries no count line. The column is refused at its first cell that cannot
    // be month first: month 25 does not exist, so "25/12/2016" shows the column is day first.
    const std::string dayFirst
        = Refusals({"Row 2, column D (Date sold or disposed): \"25/12/2016\": the column's "
                    "dates are written day first (this one is day 25 of month 12), and "
                    "dates are read month first, so the column's other dates would be "
                    "read with day and month swapped."
            + kDateFix});
    // Raw and default Gnumeric exports already write the dates month first, so they are accepted
    // and written as they are.
    const std::string usOrder = "Hal Hart|523456789|06/09/2016|12/25/2016|100|Ida "
                                "Ives|623456789|02/01/2016|03/04/2016|200|";
    const Case cases[] = {
        {"b-dayfirst.libreoffice-shown.csv", dayFirst},
        {"b-dayfirst.gnumeric-preserve.csv", dayFirst},
        {"b-dayfirst.libreoffice-raw.csv", usOrder},
        {"b-dayfirst.gnumeric.csv", usOrder},
        {"b-dayfirst.gnumeric-raw.csv",
            Refusals({Serial("Row 2, column C (Date acquired): ", "42530", "06/09/2016", "04/25/30"),
                Serial("Row 2, column D (Date sold or disposed): ", "42729", "12/25/2016", "04/27/29"),
                Serial("Row 3, column C (Date acquired): ", "42401", "02/01/2016", "04/24/01"),
                Serial("Row 3, column D (Date sold or disposed): ", "42433", "03/04/2016", "04/24/33")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import("1099-B", Export(c.file)), c.fate);
    }
}

// Gnumeric's default and raw exports write a percentage as its fraction (0.175 for 17.50%):
// a cell that cannot be told from a number.
TEST_F(CliImportCellsTest, Percentages)
{
    // Exports that keep the shown value write the percentage as typed, "17.50" and "100.00", and
    // these are written unchanged.
    const std::string shown = "Jan Jones|723456789|1000|17.50|100.00|Kim King|823456789|2000|17.5|50.00|";
    // Gnumeric writes 17.50% as 0.175 and 100% as 1, and these are written as they are, since
    // nothing tells them apart from plain numbers.
    const std::string fraction = "Jan Jones|723456789|1000|0.175|1|Kim King|823456789|2000|17.5|0.5|";
    const Case cases[] = {
        {"r-percent.libreoffice-shown.csv", shown},
        {"r-percent.gnumeric-preserve.csv", shown},
        {"r-percent.libreoffice-raw.csv",
            "Jan Jones|723456789|1000|17.5|100|Kim King|823456789|2000|17.5|50|"},
        {"r-percent.gnumeric.csv", fraction},
        {"r-percent.gnumeric-raw.csv", fraction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import("1099-R", Export(c.file)), c.fate);
    }
}

TEST_F(CliImportCellsTest, LeadingZerosAndDecimalCommas)
{
    const std::string ssn = "number with all nine digits";
    const std::string zip = "ZIP code with all its digits";
    const std::string extension = "extension with all four digits";
    // Three row-2 messages are joined by hand with the same blank lines Refusals uses, so the
    // count line in each case below is written out with its number.
    const std::string lost
        = Short("Row 2, column B (Social security number): ", "12345678", "the number", ssn) + "\n\n"
        + Short("Row 2, column C (Zip code): ", "2134", "the ZIP code", zip) + "\n\n"
        + Short("Row 2, column D (Zip code extension): ", "1", "the ZIP code extension", extension);
    const std::string row3
        = Short("Row 3, column D (Zip code extension): ", "4", "the ZIP code extension", extension);
    const std::string e2 = DecimalComma("Row 2, column E (Wages): ", "600,00");
    const std::string e3 = DecimalComma("Row 3, column E (Wages): ", "1234,56");
    // Messages follow the sheet row by row, left to right: row 2's B, C, D and E come before row
    // 3's D and E. German-locale exports add decimal-comma refusals where they fall in that order.
    const Case cases[] = {
        {"w2-wages.libreoffice-shown.csv",
            "5 cells are refused; no extract was written.\n\n" + lost + "\n\n" + e2 + "\n\n" + row3},
        {"w2-wages.libreoffice-shown-de.csv",
            "5 cells are refused; no extract was written.\n\n" + lost + "\n\n" + e2 + "\n\n" + row3},
        {"w2-wages.libreoffice-raw.csv",
            "5 cells are refused; no extract was written.\n\n" + lost + "\n\n" + row3 + "\n\n" + e3},
        {"w2-wages.gnumeric.csv", "4 cells are refused; no extract was written.\n\n" + lost + "\n\n" + row3},
        {"w2-wages.gnumeric-raw.csv",
            "4 cells are refused; no extract was written.\n\n" + lost + "\n\n" + row3},
        {"w2-wages.gnumeric-preserve.csv",
            "4 cells are refused; no extract was written.\n\n" + lost + "\n\n" + row3},
        {"w2-wages.gnumeric-de.csv",
            "6 cells are refused; no extract was written.\n\n" + lost + "\n\n"
                + DecimalComma("Row 2, column F (Federal withheld): ", "1234,56") + "\n\n" + row3 + "\n\n"
                + e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import("W-2", Export(c.file)), c.fate);
    }
}

// misc-payees without its title row and its note column (J, no header): the header row is row 1.
std::string Scientific(std::string_view place, std::string_view cell, std::string_view fix)
{
    // The fix argument is spliced in before " and export it again.", so the column format text
    // completes that sentence.
    return std::string(place) + "\"" + std::string(cell)
        + "\": the spreadsheet wrote the number rounded, in scientific notation, because the column was too "
          "narrow or in Scientific format.\nFix: format the column as "
        + std::string(fix) + " and export it again.";
}

// The sheet as saved: a title row above the header, a note in a column with no header, a totals
// row; every export of it, in each program's settings.
TEST_F(CliImportCellsTest, PayeeSheets)
{
    const std::string tin = "number with all nine digits";
    const std::string zip = "ZIP code with all its digits";
    const std::string amount = "Number with 2 decimals";
    // The trailing comma lets Scientific's ending complete the sentence: "format the column as
    // Text, enter the number with all its digits, and export it again."
    const std::string text = "Text, enter the number with all its digits,";
    const std::string cents
        = "Row 3, column H (Nonemployee compensation): \"98765.4321\": the amount has more than two "
          "decimals; amounts are in dollars and cents.\nFix: round the amount to cents in the "
          "sheet, or format the column as Number with 2 decimals, and export it again.";
    // The header row is named as row 2 because the sheet's title row sits above it.
    const std::string note = "Row 3, column J: \"check address\": the column has no header.\nFix: name its "
                             "field in the header row (row 2), or skip the column with --ignore-unknown.";
    const std::string b3 = Short("Row 3, column B (Taxpayer id): ", "12345678", "the number", tin);
    const std::string c3 = Short("Row 3, column C (Zip code): ", "2134", "the ZIP code", zip);
    const std::string c4 = Short("Row 4, column C (Zip code): ", "41011004", "the ZIP code", zip);
    const std::string i3 = Negative("Row 3, column I (Federal income tax withheld): ", "-150");
    const std::string i4 = Negative("Row 4, column I (Federal income tax withheld): ", "-150");
    const std::string i5 = Negative("Row 5, column I (Federal income tax withheld): ", "-150");
    // Row 6 is refused for the word "Total" in its name cell, even though it has amounts.
    const std::string totals = "Row 6, column A (Name line 1): \"Total\": the row is a totals row, not a "
                               "payee.\nFix: remove the totals row and export it again.";
    // Shown exports keep "(150.00)", "($150.00)" and "1.23E+07" as text and refuse them each. Raw
    // exports write -150 in every row and the full number, so the raw list has i4 and i5 and no
    // Scientific message.
    const std::string shown = Refusals(
        {b3, c3, cents, i3, note, c4, Negative("Row 4, column I (Federal income tax withheld): ", "(150.00)"),
            Scientific("Row 5, column E (Rents): ", "1.23E+07", amount),
            Negative("Row 5, column I (Federal income tax withheld): ", "($150.00)"), totals});
    const std::string raw = Refusals({b3, c3, cents, i3, note, c4, i4, i5, totals});
    const Case cases[] = {
        {"misc-payees.libreoffice-shown.csv", shown},
        {"misc-payees.libreoffice-semicolon.csv", shown},
        {"misc-payees.libreoffice-raw.csv", raw},
        {"misc-payees.gnumeric.csv", raw},
        {"misc-payees.gnumeric-raw.csv", raw},
        {"misc-payees.gnumeric-preserve.csv",
            Refusals({Scientific("Row 3, column B (Taxpayer id): ", "1E+07", text), c3,
                Scientific("Row 3, column D (Account number): ", "1E+11", text),
                Scientific("Row 3, column E (Rents): ", "1E+07", amount), cents, i3, note,
                Scientific("Row 4, column B (Taxpayer id): ", "5E+08", text), c4,
                Scientific("Row 4, column D (Account number): ", "1E+12", text),
                Negative("Row 4, column I (Federal income tax withheld): ", "(150.00)"),
                Scientific("Row 5, column E (Rents): ", "1.23E+07", amount),
                Negative("Row 5, column I (Federal income tax withheld): ", "($150.00)"), totals})},
        {"misc-payees.gnumeric-de.csv",
            Refusals({b3, c3, DecimalComma("Row 3, column E (Rents): ", "12345678,9"),
                DecimalComma("Row 3, column F (Royalties): ", "12345678,9"), i3, note, c4,
                DecimalComma("Row 4, column G (Other income): ", "0,3"), i4,
                DecimalComma("Row 5, column H (Nonemployee compensation): ", "0,5"), i5, totals})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Import("1099-MISC", Export(c.file)), c.fate);
    }
}

// Three cells carry noise and are rounded: 6123.7799999999999998 gives 6123.78,
// 3.3000000000000000002 gives 3.30 and 12247.859999999999999 gives 12247.86. The plain 0.5 is kept
// as 0.5 and not counted.
TEST_F(CliImportCellsTest, NoiseIsRoundedToCentsAndCounted)
{
    const std::string csv = m_dir.File("noise.csv");
    test::WriteFileBytes(csv,
        "Name line 1,Taxpayer id,Other income,Nonemployee compensation\n"
        "Anna Able,012345678,6123.7799999999999998,3.3000000000000000002\n"
        "Bob Baker,521234567,12247.859999999999999,0.5\n");
    const std::string extract = m_dir.File("noise.txt");
    // With no -o, the extract takes the CSV's name with .txt, which is why the expected path is
    // noise.txt.
    EXPECT_EQ(Run({"import", "1099-MISC", csv}), kExitOk);
    EXPECT_EQ(m_out,
        "2 records written to " + extract
            + "\n3 amounts rounded to cents: the spreadsheet wrote floating-point noise after the cents.\n\n"
              "Next: tbdatamerge-cli verify "
            + extract + "\n");
    EXPECT_EQ(Records(test::ReadFileBytes(extract)),
        "Anna Able|012345678|6123.78|3.30|Bob Baker|521234567|12247.86|0.5|");

    test::WriteFileBytes(csv, "Name line 1,Other income\nAnna Able,6123.7799999999999998\n");
    // --force is needed because noise.txt exists from the run above; the counts come out singular,
    // as in "1 record" and "1 amount".
    EXPECT_EQ(Run({"import", "1099-MISC", csv, "--force"}), kExitOk);
    EXPECT_EQ(m_out,
        "1 record written to " + extract
            + "\n1 amount rounded to cents: the spreadsheet wrote floating-point noise after the cents.\n\n"
              "Next: tbdatamerge-cli verify "
            + extract + "\n");
}

TEST_F(CliImportCellsTest, RowsJudgedAsAWhole)
{
    const std::string withoutPayee
        = "\": the row has amounts but no name and no SSN or TIN: a totals row, not a "
          "payee.\nFix: remove the totals row and export it again.";
    const std::string word
        = "\": the row is a totals row, not a payee.\nFix: remove the totals row and export it again.";
    // A foreign-address indicator of X or yes keeps a four-digit or three-digit ZIP as written,
    // but N does not. A row with an amount and no name or taxpayer id is a totals row. With no
    // name or id column at all, rows are accepted; the fields are written in form order, so City
    // comes before Rents and row 3's empty City is an empty value. SUM, Totals: and "grand total:
    // " refuse a row, while Subtotal does not.
    const Case cases[] = {
        // A foreign address keeps its postal code as written.
        {"Name line 1,Zip code,Foreign address indicator,Rents\nAnna,2134,X,\nBob,501,yes,\n",
            "Anna|2134|X||Bob|501|yes||"},
        {"Name line 1,Zip code,Foreign address indicator,Rents\nAnna,2134,N,1\n",
            Short("Row 2, column B (Zip code): ", "2134", "the ZIP code", "ZIP code with all its digits")},
        {"Name line 1,Taxpayer id,Rents\nAnna,123456789,10\n,,10\n",
            "Row 3, column C (Rents): \"10" + withoutPayee},
        {"Rents,City\n10,Austin\n20,\n", "Austin|10||20|"},
        {"Name line 1,City,Rents\nAnna,Austin,10\nAnna,grand total: ,10\n",
            "Row 3, column B (City): \"grand total: " + word},
        {"Name line 1,Rents\nSUM,10\n", "Row 2, column A (Name line 1): \"SUM" + word},
        {"Name line 1,Rents\nTotals:,10\n", "Row 2, column A (Name line 1): \"Totals:" + word},
        {"Name line 1,Rents\nSubtotal,10\n", "Subtotal|10|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The same rows.csv is rewritten for each case; Import removes the previous extract.
        const std::string csv = m_dir.File("rows.csv");
        test::WriteFileBytes(csv, c.file);
        EXPECT_EQ(Import("1099-MISC", csv), c.fate);
    }
}

TEST_F(CliImportCellsTest, DateColumnsMixingDayFirstAndMonthFirst)
{
    const std::string csv = m_dir.File("dates.csv");
    test::WriteFileBytes(csv,
        "Name line 1,Taxpayer id,Date acquired\nA,123456789,25/12/2016\nB,223456789,"
        "12/25/2016\nC,323456789,31/01/2016\n");
    // One message covers the whole column: 25/12/2016 is reported because it cannot be month
    // first, and 12/25/2016 beside it cannot be day first, so the column is refused as mixed and
    // not as day first.
    EXPECT_EQ(Import("1099-B", csv),
        "Row 2, column C (Date acquired): \"25/12/2016\": the column holds dates written day first, like "
        "this one, "
        "beside dates written month first, so its dates cannot be read safely."
            + kDateFix);
}

} // namespace
} // namespace tbdm::cli
