/*
 * Covers two parts of a CSV import: the progress reports ImportCsv hands to its observer while
 * writing the extract, and SheetPlaces, which traces a record and field number back to the sheet
 * row, column and header they came from.
 */
#include "core/csv/CsvImport.h"
#include "core/csv/SheetPlaces.h"
#include "core/schema/FormCatalogue.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbdm {
namespace {

struct RecordingObserver final : ConversionObserver {
    bool ContinueRun(const ConversionProgress& progress) override
    {
        seen.push_back(progress);
        return true;
    }
    std::vector<ConversionProgress> seen;
};

// A large import tells how far it got now and then, by the bytes of the CSV read, and once at
// its end, where every byte is read.
TEST(CsvImportProgress, ToldByBytesReadNowAndThenAndAtTheEnd)
{
    test::TempDir dir;
    std::string csv = "Name line 1,Rents\r\n";
    for (int row = 0; row < 10000; ++row)
        csv += "Anna,12.50\r\n";
    const std::string csvPath = dir.File("large.csv");
    test::WriteFileBytes(csvPath, csv);
    RecordingObserver observer;
    CsvImportRequest request;
    request.formNumber = static_cast<std::uint8_t>(*FindFormByExtractName("1099-MISC"));
    request.csvPath = csvPath;
    request.extractPath = dir.File("large.txt");
    request.observer = &observer;
    request.readBufferSize = 4096;
    EXPECT_EQ(ImportCsv(request).recordCount, 10000u);

    const std::uint64_t bytesPerRow = 12;
    const std::uint64_t header = 19;
    ASSERT_EQ(observer.seen.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(observer.seen[i].recordsDone, 4096u * (i + 1));
        EXPECT_EQ(observer.seen[i].bytesRead, header + bytesPerRow * 4096 * (i + 1));
    }
    EXPECT_EQ(observer.seen[2].recordsDone, 10000u);
    for (const ConversionProgress& progress : observer.seen)
        EXPECT_EQ(progress.bytesTotal, csv.size());
    EXPECT_EQ(observer.seen[2].bytesRead, csv.size());
}

// Records follow rows one for one except across skipped rows.
TEST(SheetPlaces, EveryRecordAndValueGoesBackToItsCell)
{
    // The second argument gives, for each field in order, its column index: field 1 from index 2
    // and field 2 from index 1. Places report columns one-based, with headers trimmed.
    SheetPlaces places({"Notes", "Rents", " Name line 1 "}, {2, 1});
    for (const std::uint64_t row : {2u, 3u, 6u, 7u, 8u, 10u})
        places.AddRecord(row);
    struct Case {
        std::uint64_t record, field;
        std::uint64_t row;
        std::size_t column;
        std::string_view header;
    };
    // Records are numbered from 1 in the order AddRecord is called, so record 5 is row 8. A record
    // never added, or record 0, gives row 0, column 0 and no header. A field past the mapped ones
    // keeps the record's row but gets column 0.
    const Case cases[] = {
        {1, 1, 2, 3, "Name line 1"},
        {2, 2, 3, 2, "Rents"},
        {3, 1, 6, 3, "Name line 1"},
        {5, 2, 8, 2, "Rents"},
        {6, 2, 10, 2, "Rents"},
        {7, 1, 0, 0, ""},
        {0, 1, 0, 0, ""},
        {4, 3, 7, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record * 10 + c.field);
        const CellPlace place = places.PlaceOf(c.record, c.field);
        EXPECT_EQ(place.row, c.row);
        EXPECT_EQ(place.column, c.column);
        EXPECT_EQ(place.header, c.header);
    }
}

} // namespace
} // namespace tbdm
