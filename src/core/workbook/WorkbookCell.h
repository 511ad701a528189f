#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// How a number cell's format shows it, as far as the import cares.
struct NumberShape {
    enum class Kind {
        General, // the number itself
        Percent, // shown times 100
        Date, // a date or date-time: the serial day
        Digits, // a pattern that pads digits: 000-00-0000, 00000, 00000-0000, 000000000
    };
    Kind kind = Kind::General;
    // Digits: '0' for each digit place, any other byte shown as it stands ("000-00-0000").
    std::string pattern;
};

enum class CellType {
    Empty,
    Text, // text: UTF-8 as written
    Number, // number, with shape
    Boolean, // number: 1 true, 0 false
    IsoDate, // text: an OpenDocument date-value, "YYYY-MM-DD" with an optional "Thh:mm:ss..."
    Error, // text: the error value as the sheet shows it ("#N/A", "Err:502")
    NoCachedValue, // a formula saved without its value; text: the formula
};

// One cell of a sheet as the workbook stores it. Views stay valid until the reader's next row.
struct WorkbookCell {
    CellType type = CellType::Empty;
    std::string_view text;
    double number = 0;
    const NumberShape* shape = nullptr; // Number; null for General
};

// One row of a sheet; rows without any content are never given.
struct WorkbookRow {
    std::uint64_t number = 0; // from 1, as the sheet numbers it
    bool hidden = false; // hidden or filtered out: still data
    // By column from A; trailing empty cells may be left off. Each cell of a merged range but
    // its top-left is Empty.
    std::vector<WorkbookCell> cells;
};

struct SheetEntry {
    std::string name; // UTF-8
    bool hidden = false;
};

// Thrown by a sheet at its end when it found what changes rows it gave already: an .xlsx writes
// its merged ranges after its rows. Opened again, the sheet knows them; this is rare enough (a
// merged title or group) that a sheet without merged ranges is read only once.
struct SheetReadAgain { };

// A sheet read as a stream of rows; only what the book holds for every sheet (shared strings,
// styles) is in memory.
class SheetRows {
public:
    virtual ~SheetRows() = default;
    // The sheet's name, UTF-8.
    virtual std::string_view Name() const = 0;
    // False after the last row with content. Faults throw WorkbookFault naming the part.
    virtual bool Next(WorkbookRow& row) = 0;
    // The bytes of the file taken so far and in all, for a progress line.
    virtual std::uint64_t FileBytesRead() const = 0;
    virtual std::uint64_t FileBytes() const = 0;
};

// An open workbook: its sheets in the book's order, hidden ones included.
class WorkbookBook {
public:
    virtual ~WorkbookBook() = default;
    // May read the whole book (an .ods lists its sheets only in its content): for a sheet
    // named by the person, and for the message that lists them.
    virtual const std::vector<SheetEntry>& Sheets() = 0;
    // The first sheet not hidden, read no further than to it; none when every sheet is hidden.
    virtual std::optional<std::size_t> FirstVisibleSheet() = 0;
    // Serial numbers count days from 1904-01-01 instead of 1899-12-30 (the Mac's system).
    virtual bool Uses1904Dates() const = 0;
    // index from 0, into Sheets().
    virtual std::unique_ptr<SheetRows> OpenSheet(std::size_t index) = 0;
};

} // namespace tbdm
