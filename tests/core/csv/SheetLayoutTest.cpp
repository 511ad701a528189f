/*
 * Checks how a sheet's layout is read before import: which row holds the headers, how columns
 * without a header are refused or skipped, and which field labels are offered as close to a
 * header. HeaderRowSearchTest writes bytes to a temporary file, reads them through a CsvReader and
 * flattens the found HeaderRow, or the UserError text, into one string, so each case compares a
 * single value. The UnnamedColumns test feeds rows one at a time, closing each with EndRow, and
 * then either reads the skipped notes or throws the collected refusals. The fields come from the
 * 1099-MISC entry of the catalogue.
 */
#include "core/csv/ClosestLabels.h"
#include "core/csv/HeaderRowSearch.h"
#include "core/csv/UnnamedColumns.h"

#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tbdm {
namespace {

// Dereferences the catalogue lookup directly, so every test here relies on 1099-MISC being a known
// extract name.
std::vector<Field> Misc()
{
    return LoadFields(static_cast<std::uint8_t>(*FindFormByExtractName("1099-MISC")));
}

// Deleter that lets unique_ptr close the temporary FILE when Find returns or throws, so no handle
// outlives a case.
struct Closer {
    void operator()(std::FILE* file) const
    {
        std::fclose(file);
    }
};

class HeaderRowSearchTest : public ::testing::Test {
protected:
    // The header row's number, the rows above it and its headers joined by "|".
    std::string Find(std::string_view bytes, std::optional<std::uint64_t> wanted = std::nullopt)
    {
        std::unique_ptr<std::FILE, Closer> file(std::tmpfile());
        std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        // Rewinds so the reader starts at the first byte just written rather than at the end of
        // the file.
        std::rewind(file.get());
        CsvReader reader(file.get(), {}, " @X");
        try {
            // The "data.csv" name given here is what refusals quote after "CSV = ", as the failing
            // cases show.
            const HeaderRow header = FindHeaderRow(reader, {&m_fields, &m_map, wanted, "data.csv"});
            std::string text
                = std::to_string(header.number) + " above " + std::to_string(header.rowsAbove) + ":";
            for (const std::string& cell : header.headers)
                text += cell + "|";
            return text;
        } catch (const UserError& error) {
            // A failure becomes its message, so a case can expect either outcome through the same
            // string.
            return error.what();
        }
    }

    std::vector<Field> m_fields = Misc();
    std::vector<HeaderMapEntry> m_map{{"Payee", "Name line 1", 1}};
};

TEST_F(HeaderRowSearchTest, TheFirstRowThatNamesAFieldIsTheHeaderRow)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string found;
    };
    // In the title case rows 2 and 3 are empty, so only rows 1 and 4 count as above: "5 above 2".
    // The header "rents" names Rents despite its case, and the trailing empty cell stays as an
    // empty header.
    const Case cases[] = {
        {"the first row", "Rents,Notes\n1,a\n", "1 above 0:Rents|Notes|"},
        {"under a title, a date and blank rows", "Payees 2016,,\n\n,,\nAs of 12/31,,\nNotes,rents,\nx,1,\n",
            "5 above 2:Notes|rents||"},
        {"by index", "Title\n#18\n", "2 above 1:#18|"},
        {"by the map", "Title\nPayee,Notes\n", "2 above 1:Payee|Notes|"},
        {"a UTF-8 title the code page lacks", "\xE6\x9D\xB1,\nRents,City\n", "2 above 1:Rents|City|"},
        {"no row names one: the first with content", "\n\nPayer nme,x\nRnts,y\n", "3 above 0:Payer nme|x|"},
        {"no row with content", "\n,,\n", "The CSV file holds no header row.\r\n\r\nCSV = data.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.bytes), c.found);
    }
    std::string late;
    // Fills all kHeaderSearchRows rows the search looks at with titles, so "Rents" lands one row
    // past its reach and the first row with content is taken instead.
    for (std::uint64_t i = 0; i < kHeaderSearchRows; ++i)
        late += "title " + std::to_string(i) + "\n";
    EXPECT_EQ(Find(late + "Rents\n"), "1 above 0:title 0|") << "the search gives up";
    // Naming the row lifts that limit: "Rents" is row kHeaderSearchRows + 2 here, which the
    // expected 102 reflects, with 101 title rows above it.
    EXPECT_EQ(Find("title\n" + late + "Rents\n", kHeaderSearchRows + 2), "102 above 101:Rents|");
}

TEST_F(HeaderRowSearchTest, TheRowNamedIsTheHeaderRow)
{
    // A named row is taken as it stands even when an earlier row would name a field, and blank
    // rows between it and the top are not counted above it.
    EXPECT_EQ(Find("Rents\nCity\n\nx\n", 2), "2 above 1:City|");
    EXPECT_EQ(Find("Title\n\nNotes,x\n", 3), "3 above 1:Notes|x|");
    const std::string notFound
        = "Row 3, given as the header row, is blank or past the end of the CSV file.\r\n\r\nCSV = data.csv";
    // Row 3 is blank in one file and missing in the other; both give the same message.
    EXPECT_EQ(Find("Rents\n1\n\n4\n", 3), notFound);
    EXPECT_EQ(Find("Rents\n1\n", 3), notFound);
    // A leading sep= line is not accepted as row 1's headers either.
    EXPECT_EQ(Find("sep=,\nRents\n", 1),
        "Row 1, given as the header row, is blank or past the end of the CSV file.\r\n\r\nCSV = data.csv");
}

// A column with no header is nothing while it is empty; its first cell with data is refused,
// once, or the column skipped with the unknown ones.
TEST(UnnamedColumns, RefusedAtTheFirstCellWithDataOrSkipped)
{
    // Columns B to D are the unnamed ones; only C and B ever hold data, and C's first cell is
    // whitespace only, so it counts as empty.
    const std::vector<std::vector<std::string_view>> rows
        = {{"1", "", " ", ""}, {"2", "", "note", ""}, {"3", "x", "again", ""}};
    for (UnknownColumns unknown : {UnknownColumns::Refuse, UnknownColumns::Skip}) {
        // The second argument is the header row quoted in the fix text ("row 2"); the rows checked
        // are numbered from 3.
        UnnamedColumns unnamed({1, 2, 3}, 2, unknown);
        ImportProblems problems;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            unnamed.Check({3 + i, rows[i]}, CsvEncoding::Utf8, problems);
            problems.EndRow();
        }
        if (unknown == UnknownColumns::Skip) {
            EXPECT_EQ(problems.Count(), 0u);
            // Column D, empty in every row, gets no note, so a note appears only for a column that
            // holds data.
            EXPECT_EQ(unnamed.SkippedNotes(),
                (std::vector<std::string>{
                    "Column B skipped: it has no header.", "Column C skipped: it has no header."}));
            continue;
        }
        // Two refusals, not three: C is refused at row 4 only, and its "again" at row 5 adds
        // nothing.
        EXPECT_EQ(problems.Count(), 2u);
        try {
            // The argument ends the thrown message, as the trailing " @X" in the expected text
            // shows.
            problems.ThrowIfAny(" @X");
            ADD_FAILURE() << "no refusal";
        } catch (const UserError& error) {
            EXPECT_STREQ(error.what(),
                "2 cells are refused; no extract was written.\r\n\r\n"
                "Row 4, column C: \"note\": the column has no header.\r\n"
                "Fix: name its field in the header row (row 2), or skip the column with "
                "--ignore-unknown.\r\n\r\n"
                "Row 5, column B: \"x\": the column has no header.\r\n"
                "Fix: name its field in the header row (row 2), or skip the column with --ignore-unknown. "
                "@X");
        }
    }
}

TEST(ClosestLabels, OnlyLabelsThatAreClose)
{
    const auto fields = Misc();
    struct Case {
        const char* text;
        std::vector<std::string> labels;
    };
    // Near misses such as "Payer nme" still get no label, while one header can be close to several
    // labels, which must come back in the order shown.
    const Case cases[] = {
        {"Internal notes", {}},
        {"Payer nme", {}},
        {"Fees", {}},
        {"To do", {}},
        {"Rnets", {"Rents"}},
        {"Zipcode", {"Zip code"}},
        {"Nonemployee compensaton", {"Nonemployee compensation"}},
        {"Fed tax withheld", {"Federal income tax withheld", "State 1 tax withheld", "State 2 tax withheld"}},
        {"Mail", {"E-Mail address"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClosestLabels(c.text, fields), c.labels);
    }
}

} // namespace
} // namespace tbdm
