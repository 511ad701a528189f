/*
 * Tests the xlsx reader through OpenXlsxBook, fed either by TextParts, a map of part names to
 * texts, or by a ZipArchive over fixture workbooks. BookParts builds a three-sheet book with its
 * workbook, relationships, styles and shared strings, where only the first sheet's rows change
 * between tests. Rows opens a sheet, reads it with WorkbookRow and writes each cell through
 * AppendCellValue as a Text field, so typing, styles and date systems are checked as the import
 * writes them. A reader may throw SheetReadAgain once it has learned the sheet's merged ranges,
 * and Rows then reads the sheet a second time. Faults are WorkbookFault exceptions that name the
 * part at fault.
 */
#include "core/workbook/CellValueText.h"
#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/Workbooks.h"
#include "core/workbook/XlsxParts.h"
#include "core/workbook/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tbdm {
namespace {

// The spreadsheet namespace as default plus the r prefix that sheet elements use for their
// relationship ids.
constexpr const char* kMain
    = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
// Relationship types are this prefix followed by a short name such as worksheet or styles.
constexpr const char* kRelationshipType
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A book's parts held as texts, read in blocks of 7 bytes so that no element depends on where a
// block ends.
class TextParts final : public BookParts {
public:
    // Parts are held by name; a missing part is only noticed through Has, since at() throws
    // std::out_of_range for an unknown name.
    explicit TextParts(std::map<std::string, std::string> parts)
        : m_parts(std::move(parts))
    {
    }
    bool Has(std::string_view name) const override
    {
        return m_parts.count(std::string(name)) != 0;
    }
    // The size argument is ignored, so no limit applies to parts read whole here.
    std::string ReadAll(std::string_view name, std::uint64_t) const override
    {
        return m_parts.at(std::string(name));
    }
    // A 7-byte block splits most tags and attribute values, so a reader that relied on an element
    // fitting in one read would fail these tests.
    std::unique_ptr<ByteSource> Open(std::string_view name) const override
    {
        return std::make_unique<StringByteSource>(m_parts.at(std::string(name)), 7);
    }
    // The length of the text, which RowsOnce compares with the bytes read to show the whole part
    // was consumed.
    std::uint64_t FileBytes(std::string_view name) const override
    {
        return m_parts.at(std::string(name)).size();
    }

private:
    std::map<std::string, std::string> m_parts;
};

std::string Relationship(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipType + type + "\" Target=\"" + target
        + "\"/>";
}

// Every sheet gets the same dimension and a merge of B20:C21 after its sheetData, so each sheet
// holds a merged range listed after its rows.
std::string Sheet(const std::string& rows)
{
    return std::string("<?xml version=\"1.0\"?><worksheet ") + kMain
        + "><dimension ref=\"A1:C9\"/><sheetData>" + rows
        + "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B20:C21\"/></mergeCells></worksheet>";
}

// A book of the sheets Payees (visible), Notes (hidden) and Old (very hidden), with styles: xf 0
// General, 1 a percent, 2 a date, 3 an SSN's digits, 4 a built-in date.
std::map<std::string, std::string> BookParts(const std::string& payees, const std::string& workbookPr = "")
{
    return {
        {"xl/workbook.xml",
            std::string("<workbook ") + kMain + ">" + workbookPr
                + "<sheets><sheet name=\"Payees\" sheetId=\"1\" r:id=\"rId2\"/>"
                  "<sheet name=\"Notes\" sheetId=\"2\" state=\"hidden\" r:id=\"rId3\"/>"
                  "<sheet name=\"Old\" sheetId=\"3\" state=\"veryHidden\" "
                  "r:id=\"rId5\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                + Relationship("rId1", "styles", "styles.xml")
                + Relationship("rId2", "worksheet", "worksheets/sheet1.xml")
                + Relationship("rId3", "worksheet", "/xl/worksheets/sheet2.xml")
                + Relationship("rId4", "sharedStrings", "sharedStrings.xml")
                + Relationship("rId5", "worksheet", "worksheets/../worksheets/sheet3.xml")
                + "</Relationships>"},
        {"xl/styles.xml",
            std::string("<styleSheet ") + kMain
                + "><numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"0.00%\"/>"
                  "<numFmt numFmtId=\"165\" formatCode=\"[$-409]mm/dd/yyyy\"/>"
                  "<numFmt numFmtId=\"166\" formatCode=\"000\\-00\\-0000\"/></numFmts>"
                  "<cellStyleXfs count=\"1\"><xf numFmtId=\"165\"/></cellStyleXfs>"
                  "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"><alignment/></xf>"
                  "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"14\"/></cellXfs>"
                  "<dxfs><dxf><numFmt numFmtId=\"164\" formatCode=\"General\"/></dxf></dxfs></styleSheet>"},
        {"xl/sharedStrings.xml",
            std::string("<sst ") + kMain
                + " count=\"4\" uniqueCount=\"4\"><si><t xml:space=\"preserve\">Anna Able</t></si>"
                  "<si><r><rPr><b/></rPr><t>Bob </t></r><r><t>Baker</t></r>"
                  "<rPh sb=\"0\" eb=\"3\"><t>BOBU</t></rPh><phoneticPr fontId=\"1\"/></si>"
                  "<si><t/></si><si><t>Carla D&#237;az</t></si></sst>"},
        {"xl/worksheets/sheet1.xml", Sheet(payees)},
        {"xl/worksheets/sheet2.xml",
            Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>note</t></is></c></row>")},
        {"xl/worksheets/sheet3.xml", Sheet("")},
    };
}

// A new book over a fresh copy of the parts, so each test reads from the start.
std::unique_ptr<WorkbookBook> Book(const std::string& payees, const std::string& workbookPr = "")
{
    return OpenXlsxBook(std::make_unique<TextParts>(BookParts(payees, workbookPr)));
}

// Each row as "number[h]: cell|cell|..." with each cell as the import writes it for a text field,
// "<refused>" for a refusal, empty for an empty cell.
std::vector<std::string> RowsOnce(WorkbookBook& book, std::size_t sheet)
{
    std::vector<std::string> rows;
    const auto reader = book.OpenSheet(sheet);
    WorkbookRow row;
    while (reader->Next(row)) {
        std::string text = std::to_string(row.number) + (row.hidden ? "h:" : ":");
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                text += '|';
            if (AppendCellValue(row.cells[i], CellKind::Text, book.Uses1904Dates(), text))
                text += "<refused>";
        }
        rows.push_back(text);
    }
    EXPECT_EQ(reader->FileBytesRead(), reader->FileBytes());
    return rows;
}

// A sheet with merged ranges is read again once it told them, as the import does.
std::vector<std::string> Rows(WorkbookBook& book, std::size_t sheet = 0)
{
    try {
        return RowsOnce(book, sheet);
    } catch (const SheetReadAgain&) {
        return RowsOnce(book, sheet);
    }
}

// A veryHidden sheet counts as hidden like a hidden one, and the reader opened for a sheet carries
// its name.
TEST(XlsxBook, SheetsInTheBooksOrderWithTheirHiddenState)
{
    const auto book = Book("");
    ASSERT_EQ(book->Sheets().size(), 3u);
    EXPECT_EQ(book->Sheets()[0].name, "Payees");
    EXPECT_FALSE(book->Sheets()[0].hidden);
    EXPECT_TRUE(book->Sheets()[1].hidden);
    EXPECT_TRUE(book->Sheets()[2].hidden);
    EXPECT_EQ(book->FirstVisibleSheet(), 0u);
    EXPECT_FALSE(book->Uses1904Dates());
    EXPECT_EQ(book->OpenSheet(1)->Name(), "Notes");
    // Targets from the archive's root and with ".." reach their parts.
    EXPECT_EQ(Rows(*book, 1), std::vector<std::string>{"1:note"});
    EXPECT_TRUE(Rows(*book, 2).empty());
}

// Cells land by their references, so G3 written before E3 still comes last. Row 3 refuses C3, a
// formula with no value, E3, an error, and G3, whose value is empty; F3's ISO date shows as
// 01/31/2024. In row 4, xf 2 makes 45292 a date, xf 3 pads the SSN, xf 4's built-in 14 makes 61
// 03/01/1900, and 1.5E-3 is written as 0.0015.
TEST(XlsxBook, CellsOfEveryTypeAsTheSheetShowsThem)
{
    const auto book
        = Book("<row r=\"2\" spans=\"1:3\">"
               "<c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c><c r=\"C2\" "
               "t=\"s\"><v>3</v></c></row>"
               "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
               "<c r=\"B3\" t=\"str\"><f>A3&amp;\"!\"</f><v>inline!</v></c>"
               "<c r=\"C3\"><f>SUM(A1:A2)</f></c><c r=\"D3\" t=\"b\"><v>1</v></c>"
               "<c r=\"G3\"><f>1+1</f><v></v></c><c r=\"E3\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"F3\" "
               "t=\"d\"><v>2024-01-31T00:00:00</v></c></row>"
               "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>0.175</v></c><c r=\"B4\" s=\"2\" t=\"n\"><v>45292</v></c>"
               "<c r=\"C4\" s=\"3\"><v>12345678</v></c><c r=\"D4\" s=\"4\"><v>61</v></c>"
               "<c r=\"E4\"><v>-1234.5</v></c><c r=\"F4\"><v>1.5E-3</v></c></row>");
    EXPECT_EQ(Rows(*book),
        (std::vector<std::string>{
            "2:Anna Able|Bob Baker|Carla D\xC3\xAD"
            "az", // phonetic runs are not text
            "3:inline|inline!|<refused>|TRUE|<refused>|01/31/2024|<refused>", // G3: openpyxl's formula with
                                                                              // an empty value
            "4:17.5|01/01/2024|012-34-5678|03/01/1900|-1234.5|0.0015",
        }));
}

// A row without r follows the one before, so the first is 1 and the one after 5 is 6; a cell
// without r follows the last cell, so D1 holds 4 after C1. XFD is column 16384, so row 9 holds
// 16383 separators and the single digit 9. Row 8's cells hold nothing, so the row is left out; C20
// lies under the merge and comes out empty.
TEST(XlsxBook, RowsAndColumnsWithoutTheirNumbersFollowTheOnesBefore)
{
    const auto book
        = Book("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c r=\"C1\"><v>3</v></c><c><v>4</v></c></row>"
               "<row r=\"5\" hidden=\"1\"><c r=\"B5\"><v>5</v></c></row>"
               "<row><c><v>6</v></c></row>"
               "<row r=\"8\" hidden=\"true\"><c r=\"A8\" s=\"1\"/><c r=\"B8\" t=\"s\"><v>2</v></c></row>"
               "<row r=\"9\"><c r=\"XFD9\"><v>9</v></c></row>"
               // B20:C21 is merged: LibreOffice keeps what its other cells held.
               "<row r=\"20\"><c r=\"A20\"><v>1</v></c><c r=\"B20\"><v>2</v></c><c r=\"C20\"><v>3</v></c>"
               "<c r=\"D20\"><v>4</v></c></row><row r=\"21\"><c r=\"B21\"><v>5</v></c><c "
               "r=\"C21\"><v>6</v></c></row>");
    const auto rows = Rows(*book);
    ASSERT_EQ(rows.size(), 5u); // row 8 holds only empty cells, row 21 only cells under the merge
    EXPECT_EQ(rows[0], "1:a||3|4");
    EXPECT_EQ(rows[1], "5h:|5");
    EXPECT_EQ(rows[2], "6:6");
    EXPECT_EQ(rows[3].size(), std::string("9:").size() + 16383 + 1);
    EXPECT_EQ(rows[4], "20:1|2||4");
}

// In the 1904 system serial 0 is its first day, and 43830.5 loses its half day to give 01/01/2024.
TEST(XlsxBook, SerialDaysOfThe1904System)
{
    const auto book
        = Book("<row r=\"1\"><c r=\"A1\" s=\"2\"><v>0</v></c><c r=\"B1\" s=\"2\"><v>43830.5</v></c></row>",
            "<workbookPr date1904=\"true\"/>");
    EXPECT_TRUE(book->Uses1904Dates());
    EXPECT_EQ(Rows(*book), std::vector<std::string>{"1:01/01/1904|01/01/2024"});
}

// Neither part is required: inline strings need no shared strings, and style 0 is read as General
// without a styles part.
TEST(XlsxBook, ABookWithoutSharedStringsOrStyles)
{
    auto parts = BookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Anna</t></is></c><c r=\"B1\" "
                           "s=\"0\"><v>7</v></c></row>");
    parts.erase("xl/sharedStrings.xml");
    parts.erase("xl/styles.xml");
    const auto book = OpenXlsxBook(std::make_unique<TextParts>(parts));
    EXPECT_EQ(Rows(*book), std::vector<std::string>{"1:Anna|7"});
}

// An empty phrase is found in any message, so the last call in FaultsNameTheirPart only asks that
// the sheet part be blamed.
void ExpectFault(
    const std::map<std::string, std::string>& parts, const std::string& part, const std::string& phrase)
{
    SCOPED_TRACE(phrase);
    try {
        const auto book = OpenXlsxBook(std::make_unique<TextParts>(parts));
        Rows(*book);
        ADD_FAILURE() << "no fault";
    } catch (const WorkbookFault& fault) {
        EXPECT_EQ(fault.Part(), part);
        EXPECT_NE(std::string(fault.what()).find(phrase), std::string::npos) << fault.what();
    }
}

// Shared string 4 and style 5 each fall just past the four strings and five xfs, whose indexes
// start at 0. A cell without a reference after XFD1 would fall in column XFE.
TEST(XlsxBook, FaultsNameTheirPart)
{
    const std::string sheet = "xl/worksheets/sheet1.xml";
    ExpectFault(BookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>4</v></c></row>"), sheet,
        "shared string 4, and the workbook holds 4");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), sheet,
        "XFE1 lies past the last column, XFD");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"), sheet,
        "past the last column");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"A1\"><v>12abc</v></c></row>"), sheet,
        "A1 holds \"12abc\" for a number");
    ExpectFault(BookParts("<row r=\"2\"><c r=\"B2\"><v>inf</v></c></row>"), sheet, "B2 holds \"inf\"");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"A1\" s=\"5\"><v>1</v></c></row>"), sheet,
        "style 5, and the styles define 5");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>yes</v></c></row>"), sheet, "for a boolean");
    ExpectFault(BookParts("<row r=\"0\"><c><v>1</v></c></row>"), sheet, "a row is numbered \"0\"");
    ExpectFault(BookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), sheet, "");

    // A sheet naming a relationship id that is absent is blamed on the relationships part, and a
    // book without workbook.xml on workbook.xml itself.
    auto parts = BookParts("");
    parts["xl/workbook.xml"] = std::string("<workbook ") + kMain
        + "><sheets><sheet name=\"S\" r:id=\"rId9\"/></sheets></workbook>";
    ExpectFault(parts, "xl/_rels/workbook.xml.rels", "no relationship rId9");
    parts.erase("xl/workbook.xml");
    ExpectFault(parts, "xl/workbook.xml", "no list of its sheets");
}

// The limit counts text: 5 and 6 characters make 11, over 10, while 5 and 5 make exactly 10 and
// fit.
TEST(XlsxSharedStrings, RefusedPastTheirLimit)
{
    StringByteSource source("<sst><si><t>12345</t></si><si><t>678901</t></si></sst>");
    EXPECT_THROW(ReadXlsxSharedStrings(source, "xl/sharedStrings.xml", 10), WorkbookFault);
    StringByteSource fits("<sst><si><t>12345</t></si><si><t>67890</t></si></sst>");
    const XlsxSharedStrings strings = ReadXlsxSharedStrings(fits, "xl/sharedStrings.xml", 10);
    ASSERT_EQ(strings.Size(), 2u);
    EXPECT_EQ(strings.At(1), "67890");
}

// The workbooks LibreOffice and Gnumeric saved, read through their zip archives.
class XlsxFixture {
public:
    // Members are built in declaration order, so the path exists before the file is opened and the
    // file before the archive reads it.
    explicit XlsxFixture(const std::string& name)
        : m_path(std::filesystem::path(TBDM_FIXTURES_DIR) / "spreadsheets" / name)
        , m_file(std::fopen(m_path.string().c_str(), "rb"))
        , m_archive(m_file, std::filesystem::file_size(m_path))
    {
    }
    ~XlsxFixture()
    {
        std::fclose(m_file);
    }
    std::unique_ptr<WorkbookBook> Book() const
    {
        return OpenXlsxBook(m_archive);
    }

private:
    std::filesystem::path m_path;
    std::FILE* m_file;
    ZipArchive m_archive;
};

// The row index counts from 0 among the rows Rows returns, which leaves out rows without content.
TEST(XlsxBook, WorkbooksSavedBySpreadsheetPrograms)
{
    struct FixtureCase {
        std::string file;
        std::size_t sheet;
        std::size_t row; // from 0, of the rows with content
        std::string text;
    };
    const FixtureCase cases[] = {
        {"misc-payees.libreoffice.xlsx", 0, 4,
            "5:Carla D\xC3\xAD"
            "az|012345678|02134|000123|12345678.9|1234.56|6123.78|0.5|-150"},
        {"misc-payees.gnumeric.xlsx", 0, 4,
            "5:Carla D\xC3\xAD"
            "az|012345678|02134|000123|12345678.9|1234.56|6123.78|0.5|-150"},
        {"b-dates.libreoffice.xlsx", 0, 2, "3:Ed Eller|223456789|04/02/2013|06/15/2016|-150|-150"},
        {"b-dates.gnumeric.xlsx", 0, 2, "3:Ed Eller|223456789|04/02/2013|06/15/2016|-150|-150"},
        {"r-percent.libreoffice.xlsx", 0, 1, "2:Jan Jones|723456789|1000|17.5|100"},
        {"r-percent.gnumeric.xlsx", 0, 2, "3:Kim King|823456789|2000|17.5|50"},
        {"w2-wages.libreoffice.xlsx", 0, 3, "4:Ned Noe|012345678|02134|0001|1234|1234"},
        {"book-sheets.libreoffice.xlsx", 1, 1, "2:not payee data"},
        {"book-sheets.gnumeric.xlsx", 2, 2, "3:Ed Eller|223456789|04/02/2013|06/15/2016|-150|-150"},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const XlsxFixture fixture(c.file);
        const auto book = fixture.Book();
        const auto rows = Rows(*book, c.sheet);
        ASSERT_LT(c.row, rows.size());
        EXPECT_EQ(rows[c.row], c.text);
    }
    // auto copies the vector that Sheets refers to before the temporary fixture and its book are
    // destroyed at the end of this statement.
    const auto sheets = XlsxFixture("book-sheets.libreoffice.xlsx").Book()->Sheets();
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[1].name, "Notes");
    EXPECT_TRUE(sheets[1].hidden);
}

} // namespace
} // namespace tbdm
