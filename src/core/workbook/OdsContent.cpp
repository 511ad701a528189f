/*
 * Reads an OpenDocument book's content.xml as a stream of rows. OdsBook reads styles.xml once into
 * shared OdsStyles. Each listing, visibility query or sheet opening starts a fresh ContentPass,
 * which reads the style blocks, stops inside office:spreadsheet and then walks the tables in
 * order. OdsSheetRows pulls one table's elements on demand, gives repeated rows lazily and places
 * cells by column, within limits on rows, columns, repeated cells and text per row. Cell texts
 * live in a per-row deque, so a row's text views last only until the next row element is read.
 */
#include "core/workbook/OdsContent.h"

#include "core/workbook/OdsStyles.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XmlScanner.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tbdm {

namespace {

// The part name used both for opening and in every fault raised here.
constexpr const char* kContent = "content.xml";
// As many rows and columns as a spreadsheet program holds: content past them is refused, so
// that a row repeated a billion times is never given a billion times.
constexpr std::uint64_t kMaxRows = 1048576;
constexpr std::uint64_t kMaxColumns = 16384;
// A row with content repeated is given again and again; past this many cells so given, a
// small content.xml could make the import do almost unbounded work, so the sheet is refused.
constexpr std::uint64_t kMaxRepeatedCells = std::uint64_t{1} << 24;
// The text of one row (a cell's text:s may ask for any number of spaces) is held whole.
constexpr std::size_t kMaxRowText = std::size_t{16} * 1024 * 1024;

[[noreturn]] void Fault(const std::string& what)
{
    throw WorkbookFault(kContent, what);
}

// An absent attribute reads as the empty string, so callers cannot tell absence from an empty
// value.
std::string Copy(std::optional<std::string_view> value)
{
    return std::string(value.value_or(""));
}

// A repeat count or a number of spaces: 1 when absent.
std::uint64_t Count(std::optional<std::string_view> value)
{
    if (!value)
        return 1;
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), n);
    // The whole text must be digits: "3" gives 3, while "-1", "3x", "0" or a value past 2^64-1
    // fault.
    if (error != std::errc() || end != value->data() + value->size() || n == 0)
        Fault("the count \"" + std::string(*value) + "\" is not a whole number above 0");
    return n;
}

// One pass over content.xml: its automatic styles, then its tables one after another.
class ContentPass {
public:
    // m_source is declared before m_scanner, so it exists when the scanner is built from it;
    // construction leaves the scanner just inside office:spreadsheet.
    ContentPass(const OpenBookPart& openPart, OdsStyles& styles)
        : m_source(openPart(kContent))
        , m_scanner(Require(m_source), kContent)
    {
        ToSpreadsheet(styles);
    }

    // At the Start of the next table, or false after the last.
    bool NextTable()
    {
        // Ends at the End of office:spreadsheet. Other children, such as named ranges, are skipped
        // whole. After a true return the caller must read or skip the table before calling again.
        for (XmlEvent event = m_scanner.Next(); event != XmlEvent::End; event = m_scanner.Next()) {
            if (event != XmlEvent::Start)
                continue;
            if (m_scanner.LocalName() == "table")
                return true;
            m_scanner.SkipElement();
        }
        return false;
    }

    XmlScanner& Scanner()
    {
        return m_scanner;
    }

    std::uint64_t FileBytesRead() const
    {
        return m_source->FileBytesRead();
    }

private:
    // Called in the initializer list, so a missing content.xml faults before a scanner is built on
    // a null source.
    static ByteSource& Require(const std::unique_ptr<ByteSource>& source)
    {
        if (!source)
            throw WorkbookFault("", "the book has no content.xml, so it is no OpenDocument book");
        return *source;
    }

    void ToSpreadsheet(OdsStyles& styles)
    {
        // Descends into document-content, document and body instead of skipping them, and reads
        // style blocks on the way; reaching Eof first means no spreadsheet.
        for (XmlEvent event = m_scanner.Next(); event != XmlEvent::Eof; event = m_scanner.Next()) {
            if (event != XmlEvent::Start)
                continue;
            const std::string_view local = m_scanner.LocalName();
            if (local == "spreadsheet")
                return;
            // A flat .fods is one office:document with every style in it.
            if (local == "automatic-styles" || local == "styles")
                styles.Read(m_scanner);
            else if (local != "document-content" && local != "document" && local != "body")
                m_scanner.SkipElement();
        }
        Fault("content.xml holds no spreadsheet");
    }

    std::unique_ptr<ByteSource> m_source;
    XmlScanner m_scanner;
};

// The attributes of a table:table-cell that its value is made from.
struct CellAttributes {
    std::optional<std::string> type;
    bool error = false;
    std::string value, dateValue, booleanValue, style;
    std::optional<std::string> stringValue, formula;

    explicit CellAttributes(const XmlScanner& scanner)
    {
        // calcext:value-type only sets the error flag; the unprefixed value-type is tried only
        // when both prefixed attributes are absent.
        const std::optional<std::string_view> calc = scanner.Attribute("calcext:value-type");
        std::optional<std::string_view> office = scanner.Attribute("office:value-type");
        if (!office && !calc)
            office = scanner.Attribute("value-type");
        if (office)
            type = std::string(*office);
        // An absent optional compares unequal, so an absent attribute gives false.
        error = calc == "error";
        value = Copy(scanner.Attribute("value"));
        dateValue = Copy(scanner.Attribute("date-value"));
        booleanValue = Copy(scanner.Attribute("boolean-value"));
        style = Copy(scanner.Attribute("style-name"));
        if (const auto text = scanner.Attribute("string-value"))
            stringValue = std::string(*text);
        if (const auto text = scanner.Attribute("formula"))
            formula = std::string(*text);
    }
};

// Gives one table's rows with content, in order. It owns the pass whose scanner it reads, which
// stands at the table's Start on construction, and shares the book's styles.
class OdsSheetRows final : public SheetRows {
public:
    // The name must be read here, before any Next moves the scanner off the table's Start.
    OdsSheetRows(
        std::unique_ptr<ContentPass> pass, std::shared_ptr<const OdsStyles> styles, std::uint64_t fileBytes)
        : m_pass(std::move(pass))
        , m_scanner(m_pass->Scanner())
        , m_name(m_scanner.Attribute("name").value_or(""))
        , m_styles(std::move(styles))
        , m_fileBytes(fileBytes)
    {
    }

    // A repeated row is given again from m_row with only its number advanced: a content row at 5
    // repeated 3 times gives 5, 6 and 7. After that, elements are read until one gives content or
    // the table ends.
    bool Next(WorkbookRow& row) override
    {
        if (m_repeatLeft > 0) {
            --m_repeatLeft;
            ++m_row.number;
            row = m_row;
            return true;
        }
        while (!m_done) {
            if (ReadRow()) {
                row = m_row;
                return true;
            }
        }
        return false;
    }

    std::uint64_t FileBytesRead() const override
    {
        return m_pass->FileBytesRead();
    }

    std::uint64_t FileBytes() const override
    {
        return m_fileBytes;
    }

    std::string_view Name() const override
    {
        return m_name;
    }

private:
    bool ReadRow();
    bool ReadRowElement();
    void ReadCells(const std::string& rowStyle);
    WorkbookCell ReadCell(std::uint64_t column, const std::string& rowStyle);
    WorkbookCell MakeCell(const CellAttributes& cell, std::string text, const std::string& style);
    void ReadColumn();
    void ReadParagraph(std::string& text);
    void Place(const WorkbookCell& cell, std::uint64_t column, std::uint64_t repeat);
    void AddText(std::string& text, std::uint64_t count, char c);

    std::unique_ptr<ContentPass> m_pass;
    XmlScanner& m_scanner;
    std::string m_name; // the table's, UTF-8
    std::shared_ptr<const OdsStyles> m_styles;
    std::uint64_t m_fileBytes;
    // The number the next table-row element starts at; empty and repeated rows advance it too.
    std::uint64_t m_nextRow = 1;
    std::uint64_t m_repeatLeft = 0; // times the row in m_row is given again
    // Copies given by repeats in this table, beyond each row's first.
    std::uint64_t m_repeatedCells = 0;
    int m_groupDepth = 0; // row and column groups open inside the table
    bool m_done = false;
    WorkbookRow m_row;
    std::deque<std::string> m_texts; // the row's texts; a deque keeps the views on them valid
    // Bytes of text in the current row, never above kMaxRowText.
    std::size_t m_rowText = 0;
    // Never more than kMaxColumns entries; ReadColumn drops the rest.
    std::vector<std::string> m_columnStyles; // each column's default cell style
};

bool IsGroup(std::string_view local)
{
    return local == "table-header-rows" || local == "table-rows" || local == "table-row-group"
        || local == "table-columns" || local == "table-header-columns" || local == "table-column-group";
}

// Reads the next element of the table; true when it was a row with content, now in m_row.
bool OdsSheetRows::ReadRow()
{
    // An End at depth 0 closes the table and ends the sheet. At a greater depth it closes a group,
    // whose rows were read as if they sat in the table directly.
    const XmlEvent event = m_scanner.Next();
    if (event == XmlEvent::End) {
        m_done = m_groupDepth == 0;
        m_groupDepth -= m_done ? 0 : 1;
        return false;
    }
    if (event != XmlEvent::Start)
        return false;
    const std::string_view local = m_scanner.LocalName();
    if (local == "table-row")
        return ReadRowElement();
    // Groups are entered, not skipped, so their rows and columns arrive in the same flat order.
    if (IsGroup(local))
        ++m_groupDepth;
    else if (local == "table-column")
        ReadColumn();
    else
        m_scanner.SkipElement();
    return false;
}

void OdsSheetRows::ReadColumn()
{
    const std::uint64_t repeat = Count(m_scanner.Attribute("number-columns-repeated"));
    const std::string style = Copy(m_scanner.Attribute("default-cell-style-name"));
    // Repeats are clipped to the places left, not refused: a column repeated 20000 times on an
    // empty list adds 16384 entries.
    const std::uint64_t room = kMaxColumns - std::min<std::uint64_t>(m_columnStyles.size(), kMaxColumns);
    m_columnStyles.insert(m_columnStyles.end(), static_cast<std::size_t>(std::min(repeat, room)), style);
    m_scanner.SkipElement();
}

bool OdsSheetRows::ReadRowElement()
{
    const std::uint64_t repeat = Count(m_scanner.Attribute("number-rows-repeated"));
    const std::string_view visibility = m_scanner.Attribute("visibility").value_or("visible");
    // Any other visibility, or none, leaves the row shown.
    const bool hidden = visibility == "collapse" || visibility == "filter";
    const std::string rowStyle = Copy(m_scanner.Attribute("default-cell-style-name"));
    // The cells are read whether or not the row has content; an empty row still advances m_nextRow
    // past all its repeats.
    ReadCells(rowStyle);
    const std::uint64_t first = m_nextRow;
    // The cap keeps the sum from overflowing while still pushing any later content row past the
    // limit: an empty row repeated 2^60 times advances by 2097152.
    m_nextRow = first + std::min(repeat, kMaxRows * 2);
    // Empty rows give nothing and count toward no limit, however often repeated.
    if (m_row.cells.empty())
        return false;
    // m_nextRow - 1 is the last row this element covers: a content row at 1048576 passes alone and
    // faults when repeated twice.
    if (m_nextRow - 1 > kMaxRows)
        Fault("a row with content lies past row 1048576, more than a sheet holds");
    // Only copies beyond the first count: 10 cells repeated 4 times add 30. The check above has
    // bounded repeat by kMaxRows, so the product stays small.
    m_repeatedCells += m_row.cells.size() * (repeat - 1);
    if (m_repeatedCells > kMaxRepeatedCells)
        Fault("rows with content are repeated into more than 16777216 cells");
    m_row.number = first;
    m_row.hidden = hidden;
    // The copies Next still has to give before reading on.
    m_repeatLeft = repeat - 1;
    return true;
}

void OdsSheetRows::ReadCells(const std::string& rowStyle)
{
    // Clearing m_texts ends the previous row's text views, including its repeats, which Next has
    // given by then.
    m_row.cells.clear();
    m_texts.clear();
    m_rowText = 0;
    std::uint64_t column = 0;
    // Runs to the row's End; children that are not cells are skipped whole.
    for (XmlEvent event = m_scanner.Next(); event != XmlEvent::End; event = m_scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        const std::string_view local = m_scanner.LocalName();
        if (local != "table-cell" && local != "covered-table-cell") {
            m_scanner.SkipElement();
            continue;
        }
        const std::uint64_t repeat = Count(m_scanner.Attribute("number-columns-repeated"));
        WorkbookCell cell;
        if (local == "table-cell")
            cell = ReadCell(column, rowStyle);
        else
            m_scanner.SkipElement(); // a merged range's covered cell: Empty whatever it holds
        // Empty cells are not stored; a later cell with content pads the gap through Place.
        if (cell.type != CellType::Empty)
            Place(cell, column, repeat);
        // The step is capped at one past the last column, so column stays small and any later cell
        // with content is still sent to Place's check.
        column += std::min(repeat, kMaxColumns + 1);
    }
}

void OdsSheetRows::Place(const WorkbookCell& cell, std::uint64_t column, std::uint64_t repeat)
{
    // Content past the last column faults instead of being clipped: zero-based column 16383
    // repeated once passes, repeated twice faults.
    if (column + repeat > kMaxColumns)
        Fault("a row has content past column 16384, more than a sheet holds");
    // Pads with default cells up to column, then adds the copies: a cell at column 3 repeated
    // twice lands in places 3 and 4 after three padded ones.
    m_row.cells.resize(static_cast<std::size_t>(column));
    m_row.cells.insert(m_row.cells.end(), static_cast<std::size_t>(repeat), cell);
}

WorkbookCell OdsSheetRows::ReadCell(std::uint64_t column, const std::string& rowStyle)
{
    // The attributes are taken first, because Next moves the scanner past the cell's Start.
    const CellAttributes attributes(m_scanner);
    std::string text;
    bool first = true;
    for (XmlEvent event = m_scanner.Next(); event != XmlEvent::End; event = m_scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        const std::string_view local = m_scanner.LocalName();
        if (local != "p" && local != "h") {
            m_scanner.SkipElement(); // a comment (office:annotation), a drawing
            continue;
        }
        // Paragraphs after the first are joined by a line break, as the cell shows them, so a text
        // cell of two paragraphs is refused by AppendCellValue.
        if (!first)
            AddText(text, 1, '\n');
        first = false;
        ReadParagraph(text);
    }
    // The cell's own style wins, then the row's default, then the column's: a cell in column 2
    // with neither of the first two takes m_columnStyles[2].
    std::string style = attributes.style.empty() ? rowStyle : attributes.style;
    if (style.empty() && column < m_columnStyles.size())
        style = m_columnStyles[static_cast<std::size_t>(column)];
    return MakeCell(attributes, std::move(text), style);
}

void OdsSheetRows::AddText(std::string& text, std::uint64_t count, char c)
{
    // Compared by subtraction so that a huge count cannot overflow the sum; m_rowText stays within
    // kMaxRowText.
    if (count > kMaxRowText - m_rowText)
        Fault("a row holds more than 16 MiB of text");
    m_rowText += static_cast<std::size_t>(count);
    text.append(static_cast<std::size_t>(count), c);
}

// A paragraph's text, and that of the spans and links inside it; text:s, text:tab and
// text:line-break are the spaces, tabs and line breaks the paragraph shows.
void OdsSheetRows::ReadParagraph(std::string& text)
{
    // Nested spans and links recurse, and each call consumes up to its own End, so the text keeps
    // document order.
    for (XmlEvent event = m_scanner.Next(); event != XmlEvent::End; event = m_scanner.Next()) {
        if (event == XmlEvent::Text) {
            const std::string_view piece = m_scanner.Text();
            if (piece.size() > kMaxRowText - m_rowText)
                Fault("a row holds more than 16 MiB of text");
            m_rowText += piece.size();
            text += piece;
            continue;
        }
        if (event != XmlEvent::Start)
            continue;
        const std::string_view local = m_scanner.LocalName();
        if (local == "s" || local == "tab" || local == "line-break") {
            // text:s gives c spaces, or one when c is absent; a tab or line break gives one
            // character.
            const std::uint64_t count = local == "s" ? Count(m_scanner.Attribute("c")) : 1;
            AddText(text, count, local == "s" ? ' ' : local == "tab" ? '\t' : '\n');
            m_scanner.SkipElement();
        } else if (local == "annotation" || local == "note") {
            m_scanner.SkipElement();
        } else {
            ReadParagraph(text);
        }
    }
}

double ParseNumber(const std::string& value)
{
    double number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // The whole value must parse: "1.5" gives 1.5, while "", " 1", "+1", "1.5x" or an out-of-range
    // value fault.
    if (value.empty() || error != std::errc() || stop != end)
        Fault("the value \"" + value + "\" of a number cell is not a number");
    return number;
}

WorkbookCell OdsSheetRows::MakeCell(
    const CellAttributes& attributes, std::string text, const std::string& style)
{
    WorkbookCell cell;
    const std::string type = attributes.type.value_or("");
    // The calcext error flag outranks every value type; the cell keeps its paragraph text.
    if (attributes.error) {
        cell.type = CellType::Error;
    } else if (type == "float" || type == "currency" || type == "percentage") {
        cell.type = CellType::Number;
        cell.number = ParseNumber(attributes.value);
        // A percentage takes the percent shape whatever its style; float and currency take the
        // shape of their resolved style.
        cell.shape = type == "percentage" ? m_styles->Percent() : m_styles->CellShape(style);
        return cell;
    } else if (type == "boolean") {
        cell.type = CellType::Boolean;
        // Only "true" counts; any other value, or none, gives false.
        cell.number = attributes.booleanValue == "true" ? 1 : 0;
        return cell;
    } else if (type == "date") {
        cell.type = CellType::IsoDate;
        // The ISO date-value replaces the shown text; AppendCellValue turns it into MM/DD/YYYY.
        text = attributes.dateValue;
    } else if (!attributes.type && attributes.formula) {
        // With no value type but a formula, the cell has no value; the formula text is kept.
        cell.type = CellType::NoCachedValue;
        text = *attributes.formula;
    } else if (text.empty() && attributes.stringValue) {
        cell.type = CellType::Text;
        text = *attributes.stringValue;
    } else {
        cell.type = text.empty() ? CellType::Empty : CellType::Text; // a string, a time as shown
    }
    // The text is stored in m_texts and the cell refers to that copy until the next row element.
    cell.text = m_texts.emplace_back(std::move(text));
    return cell;
}

// Lists sheets lazily. Sheets() makes one full pass and caches it; FirstVisibleSheet uses that
// cache when present and otherwise stops at the first visible table.
class OdsBook final : public WorkbookBook {
public:
    OdsBook(OpenBookPart openPart, std::uint64_t contentFileBytes)
        : m_openPart(std::move(openPart))
        , m_contentFileBytes(contentFileBytes)
        , m_styles(std::make_shared<OdsStyles>())
    {
        // styles.xml is read before any pass, so shared styles are in place when content.xml's
        // automatic styles are added.
        ReadStylesPart();
    }

    const std::vector<SheetEntry>& Sheets() override
    {
        if (m_listed)
            return m_sheets;
        ContentPass pass(m_openPart, *m_styles);
        while (pass.NextTable()) {
            // Entry reads the table's attributes at its Start; the table is then skipped whole to
            // reach the next one.
            m_sheets.push_back(Entry(pass.Scanner()));
            pass.Scanner().SkipElement();
        }
        m_listed = true;
        return m_sheets;
    }

    std::optional<std::size_t> FirstVisibleSheet() override
    {
        if (m_listed) {
            const auto visible = std::find_if(
                m_sheets.begin(), m_sheets.end(), [](const SheetEntry& sheet) { return !sheet.hidden; });
            if (visible == m_sheets.end())
                return std::nullopt;
            return static_cast<std::size_t>(visible - m_sheets.begin());
        }
        // Without a cached list, the pass reads no further than the first visible table.
        ContentPass pass(m_openPart, *m_styles);
        for (std::size_t index = 0; pass.NextTable(); ++index) {
            if (!Entry(pass.Scanner()).hidden)
                return index;
            pass.Scanner().SkipElement();
        }
        return std::nullopt;
    }

    bool Uses1904Dates() const override
    {
        return false; // an .ods writes its dates as ISO date-values, not serial days
    }

    std::unique_ptr<SheetRows> OpenSheet(std::size_t index) override
    {
        // Each opened sheet has its own pass from the start of content.xml, so open sheets share
        // no scanner.
        auto pass = std::make_unique<ContentPass>(m_openPart, *m_styles);
        for (std::size_t i = 0;; ++i) {
            // Running out of tables faults with a one-based number: index 2 in a two-sheet book
            // reports sheet 3.
            if (!pass->NextTable())
                Fault("the book has no sheet " + std::to_string(index + 1));
            if (i == index)
                break;
            pass->Scanner().SkipElement();
        }
        // The pass moves into the rows object with its scanner at the chosen table's Start.
        return std::make_unique<OdsSheetRows>(std::move(pass), m_styles, m_contentFileBytes);
    }

private:
    SheetEntry Entry(const XmlScanner& scanner) const
    {
        // Whether a sheet is hidden rests on its table style alone, as OdsStyles reports it.
        return SheetEntry{Copy(scanner.Attribute("name")),
            m_styles->HiddenTable(scanner.Attribute("style-name").value_or(""))};
    }

    // The styles every sheet may use, in styles.xml; a book without it has the automatic
    // styles of content.xml alone.
    void ReadStylesPart()
    {
        const std::unique_ptr<ByteSource> source = m_openPart("styles.xml");
        if (!source)
            return;
        XmlScanner scanner(*source, "styles.xml");
        // Descends into office:document-styles and reads both style blocks; any other child is
        // skipped whole.
        for (XmlEvent event = scanner.Next(); event != XmlEvent::Eof; event = scanner.Next()) {
            if (event != XmlEvent::Start)
                continue;
            const std::string_view local = scanner.LocalName();
            if (local == "styles" || local == "automatic-styles")
                m_styles->Read(scanner);
            else if (local != "document-styles")
                scanner.SkipElement();
        }
    }

    OpenBookPart m_openPart;
    std::uint64_t m_contentFileBytes;
    std::shared_ptr<OdsStyles> m_styles;
    std::vector<SheetEntry> m_sheets;
    bool m_listed = false;
};

} // namespace

std::unique_ptr<WorkbookBook> OpenOdsParts(OpenBookPart openPart, std::uint64_t contentFileBytes)
{
    // Faults in styles.xml surface here, since the constructor reads it.
    return std::make_unique<OdsBook>(std::move(openPart), contentFileBytes);
}

} // namespace tbdm
