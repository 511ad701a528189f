#pragma once

#include "core/workbook/BookParts.h"
#include "core/workbook/ByteSource.h"
#include "core/workbook/WorkbookCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parts of an .xlsx book, each read on its own: the workbook's list of sheets, its
// relationships, the number formats of its styles, its shared strings and a sheet's rows.
namespace tbdm {

struct XlsxSheetRef {
    SheetEntry entry;
    std::string relationshipId;
};

struct XlsxWorkbook {
    std::vector<XlsxSheetRef> sheets;
    bool uses1904Dates = false;
};

XlsxWorkbook ReadXlsxWorkbook(ByteSource& source, const std::string& part);

struct XlsxRelationship {
    std::string id;
    std::string type;
    std::string target; // the part's name in the archive
};

// The relationships of a part in folder ("xl/"), whose targets are relative to it; external
// targets are left out.
std::vector<XlsxRelationship> ReadXlsxRelationships(
    ByteSource& source, const std::string& part, std::string_view folder);

// The number shape of each cell format, by a cell's style index.
class XlsxStyles {
public:
    explicit XlsxStyles(std::vector<NumberShape> shapes = {})
        : m_shapes(std::move(shapes))
    {
    }
    std::size_t Size() const
    {
        return m_shapes.size();
    }
    // Null for General, as a cell holds it.
    const NumberShape* ShapeOf(std::size_t style) const;

private:
    std::vector<NumberShape> m_shapes;
};

XlsxStyles ReadXlsxStyles(ByteSource& source, const std::string& part);

// Every shared string in one flat text: a book of a million strings holds no million strings.
class XlsxSharedStrings {
public:
    std::size_t Size() const
    {
        return m_ends.size();
    }
    std::string_view At(std::size_t index) const;
    std::string& Chars()
    {
        return m_chars;
    }
    // The text may hold at most 4 GiB: the ends are 4 bytes each, which for a big sheet's
    // millions of short texts is a third of the table.
    void EndString()
    {
        m_ends.push_back(static_cast<std::uint32_t>(m_chars.size()));
    }

private:
    std::string m_chars;
    std::vector<std::uint32_t> m_ends;
};

// Refused past limit bytes of text (never more than 4 GiB).
XlsxSharedStrings ReadXlsxSharedStrings(ByteSource& source, const std::string& part, std::uint64_t limit);

// What every sheet of a book reads its cells with.
struct XlsxBookData {
    XlsxStyles styles;
    XlsxSharedStrings strings;
};

struct XlsxMergedRange {
    std::uint64_t firstRow = 0, lastRow = 0;
    std::size_t firstColumn = 0, lastColumn = 0;
};

// What the book knows of a sheet's merged ranges: nothing until the sheet was read to its end.
struct XlsxSheetMerges {
    bool known = false;
    std::vector<XlsxMergedRange> ranges;
};

// The rows of the sheet of that name, streamed from source, each cell of a merged range but its
// top-left empty once merges knows the ranges; until then, the end of a sheet with merged ranges
// records them and throws SheetReadAgain. fileBytes is the part's compressed size.
std::unique_ptr<SheetRows> ReadXlsxSheet(std::string name, std::unique_ptr<ByteSource> source,
    std::string part, std::shared_ptr<const XlsxBookData> book, std::uint64_t fileBytes,
    std::shared_ptr<XlsxSheetMerges> merges);

std::unique_ptr<WorkbookBook> OpenXlsxBook(std::unique_ptr<BookParts> parts);

} // namespace tbdm
