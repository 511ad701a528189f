/*
 * Streams one .xlsx worksheet part as WorkbookRows. It finds sheetData, reads each row element,
 * and turns each c element into a WorkbookCell by its t attribute, using the shared strings and
 * styles every sheet of the book reads from. A row's own texts are collected in m_texts and its
 * views are set only once the whole row is read, since appending may move that buffer. After the
 * rows the part is read to its end. The first reader of a sheet records its merged ranges in the
 * shared XlsxSheetMerges and throws SheetReadAgain when it finds any; a reader opened once they
 * are known leaves every cell of a range but its top-left out. Faults throw WorkbookFault naming
 * the part.
 */
#include "core/csv/CellPlace.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XlsxParts.h"
#include "core/workbook/XmlElements.h"
#include "core/workbook/XmlScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tbdm {
namespace {

// Columns run from A as 1 to XFD as 16384.
constexpr std::size_t kLastColumn = 16384; // XFD

std::string_view TrimBlanks(std::string_view text)
{
    // A text of blanks alone trims to empty.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <typename Number> bool ParseWhole(std::string_view text, Number& value)
{
    text = TrimBlanks(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// What one c element holds, before the row it is in has its texts in place.
struct CellRead {
    // One CellRead is reused for every cell; ReadCell resets each field before reading.
    std::size_t column = 0;
    std::size_t style = 0;
    std::string type; // the t attribute: s, str, inlineStr, b, e, d, n
    bool hasValue = false, hasFormula = false, hasInline = false;
    std::string value, formula, inlineText;
};

// "C3" as its row and column; false when it is not a cell's name.
bool ParseCellName(std::string_view name, std::uint64_t& row, std::size_t& column)
{
    // Only capital letters count, and the loop stops once the column passes XFD, so a long run of
    // letters cannot overflow: "AA10" gives column 27, row 10, while "XFE1" fails.
    std::size_t letters = 0;
    column = 0;
    for (; letters < name.size() && name[letters] >= 'A' && name[letters] <= 'Z' && column <= kLastColumn;
         ++letters)
        column = column * 26 + static_cast<std::size_t>(name[letters] - 'A' + 1);
    return letters > 0 && column <= kLastColumn && ParseWhole(name.substr(letters), row) && row > 0;
}

XlsxMergedRange MergedRangeOf(std::string_view ref, const std::string& part)
{
    // A ref without a colon is a range of one cell: "B2" is read as both its first and its last
    // cell.
    const std::size_t colon = ref.find(':');
    XlsxMergedRange range;
    const std::string_view last = colon == std::string_view::npos ? ref : ref.substr(colon + 1);
    // A reversed range such as "C3:A1" throws, just as a name that is not a cell does.
    if (!ParseCellName(ref.substr(0, colon), range.firstRow, range.firstColumn)
        || !ParseCellName(last, range.lastRow, range.lastColumn) || range.lastRow < range.firstRow
        || range.lastColumn < range.firstColumn)
        throw WorkbookFault(part, "the merged range \"" + std::string(ref) + "\" is not a range of cells");
    return range;
}

class XlsxSheetRows final : public SheetRows {
public:
    XlsxSheetRows(std::string name, std::unique_ptr<ByteSource> source, std::string part,
        std::shared_ptr<const XlsxBookData> book, std::uint64_t fileBytes,
        std::shared_ptr<XlsxSheetMerges> merges)
        : m_name(std::move(name))
        , m_source(std::move(source))
        , m_scanner(*m_source, std::move(part))
        , m_book(std::move(book))
        , m_fileBytes(fileBytes)
        , m_found(std::move(merges))
        , m_merges(m_found->known ? m_found->ranges : std::vector<XlsxMergedRange>{})
    {
        std::sort(m_merges.begin(), m_merges.end(),
            [](const XlsxMergedRange& a, const XlsxMergedRange& b) { return a.firstRow < b.firstRow; });
    }

    std::string_view Name() const override
    {
        return m_name;
    }

    bool Next(WorkbookRow& row) override;

    std::uint64_t FileBytesRead() const override
    {
        return m_source->FileBytesRead();
    }

    std::uint64_t FileBytes() const override
    {
        return m_fileBytes;
    }

private:
    struct Placed {
        WorkbookCell cell;
        std::size_t column = 0;
        std::size_t textAt = 0, textSize = 0;
        // Own text is kept as an offset into m_texts; the view is made only after the row is read.
        bool ownText = false; // text in m_texts, not a shared string
    };

    [[noreturn]] void Fault(const std::string& what) const
    {
        throw WorkbookFault(m_scanner.Part(), what);
    }
    bool FindSheetData();
    void UpdateMerges();
    bool UnderAMerge(std::size_t column) const;
    void FinishPart();
    bool ReadRow(WorkbookRow& row);
    void ReadCell(CellRead& read, std::size_t nextColumn);
    std::size_t ColumnOf(std::string_view reference) const;
    Placed Place(const CellRead& read);
    void PlaceText(Placed& placed, CellType type, const std::string& text);
    void PlaceNumber(Placed& placed, const CellRead& read);
    std::string CellName(std::size_t column) const
    {
        // The name uses the row being read, as in "C3", for fault messages.
        return ColumnLetters(column) + std::to_string(m_rowNumber);
    }

    std::string m_name;
    std::unique_ptr<ByteSource> m_source;
    XmlScanner m_scanner;
    std::shared_ptr<const XlsxBookData> m_book;
    std::uint64_t m_fileBytes;
    bool m_started = false, m_done = false;
    std::uint64_t m_rowNumber = 0;
    std::string m_texts; // the texts of the row's cells, views into it given once it is read
    std::vector<Placed> m_placed;
    CellRead m_read;
    std::shared_ptr<XlsxSheetMerges> m_found; // the book's record of the sheet's ranges
    std::vector<XlsxMergedRange> m_merges; // by first row
    std::size_t m_nextMerge = 0;
    std::vector<XlsxMergedRange> m_mergesOfRow; // those that reach the current row
};

bool XlsxSheetRows::FindSheetData()
{
    // Every element before sheetData is skipped; false when the root closes or the part ends
    // without one.
    EnterRoot(m_scanner);
    for (;;) {
        const XmlEvent event = m_scanner.Next();
        if (event == XmlEvent::Start && m_scanner.LocalName() == "sheetData")
            return true;
        if (event == XmlEvent::Start)
            m_scanner.SkipElement();
        else if (event == XmlEvent::End || event == XmlEvent::Eof)
            return false;
    }
}

// What follows the rows (merged ranges, page setup) is read to the end all the same, so that a
// part cut short or with bytes that do not match its checksum is still told. Merged ranges come
// only there: a sheet that has some and did not know them is read again, so that a sheet
// without any, nearly every big one, is read once.
void XlsxSheetRows::FinishPart()
{
    // m_done is set first, so Next's loop stops even when this throws.
    m_done = true;
    std::vector<XlsxMergedRange> found;
    for (XmlEvent event = m_scanner.Next(); event != XmlEvent::Eof; event = m_scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        // Once the ranges are known, mergeCells is skipped like any other element, yet the part is
        // still read to its end.
        if (m_found->known || m_scanner.LocalName() != "mergeCells") {
            m_scanner.SkipElement();
            continue;
        }
        ForEachChild(m_scanner, [&](XmlScanner& merge) {
            if (merge.LocalName() == "mergeCell")
                found.push_back(MergedRangeOf(merge.Attribute("ref").value_or(""), merge.Part()));
            return false;
        });
    }
    // A reader that reads the sheet again leaves the book's record as it was.
    if (m_found->known)
        return;
    m_found->known = true;
    m_found->ranges = std::move(found);
    // With no ranges the rows already given stand; with some, the throw comes after the last row
    // was given, to have the sheet opened again.
    if (!m_found->ranges.empty())
        throw SheetReadAgain{};
}

// Merged ranges come after the rows, in mergeCells: a sheet is not read twice for them, and
// Excel and LibreOffice write only the top-left cell's value, so the other cells are empty.
bool XlsxSheetRows::Next(WorkbookRow& row)
{
    // A part without sheetData gives no rows, but is still read to its end.
    if (!m_started) {
        m_started = true;
        if (!FindSheetData()) {
            FinishPart();
            return false;
        }
    }
    while (!m_done) {
        const XmlEvent event = m_scanner.Next();
        if (event == XmlEvent::Start && m_scanner.LocalName() == "row") {
            // A row left with no content gives false and the loop reads on, so empty rows are
            // never given.
            if (ReadRow(row))
                return true;
        } else if (event == XmlEvent::Start) {
            m_scanner.SkipElement();
        } else if (event == XmlEvent::End || event == XmlEvent::Eof) {
            FinishPart();
        }
    }
    return false;
}

bool XlsxSheetRows::ReadRow(WorkbookRow& row)
{
    // An r attribute sets the number; without one the row follows the last, so a row after r="3"
    // is row 4. A value of "0" or one that is not a number throws.
    if (const auto r = m_scanner.Attribute("r")) {
        std::uint64_t number = 0;
        if (!ParseWhole(*r, number) || number == 0)
            Fault("a row is numbered \"" + std::string(*r) + "\"");
        m_rowNumber = number;
    } else {
        ++m_rowNumber;
    }
    row.number = m_rowNumber;
    // Merges are brought up to this row before any of its cells is judged.
    UpdateMerges();
    row.hidden = IsTrue(m_scanner.Attribute("hidden").value_or(""));
    m_texts.clear();
    m_placed.clear();
    // A cell without r takes the column after the previous cell, from A for the first.
    std::size_t nextColumn = 1;
    ForEachChild(m_scanner, [&](XmlScanner&) {
        if (m_scanner.LocalName() != "c")
            return false;
        ReadCell(m_read, nextColumn);
        nextColumn = m_read.column + 1;
        Placed placed = Place(m_read);
        // Empty cells and cells under a merge other than its top-left are dropped here.
        if (placed.cell.type != CellType::Empty && !UnderAMerge(placed.column))
            m_placed.push_back(placed);
        return true;
    });
    row.cells.clear();
    // Views are set only now, when m_texts has stopped growing; a view taken earlier could point
    // into a buffer a later append moved.
    for (Placed& placed : m_placed) {
        if (placed.ownText)
            placed.cell.text = std::string_view(m_texts).substr(placed.textAt, placed.textSize);
        // The cells grow to the highest column: cells at columns 2 and 5 give five cells, with 1,
        // 3 and 4 left Empty. A second cell at the same column replaces the first.
        if (row.cells.size() < placed.column)
            row.cells.resize(placed.column);
        row.cells[placed.column - 1] = placed.cell;
    }
    return !m_placed.empty();
}

void XlsxSheetRows::UpdateMerges()
{
    // A range joins once its first row is reached and leaves after its last: A1:C2 is active for
    // rows 1 and 2 and dropped at row 3.
    while (m_nextMerge < m_merges.size() && m_merges[m_nextMerge].firstRow <= m_rowNumber)
        m_mergesOfRow.push_back(m_merges[m_nextMerge++]);
    std::erase_if(
        m_mergesOfRow, [this](const XlsxMergedRange& range) { return range.lastRow < m_rowNumber; });
}

// A merged range shows its top-left cell over all of it: LibreOffice keeps what the other cells
// held before the merge, which the sheet no longer shows.
bool XlsxSheetRows::UnderAMerge(std::size_t column) const
{
    for (const XlsxMergedRange& range : m_mergesOfRow) {
        // For A1:C2, at row 1 only column A is kept, and at row 2 columns A to C are all left out.
        if (column >= range.firstColumn && column <= range.lastColumn
            && (column != range.firstColumn || m_rowNumber != range.firstRow))
            return true;
    }
    return false;
}

std::size_t XlsxSheetRows::ColumnOf(std::string_view reference) const
{
    std::size_t column = 0;
    std::size_t letters = 0;
    for (; letters < reference.size(); ++letters) {
        const char c = reference[letters];
        // Lower-case letters count as capitals here, and the letters end at the first byte that is
        // not one, such as the row's digits: "c3" gives column 3.
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z')
            break;
        column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
        if (column > kLastColumn)
            Fault("the cell " + std::string(reference) + " lies past the last column, XFD");
    }
    // A reference with no letters, such as "3", throws.
    if (letters == 0)
        Fault(
            "a cell in row " + std::to_string(m_rowNumber) + " is named \"" + std::string(reference) + "\"");
    return column;
}

void XlsxSheetRows::ReadCell(CellRead& read, std::size_t nextColumn)
{
    const auto reference = m_scanner.Attribute("r");
    read.column = reference ? ColumnOf(*reference) : nextColumn;
    // A cell without r after a cell at XFD comes to 16385 and throws here.
    if (read.column > kLastColumn)
        Fault("row " + std::to_string(m_rowNumber) + " has a cell past the last column, XFD");
    read.style = 0;
    // Without s the style is 0.
    if (const auto style = m_scanner.Attribute("s"); style && !ParseWhole(*style, read.style))
        Fault("the cell " + CellName(read.column) + " has the style \"" + std::string(*style) + "\"");
    // Without t the cell is a number.
    read.type = m_scanner.Attribute("t").value_or("n");
    read.hasValue = read.hasFormula = read.hasInline = false;
    read.value.clear();
    read.formula.clear();
    read.inlineText.clear();
    // v, f and is are read; every other child is skipped.
    ForEachChild(m_scanner, [&read](XmlScanner& child) {
        if (child.LocalName() == "v") {
            read.hasValue = true;
            AppendElementText(child, read.value);
        } else if (child.LocalName() == "f") {
            read.hasFormula = true;
            AppendElementText(child, read.formula);
        } else if (child.LocalName() == "is") {
            read.hasInline = true;
            AppendRichText(child, read.inlineText);
        } else {
            return false;
        }
        return true;
    });
}

void XlsxSheetRows::PlaceText(Placed& placed, CellType type, const std::string& text)
{
    // Only Text is dropped when empty; an error value or a formula is placed even with empty text.
    if (type == CellType::Text && text.empty())
        return; // a formula's empty text shows nothing, as an empty cell
    placed.cell.type = type;
    placed.ownText = true;
    // An offset, not a view, is kept, since later cells may move m_texts as they append.
    placed.textAt = m_texts.size();
    placed.textSize = text.size();
    m_texts += text;
}

void XlsxSheetRows::PlaceNumber(Placed& placed, const CellRead& read)
{
    double number = 0;
    // The value must parse whole and be finite: "abc" and "inf" both throw.
    if (!ParseWhole(read.value, number) || !std::isfinite(number))
        Fault("the cell " + CellName(read.column) + " holds \"" + read.value + "\" for a number");
    const XlsxStyles& styles = m_book->styles;
    // Style 0 is accepted even when the styles define no formats, and ShapeOf then gives null; any
    // other index must fall within cellXfs.
    if (read.style != 0 && read.style >= styles.Size())
        Fault("the cell " + CellName(read.column) + " has the style " + std::to_string(read.style)
            + ", and the styles define " + std::to_string(styles.Size()));
    placed.cell.type = CellType::Number;
    placed.cell.number = number;
    placed.cell.shape = styles.ShapeOf(read.style);
}

XlsxSheetRows::Placed XlsxSheetRows::Place(const CellRead& read)
{
    Placed placed;
    placed.column = read.column;
    // openpyxl writes a formula it did not calculate with an empty value; only a text result
    // can be empty.
    const bool hasValue = read.hasValue && (read.type == "str" || !TrimBlanks(read.value).empty());
    // An inlineStr cell takes its inline text even when it has a value, as does any cell with is
    // but no value.
    if (read.type == "inlineStr" || (!hasValue && read.hasInline)) {
        PlaceText(placed, CellType::Text, read.inlineText);
    } else if (!hasValue) {
        if (read.hasFormula)
            PlaceText(placed, CellType::NoCachedValue, read.formula);
    } else if (read.type == "s") {
        const XlsxSharedStrings& strings = m_book->strings;
        std::size_t index = 0;
        // The index must parse and lie within the table: with 5 strings, "5" throws.
        if (!ParseWhole(read.value, index) || index >= strings.Size())
            Fault("the cell " + CellName(read.column) + " refers to shared string " + read.value
                + ", and the workbook holds " + std::to_string(strings.Size()));
        placed.cell.text = strings.At(index);
        // An empty shared string is an empty cell, which ReadRow drops.
        placed.cell.type = placed.cell.text.empty() ? CellType::Empty : CellType::Text;
    } else if (read.type == "str") {
        // str is a formula's text result; an empty one shows nothing.
        PlaceText(placed, CellType::Text, read.value);
    } else if (read.type == "e") {
        PlaceText(placed, CellType::Error, read.value);
    } else if (read.type == "d") {
        // The date text is kept trimmed, as written in the part.
        PlaceText(placed, CellType::IsoDate, std::string(TrimBlanks(read.value)));
    } else if (read.type == "b") {
        const std::string_view value = TrimBlanks(read.value);
        // A boolean must read "0" or "1" after trimming; anything else throws.
        if (value != "0" && value != "1")
            Fault("the cell " + CellName(read.column) + " holds \"" + read.value + "\" for a boolean");
        placed.cell.type = CellType::Boolean;
        placed.cell.number = value == "1" ? 1 : 0;
    } else if (read.type == "n") {
        // Also reached when t is absent, which reads as "n".
        PlaceNumber(placed, read);
    } else {
        Fault("the cell " + CellName(read.column) + " is of the unknown type \"" + read.type + "\"");
    }
    return placed;
}

} // namespace

std::unique_ptr<SheetRows> ReadXlsxSheet(std::string name, std::unique_ptr<ByteSource> source,
    std::string part, std::shared_ptr<const XlsxBookData> book, std::uint64_t fileBytes,
    std::shared_ptr<XlsxSheetMerges> merges)
{
    return std::make_unique<XlsxSheetRows>(
        std::move(name), std::move(source), std::move(part), std::move(book), fileBytes, std::move(merges));
}

} // namespace tbdm
