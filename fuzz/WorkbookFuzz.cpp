// Any bytes as a workbook file: the zip archive must open and give every part, or refuse with
// a WorkbookFault, never crash, hang, read outside its buffers or inflate without bound; then
// the same for the book read as .xlsx and as .ods, every sheet's every cell turned into text.
// What all parts give is capped, so that a run stays short whatever the archive declares.
#include "core/workbook/CellValueText.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/Workbooks.h"
#include "core/workbook/ZipArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kMaxTotalOutput = std::uint64_t{16} << 20;

// Every part through a small buffer, as a sheet is read; a short one, for a part read whole.
void ReadEveryPart(const tbdm::ZipArchive& archive)
{
    std::vector<char> block(4096);
    std::uint64_t total = 0;
    for (const tbdm::ZipEntry& entry : archive.Entries()) {
        try {
            const std::unique_ptr<tbdm::ByteSource> source = archive.Open(entry.name);
            std::uint64_t part = 0;
            while (const std::size_t count = source->Read(block.data(), block.size())) {
                part += count;
                total += count;
                if (part > entry.size || source->FileBytesRead() > entry.compressedSize)
                    std::abort(); // a part gave more than it declares
                if (total > kMaxTotalOutput)
                    return;
            }
            (void)archive.ReadAll(entry.name, 1 << 16);
        } catch (const tbdm::WorkbookFault&) {
        }
    }
}

constexpr std::uint64_t kMaxRows = 4096;

void ReadSheet(tbdm::SheetRows& sheet, bool uses1904Dates)
{
    tbdm::WorkbookRow row;
    std::string text;
    for (std::uint64_t rows = 0; rows < kMaxRows && sheet.Next(row); ++rows) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            text.clear();
            const auto kind = static_cast<tbdm::CellKind>(i % 9); // every kind of field in turn
            (void)tbdm::AppendCellValue(row.cells[i], kind, uses1904Dates, text);
        }
    }
}

void ReadBook(const tbdm::ZipArchive& archive, bool ods)
{
    try {
        const std::unique_ptr<tbdm::WorkbookBook> book = ods ? OpenOdsBook(archive) : OpenXlsxBook(archive);
        (void)book->FirstVisibleSheet();
        const std::size_t sheets = book->Sheets().size();
        for (std::size_t i = 0; i < sheets && i < 4; ++i) {
            try {
                ReadSheet(*book->OpenSheet(i), book->Uses1904Dates());
            } catch (const tbdm::SheetReadAgain&) {
                ReadSheet(*book->OpenSheet(i), book->Uses1904Dates()); // the merged ranges known
            }
        }
    } catch (const tbdm::WorkbookFault&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::tmpfile();
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fflush(file);
    try {
        const tbdm::ZipArchive archive(file, size);
        ReadEveryPart(archive);
        ReadBook(archive, false);
        ReadBook(archive, true);
    } catch (const tbdm::WorkbookFault&) {
    }
    std::fclose(file);
    return 0;
}
