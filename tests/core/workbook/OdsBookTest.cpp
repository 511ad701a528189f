/*
 * Tests the OpenDocument spreadsheet reader, fed either by OpenOdsParts with a callback that hands
 * out byte sources for content.xml and styles.xml, or by OpenOdsBook over a ZipArchive of a
 * fixture. Generated documents are assembled from kNamespaces, kAutomaticStyles, Table, Row and
 * Cell, and a sheet read through SheetRows::Next is flattened by Render into one line per row, so
 * each case's result is a single string. Every generated case is read with a 3-byte step and with
 * a 1 MiB step, so the result cannot depend on where a block ends. Faults arrive as WorkbookFault
 * exceptions that must name the part they came from.
 */
#include "core/workbook/OdsContent.h"

#include "core/extract/ExtractFile.h"
#include "core/workbook/Workbooks.h"
#include "core/workbook/ZipArchive.h"

#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tbdm {
namespace {

const std::string kNamespaces
    = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
      " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
      " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"";

// The automatic styles LibreOffice writes for hidden tables, an SSN, a ZIP, a percent and a
// number with decimals, and a cell style that takes its data style from its parent.
const std::string kAutomaticStyles = R"(<office:automatic-styles>
<style:style style:name="ta1" style:family="table"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>
<number:number-style style:name="N1"><number:number number:min-integer-digits="9"><number:embedded-text number:position="4">-</number:embedded-text><number:embedded-text number:position="6">-</number:embedded-text></number:number></number:number-style>
<number:number-style style:name="N2"><number:number number:decimal-places="0" number:min-integer-digits="5"/></number:number-style>
<number:percentage-style style:name="N3"><number:number number:decimal-places="1" number:min-integer-digits="1"/><number:text>%</number:text></number:percentage-style>
<number:number-style style:name="N4"><number:number number:decimal-places="2" number:min-integer-digits="5"/></number:number-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
<style:style style:name="ce4" style:family="table-cell" style:data-style-name="N4"/>
<style:style style:name="ce5" style:family="table-cell" style:parent-style-name="ce2"/>
<style:style style:name="ce6" style:family="table-cell" style:data-style-name="Z1"/>
</office:automatic-styles>)";

// Every generated document carries the same automatic styles, so any table may use ta1 or ta2 and
// any cell ce1 to ce6; the named expressions follow the last table.
std::string Content(const std::string& tables)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" + kNamespaces + ">"
        + kAutomaticStyles + "<office:body><office:spreadsheet>" + tables
        + "<table:named-expressions/></office:spreadsheet></office:body></office:document-content>";
}

// ta1 shows a table and ta2 hides it; an empty style name leaves the table visible, as sheet Three
// shows.
std::string Table(const std::string& name, const std::string& style, const std::string& rows)
{
    return "<table:table table:name=\"" + name + "\" table:style-name=\"" + style + "\">" + rows
        + "</table:table>";
}

// A ZIP+4 kept in styles.xml, as some books keep their data styles.
const std::string kStylesXml = "<office:document-styles" + kNamespaces
    + "><office:styles><number:number-style style:name=\"Z1\"><number:number "
      "number:min-integer-digits=\"9\"><number:embedded-text number:position=\"4\">-</"
      "number:embedded-text></number:number></number:number-style></office:styles>"
      "<office:master-styles/></office:document-styles>";

// The lambda captures content and step by value, so it owns its copy after this call returns; any
// part other than the two named gets nullptr. 1234 is the size that each sheet reader later
// reports from FileBytes.
std::unique_ptr<WorkbookBook> Book(const std::string& content, std::size_t step = 1 << 20)
{
    return OpenOdsParts(
        [content, step](std::string_view name) -> std::unique_ptr<ByteSource> {
            if (name == "content.xml")
                return std::make_unique<StringByteSource>(content, step);
            if (name == "styles.xml")
                return std::make_unique<StringByteSource>(kStylesXml, step);
            return nullptr;
        },
        1234);
}

// %.15g prints at most 15 significant digits, enough for every value here, and gives booleans as 1
// or 0; only number cells get their shape shown, % for a percent and the pattern in braces for
// digits.
std::string Render(const WorkbookCell& cell)
{
    char number[40];
    std::snprintf(number, sizeof number, "%.15g", cell.number);
    switch (cell.type) {
    case CellType::Empty:
        return "_";
    case CellType::Text:
        return "T:" + std::string(cell.text);
    case CellType::Boolean:
        return "B:" + std::string(number);
    case CellType::IsoDate:
        return "D:" + std::string(cell.text);
    case CellType::Error:
        return "E:" + std::string(cell.text);
    case CellType::NoCachedValue:
        return "F:" + std::string(cell.text);
    case CellType::Number:
        break;
    }
    std::string text = "N:" + std::string(number);
    if (cell.shape && cell.shape->kind == NumberShape::Kind::Percent)
        text += "%";
    if (cell.shape && cell.shape->kind == NumberShape::Kind::Digits)
        text += "{" + cell.shape->pattern + "}";
    return text;
}

// Each row with content as "number[h]: cell | cell", one a line.
std::string Render(SheetRows& rows)
{
    std::string text;
    // One row object is refilled by each Next; only rows that Next returns are written, so a sheet
    // without content renders as an empty string.
    WorkbookRow row;
    while (rows.Next(row)) {
        text += std::to_string(row.number) + (row.hidden ? "h" : "") + ":";
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            text += (i == 0 ? " " : " | ") + Render(row.cells[i]);
        text += "\n";
    }
    return text;
}

// attributes go into the opening tag as they stand, so a case can give any mix of value type,
// style, repeat and span.
std::string Cell(const std::string& attributes, const std::string& inside = "")
{
    return "<table:table-cell " + attributes + ">" + inside + "</table:table-cell>";
}

std::string Row(const std::string& cells, const std::string& attributes = "")
{
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// A one-letter string cell used as a marker whose position shows where repeats, hides and spans
// put it.
const std::string kTextX = Cell("office:value-type=\"string\"", "<text:p>x</text:p>");

// what names the case in a failure message; expected is the whole of Render's output for the
// sheet.
struct SheetCase {
    const char* what;
    std::string rows;
    std::string expected;
};

// Per case: a time cell comes out as its shown text, a currency cell as a plain number and an
// untyped cell as text; calcext's error type outranks office:value-type, and a formula with no
// value gives its formula text. The sixth cell takes ce2 from its column's default style, ce5
// reaches N2 through its parent and ce6 finds Z1 in styles.xml. In the repeats case, two empty
// rows and the collapsed row 3 put the header rows at 4 and 5, the filtered row is 6, and its
// 1048570 trailing empty rows end exactly at row 1048576 without producing a line.
TEST(OdsBook, GivesTheRowsOfASheetWithTypedCells)
{
    const std::vector<SheetCase> cases = {
        {"each value type",
            Row(Cell("office:value-type=\"string\"", "<text:p>Lea</text:p>")
                + Cell("office:value-type=\"float\" office:value=\"1234.56\"", "<text:p>1,234.56</text:p>")
                + Cell("office:value-type=\"percentage\" office:value=\"0.175\"")
                + Cell("office:value-type=\"date\" office:date-value=\"2024-01-31\"")
                + Cell("office:value-type=\"boolean\" office:boolean-value=\"true\"")
                + Cell("office:value-type=\"boolean\" office:boolean-value=\"false\"")
                + Cell(
                    "office:value-type=\"time\" office:time-value=\"PT13H\"", "<text:p>01:00:00 PM</text:p>")
                + Cell("office:value-type=\"currency\" office:currency=\"USD\" office:value=\"-3\"")
                + Cell("", "<text:p>no type</text:p>")),
            "1: T:Lea | N:1234.56 | N:0.175% | D:2024-01-31 | B:1 | B:0 | T:01:00:00 PM | N:-3 | "
            "T:no type\n"},
        {"errors and formulas without a value",
            Row(Cell("table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" "
                     "calcext:value-type=\"error\"",
                    "<text:p>#DIV/0!</text:p>")
                + Cell("table:formula=\"of:=X\" office:value-type=\"string\" office:string-value=\"\" "
                       "calcext:value-type=\"error\"",
                    "<text:p>Err:502</text:p>")
                + Cell("table:formula=\"of:=[.A1]*2\"")),
            "1: E:#DIV/0! | E:Err:502 | F:of:=[.A1]*2\n"},
        {"shapes from cell, parent, column and styles.xml data styles",
            "<table:table-columns><table:table-column table:number-columns-repeated=\"5\"/>"
            "<table:table-column table:default-cell-style-name=\"ce2\"/></table:table-columns>"
                + Row(Cell("table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"12\"")
                    + Cell("table:style-name=\"ce3\" office:value-type=\"float\" office:value=\"0.5\"")
                    + Cell("table:style-name=\"ce4\" office:value-type=\"float\" office:value=\"1\"")
                    + Cell("table:style-name=\"ce5\" office:value-type=\"float\" office:value=\"2\"")
                    + Cell("table:style-name=\"ce6\" office:value-type=\"float\" office:value=\"3\"")
                    + Cell("office:value-type=\"float\" office:value=\"501\"")),
            "1: N:12{000-00-0000} | N:0.5% | N:1 | N:2{00000} | N:3{00000-0000} | N:501{00000}\n"},
        {"paragraphs, spaces, tabs, spans and links; comments left out",
            Row(Cell("office:value-type=\"string\"",
                "<office:annotation><text:p>a note</text:p></office:annotation>"
                "<text:p>a<text:s/>b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e</text:p>"
                "<text:p><text:span text:style-name=\"T1\">f</text:span><text:a>&amp;g</text:a>"
                "</text:p>")),
            "1: T:a b   c\td\ne\nf&g\n"},
        {"repeats, groups, hidden and filtered rows, a million empty rows at the end",
            Row(Cell(""), "table:number-rows-repeated=\"2\"") + Row(kTextX, "table:visibility=\"collapse\"")
                + "<table:table-header-rows>"
                + Row(Cell("table:number-columns-repeated=\"2\" office:value-type=\"float\" "
                           "office:value=\"7\"")
                        + Cell("table:number-columns-repeated=\"2\"") + kTextX
                        + Cell("table:number-columns-repeated=\"16000\""),
                    "table:number-rows-repeated=\"2\"")
                + "</table:table-header-rows><table:table-row-group><table:table-rows>"
                + Row(Cell("") + kTextX, "table:visibility=\"filter\"")
                + "</table:table-rows></table:table-row-group>"
                + Row(
                    Cell("table:number-columns-repeated=\"1024\""), "table:number-rows-repeated=\"1048570\""),
            "3h: T:x\n4: N:7 | N:7 | _ | _ | T:x\n5: N:7 | N:7 | _ | _ | T:x\n6h: _ | T:x\n"},
        {"a merged range's covered cells are empty",
            Row(Cell("table:number-columns-spanned=\"2\" office:value-type=\"string\"", "<text:p>m</text:p>")
                + "<table:covered-table-cell office:value-type=\"string\"><text:p>under</text:p>"
                  "</table:covered-table-cell>"
                + kTextX),
            "1: T:m | _ | T:x\n"},
    };
    for (const SheetCase& c : cases) {
        // The 3-byte step splits every tag and attribute across reads, while 1 << 20 reads each
        // document in one block.
        for (const std::size_t step : {std::size_t{3}, std::size_t{1} << 20}) {
            const auto book = Book(Content(Table("S", "ta1", c.rows)), step);
            const auto rows = book->OpenSheet(0);
            EXPECT_EQ(Render(*rows), c.expected) << c.what;
            // FileBytes gives back the 1234 passed to OpenOdsParts rather than a size of
            // content.xml, and some progress must be counted once the sheet is read.
            EXPECT_EQ(rows->FileBytes(), 1234U);
            EXPECT_GT(rows->FileBytesRead(), 0U);
        }
    }
}

// FirstVisibleSheet is asked before and after Sheets to show that listing the sheets does not
// change it. Sheet Three's first row is empty, so its marker is row 2; sheet Two has no rows and
// renders empty. A book whose only table is hidden has no visible sheet.
TEST(OdsBook, ListsSheetsWithHiddenOnesAndOpensAnyOfThem)
{
    const auto book = Book(Content(Table("One", "ta2", Row(kTextX)) + Table("Two", "ta1", "")
        + Table("Three", "", Row("", "") + Row(kTextX))));
    EXPECT_EQ(book->FirstVisibleSheet(), 1U);
    const std::vector<SheetEntry>& sheets = book->Sheets();
    ASSERT_EQ(sheets.size(), 3U);
    EXPECT_EQ(sheets[0].name, "One");
    EXPECT_TRUE(sheets[0].hidden);
    EXPECT_EQ(sheets[1].name, "Two");
    EXPECT_FALSE(sheets[1].hidden);
    EXPECT_FALSE(sheets[2].hidden);
    EXPECT_EQ(book->FirstVisibleSheet(), 1U);
    EXPECT_FALSE(book->Uses1904Dates());
    EXPECT_EQ(Render(*book->OpenSheet(2)), "2: T:x\n");
    EXPECT_EQ(Render(*book->OpenSheet(1)), "");

    EXPECT_EQ(Book(Content(Table("One", "ta2", "")))->FirstVisibleSheet(), std::nullopt);
}

// The mismatched <a></b> after the visible table is only reached when every sheet is listed, so
// FirstVisibleSheet must stop reading once it finds one, while Sheets must throw for content.xml.
TEST(OdsBook, FindsTheFirstVisibleSheetWithoutReadingPastIt)
{
    // What follows the first visible table is broken; only a listing of every sheet sees it.
    const auto book = Book(Content(Table("Hidden", "ta2", "") + Table("Shown", "ta1", "") + "<a></b>"));
    EXPECT_EQ(book->FirstVisibleSheet(), 1U);
    try {
        book->Sheets();
        ADD_FAILURE() << "the broken content was read";
    } catch (const WorkbookFault& fault) {
        EXPECT_EQ(fault.Part(), "content.xml");
    }
}

// phrase must appear somewhere in the fault's message.
struct FaultCase {
    std::string rows;
    std::string phrase;
};

// 16384 repeated empty columns put the marker in column 16385, and 1048576 repeated empty rows put
// it in row 1048577; 20 columns of values repeated over 1000000 rows make 20000000 cells, past
// 16777216, and a space repeated 20000000 times passes 16 MiB. Opening sheet 1 of a book with one
// sheet must throw too.
TEST(OdsBook, RefusesASheetThatDoesNotHoldTogetherNamingContentXml)
{
    const std::vector<FaultCase> cases = {
        {Row(Cell("office:value-type=\"float\" office:value=\"12abc\"")), "is not a number"},
        {Row(Cell("office:value-type=\"float\"")), "is not a number"},
        {Row(Cell("table:number-columns-repeated=\"16384\"") + kTextX), "past column 16384"},
        {Row(Cell(""), "table:number-rows-repeated=\"1048576\"") + Row(kTextX), "past row 1048576"},
        {Row(kTextX, "table:number-rows-repeated=\"99999999999\""), "past row 1048576"},
        {Row(kTextX, "table:number-rows-repeated=\"many\""), "not a whole number above 0"},
        {Row(Cell("table:number-columns-repeated=\"20\" office:value-type=\"float\" "
                  "office:value=\"1\""),
             "table:number-rows-repeated=\"1000000\""),
            "more than 16777216 cells"},
        {Row(Cell("office:value-type=\"string\"", "<text:p><text:s text:c=\"20000000\"/></text:p>")),
            "more than 16 MiB of text"},
        {"<table:table-row></table:table>", "does not match the open element"},
    };
    for (const FaultCase& c : cases) {
        try {
            Render(*Book(Content(Table("S", "", c.rows)))->OpenSheet(0));
            ADD_FAILURE() << c.rows << " was read";
        } catch (const WorkbookFault& fault) {
            EXPECT_EQ(fault.Part(), "content.xml");
            EXPECT_NE(std::string(fault.what()).find(c.phrase), std::string::npos)
                << c.rows << ": " << fault.what();
        }
    }
    EXPECT_THROW(Book(Content(Table("S", "", "")))->OpenSheet(1), WorkbookFault);
}

// Reads the whole fixture as bytes; TBDM_FIXTURES_DIR is a macro that holds the fixtures
// directory.
std::string FixtureText(const std::string& name)
{
    std::ifstream file(std::string(TBDM_FIXTURES_DIR) + "/spreadsheets/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The source sheets of the fixtures, flat OpenDocument as LibreOffice reads them: every style
// and sheet in one office:document, a read through content.xml's path.
TEST(OdsBook, ReadsTheFlatFixtureBooks)
{
    const auto sheets = Book(FixtureText("book-sheets.fods"));
    ASSERT_EQ(sheets->Sheets().size(), 3U);
    EXPECT_EQ(sheets->Sheets()[1].name, "Notes");
    EXPECT_TRUE(sheets->Sheets()[1].hidden);
    EXPECT_EQ(sheets->FirstVisibleSheet(), 0U);
    EXPECT_EQ(Render(*sheets->OpenSheet(1)), "1: T:Internal notes\n2: T:not payee data\n");

    // Only the second row is checked, with find, so the rest of the sheet may hold anything.
    const std::string percent = Render(*Book(FixtureText("r-percent.fods"))->OpenSheet(0));
    EXPECT_NE(percent.find("2: T:Jan Jones | T:723456789 | N:1000 | N:0.175% | N:1%\n"), std::string::npos)
        << percent;
}

// The same book as LibreOffice and Gnumeric save it, read from the archive: both give the same
// sheets and rows, and the progress runs to content.xml's compressed size.
TEST(OdsBook, ReadsTheBooksOfBothProgramsFromTheirArchives)
{
    for (const char* program : {"libreoffice", "gnumeric"}) {
        SCOPED_TRACE(program);
        // The file must outlive the archive and the book, which read through its handle.
        const ExtractFile file(
            std::string(TBDM_FIXTURES_DIR) + "/spreadsheets/book-sheets." + program + ".ods");
        const ZipArchive archive(file.Handle(), file.Size());
        const auto book = OpenOdsBook(archive);
        const std::vector<SheetEntry>& sheets = book->Sheets();
        ASSERT_EQ(sheets.size(), 3U);
        EXPECT_EQ(sheets[0].name + sheets[1].name + sheets[2].name, "PayeesNotesSales");
        EXPECT_TRUE(sheets[1].hidden);
        EXPECT_FALSE(sheets[2].hidden);
        const auto rows = book->OpenSheet(2);
        EXPECT_EQ(rows->FileBytes(), archive.Find("content.xml")->compressedSize);
        const std::string sales = Render(*rows);
        EXPECT_NE(sales.find("2: T:Dana Dunn | T:123456789 | D:2016-06-15 | D:2016-06-15 | N:-150 | "
                             "N:-150\n"),
            std::string::npos)
            << sales;
        EXPECT_EQ(rows->FileBytesRead(), rows->FileBytes());
        EXPECT_NE(Render(*book->OpenSheet(0))
                      .find("3: T:Bob Baker | N:521234567 | N:41011004 | N:987654321098 | N:1500"),
            std::string::npos);
    }
}

} // namespace
} // namespace tbdm
