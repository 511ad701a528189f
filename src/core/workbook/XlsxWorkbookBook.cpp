/*
 * Opens an xlsx workbook from its parts. The constructor reads the sheet list and the workbook's
 * relationships, and reads styles and shared strings when they are present, all before any sheet
 * is opened. OpenSheet then turns a sheet's relationship id into its part and hands a sheet reader
 * that part, the shared book data and a merge record kept for that sheet across openings. Small
 * parts are read whole under a 64 MiB cap, while shared strings are read from an opened source
 * under a 2 GiB cap. A missing workbook or relationships part, or a sheet whose relationship or
 * part is absent, raises WorkbookFault naming the part.
 */
#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XlsxParts.h"

#include <map>

namespace tbdm {
namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kRelationshipsPart = "xl/_rels/workbook.xml.rels";
// A book's list of sheets, relationships and styles are a few kilobytes; 64 MiB is far beyond
// any real one and keeps a crafted part from taking the memory.
constexpr std::uint64_t kSmallPartLimit = std::uint64_t{64} << 20;
// The shared strings hold every text cell's text of the book: 2 GiB is past what Excel itself
// opens, and still fits in memory here.
constexpr std::uint64_t kSharedStringsLimit = std::uint64_t{2} << 30;

// Returns the first relationship whose type ends with typeEnd, or null. Matching only the end lets
// a full type URI such as ".../relationships/styles" match "/styles".
const XlsxRelationship* FindByTypeEnd(
    const std::vector<XlsxRelationship>& relationships, std::string_view typeEnd)
{
    for (const XlsxRelationship& relationship : relationships) {
        if (relationship.type.ends_with(typeEnd))
            return &relationship;
    }
    return nullptr;
}

class XlsxBook final : public WorkbookBook {
public:
    explicit XlsxBook(std::unique_ptr<BookParts> parts);

    const std::vector<SheetEntry>& Sheets() override
    {
        return m_entries;
    }

    std::optional<std::size_t> FirstVisibleSheet() override
    {
        // Walks the entries in workbook order and returns the first one not marked hidden. It
        // returns nullopt when there are no sheets or when every sheet is hidden.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_entries[i].hidden)
                return i;
        }
        return std::nullopt;
    }

    bool Uses1904Dates() const override
    {
        return m_workbook.uses1904Dates;
    }

    std::unique_ptr<SheetRows> OpenSheet(std::size_t index) override;

private:
    // Reads the whole part into memory, refused above kSmallPartLimit, so the XML readers can take
    // it as a byte source.
    StringByteSource Small(std::string_view part) const
    {
        return StringByteSource(m_parts->ReadAll(part, kSmallPartLimit));
    }

    std::unique_ptr<BookParts> m_parts;
    XlsxWorkbook m_workbook;
    std::vector<SheetEntry> m_entries;
    std::vector<XlsxRelationship> m_relationships;
    // Styles and shared strings are filled once by the constructor and handed to every sheet
    // reader through this shared pointer.
    std::shared_ptr<XlsxBookData> m_data = std::make_shared<XlsxBookData>();
    // Holds one merge record per sheet index. A record is created the first time its sheet is
    // opened and handed again on each later opening of that sheet.
    std::map<std::size_t, std::shared_ptr<XlsxSheetMerges>> m_merges; // by sheet
};

XlsxBook::XlsxBook(std::unique_ptr<BookParts> parts)
    : m_parts(std::move(parts))
{
    if (!m_parts->Has(kWorkbookPart))
        throw WorkbookFault(std::string(kWorkbookPart), "the workbook has no list of its sheets");
    StringByteSource workbook = Small(kWorkbookPart);
    m_workbook = ReadXlsxWorkbook(workbook, std::string(kWorkbookPart));
    // Entries are copied in the order of m_workbook.sheets, so an index from Sheets() is the same
    // index OpenSheet takes.
    for (const XlsxSheetRef& sheet : m_workbook.sheets)
        m_entries.push_back(sheet.entry);
    if (!m_parts->Has(kRelationshipsPart))
        throw WorkbookFault(
            std::string(kRelationshipsPart), "the workbook does not say where its sheets are");
    StringByteSource relationships = Small(kRelationshipsPart);
    m_relationships = ReadXlsxRelationships(relationships, std::string(kRelationshipsPart), "xl/");
    // A book without styles shows every number as it is; one without shared strings writes its
    // texts in the cells (Gnumeric does).
    const XlsxRelationship* styles = FindByTypeEnd(m_relationships, "/styles");
    // A styles relationship whose target part is absent is passed over as if there were no styles,
    // and it is not a fault.
    if (styles && m_parts->Has(styles->target)) {
        StringByteSource source = Small(styles->target);
        m_data->styles = ReadXlsxStyles(source, styles->target);
    }
    const XlsxRelationship* strings = FindByTypeEnd(m_relationships, "/sharedStrings");
    if (strings && m_parts->Has(strings->target))
        m_data->strings
            = ReadXlsxSharedStrings(*m_parts->Open(strings->target), strings->target, kSharedStringsLimit);
}

std::unique_ptr<SheetRows> XlsxBook::OpenSheet(std::size_t index)
{
    // at() throws std::out_of_range when the index is past the sheet list.
    const XlsxSheetRef& sheet = m_workbook.sheets.at(index);
    const XlsxRelationship* found = nullptr;
    // The loop has no break, so when relationship ids repeat, the last match wins.
    for (const XlsxRelationship& relationship : m_relationships) {
        if (relationship.id == sheet.relationshipId)
            found = &relationship;
    }
    if (!found)
        throw WorkbookFault(std::string(kRelationshipsPart),
            "the sheet \"" + sheet.entry.name + "\" has no relationship " + sheet.relationshipId);
    if (!m_parts->Has(found->target))
        throw WorkbookFault(
            found->target, "the sheet \"" + sheet.entry.name + "\" is missing from the workbook");
    const std::string& part = found->target;
    // operator[] inserts an empty pointer the first time an index is seen, and that pointer is
    // filled through the reference below.
    std::shared_ptr<XlsxSheetMerges>& merges = m_merges[index];
    if (!merges)
        merges = std::make_shared<XlsxSheetMerges>();
    return ReadXlsxSheet(
        sheet.entry.name, m_parts->Open(part), part, m_data, m_parts->FileBytes(part), merges);
}

} // namespace

std::unique_ptr<WorkbookBook> OpenXlsxBook(std::unique_ptr<BookParts> parts)
{
    return std::make_unique<XlsxBook>(std::move(parts));
}

} // namespace tbdm
