#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvImport.h"
#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// An import that is looked at instead of written: what a window shows before the extract is
// saved, which must be what saving then writes.
namespace tbdm {
namespace {

std::uint8_t Form(std::string_view name)
{
    return static_cast<std::uint8_t>(*FindFormByExtractName(name));
}

class ImportInspectionTest : public ::testing::Test {
protected:
    CsvImportRequest Request(std::string_view csv)
    {
        test::WriteFileBytes(m_csv, csv);
        CsvImportRequest request;
        request.formNumber = Form("1099-MISC");
        request.csvPath = m_csv;
        request.extractPath = m_dir.File("out.txt");
        request.unknownColumns = UnknownColumns::Skip;
        request.inspection = &m_found;
        return request;
    }

    test::TempDir m_dir;
    std::string m_csv = m_dir.File("sheet.csv");
    ImportInspection m_found;
};

// Refused cells are told in their parts and fail nothing; no file is written.
TEST_F(ImportInspectionTest, RefusedCellsAreKeptAndNothingIsWritten)
{
    CsvImportRequest request = Request("Payees,,\r\n"
                                       "Name line 1,Rents,#3\r\n"
                                       "Anna,-5,x\r\n"
                                       "Bob,1.5,y\r\n"
                                       "Carl,2,z\r\n");
    request.inspection->recordsWanted = 2;
    EXPECT_NO_THROW(ImportCsv(request));
    EXPECT_FALSE(std::filesystem::exists(request.extractPath));
    EXPECT_EQ(m_found.headerRow, 2u);
    EXPECT_EQ(m_found.delimiter, ',');
    ASSERT_EQ(m_found.columns.size(), 3u);
    EXPECT_EQ(m_found.columns[0].match.match, HeaderMatch::Label);
    EXPECT_EQ(m_found.columns[2].match.match, HeaderMatch::Number);
    EXPECT_EQ(m_found.columns[2].match.field, 3u);
    EXPECT_EQ(m_found.recordCount, 3u);
    ASSERT_EQ(m_found.records.size(), 2u); // as many as wanted
    EXPECT_EQ(m_found.records[1].row, 4u);
    EXPECT_EQ(m_found.records[1].values.size(), 3u);
    ASSERT_EQ(m_found.refusedCount, 1u);
    const RefusedCell& refused = m_found.refused[0];
    EXPECT_EQ(refused.row, 3u);
    EXPECT_EQ(refused.column, 2u);
    EXPECT_EQ(refused.header, "Rents");
    EXPECT_EQ(refused.cell, "-5");
    EXPECT_FALSE(refused.refusal.fix.empty());
}

// A fault that ends the import still leaves the header row and its matches found before it.
TEST_F(ImportInspectionTest, AFaultKeepsWhatWasFoundBeforeIt)
{
    CsvImportRequest request = Request("Name line 1,Notes\r\nAnna,x,extra\r\n");
    EXPECT_THROW(ImportCsv(request), UserError);
    EXPECT_EQ(m_found.headerRow, 1u);
    ASSERT_EQ(m_found.columns.size(), 2u);
    EXPECT_EQ(m_found.columns[1].match.match, HeaderMatch::None);
}

// Columns chosen by hand: the chosen field whatever the header, none for an unnamed column,
// and two columns for one field refused as the headers' mapping refuses them.
TEST_F(ImportInspectionTest, ChosenColumnsReplaceTheHeadersMatches)
{
    const std::vector<Field> fields = LoadFields(Form("1099-MISC"));
    const std::size_t rents = *FindField("Rents", fields);
    const std::size_t name = *FindField("Name line 1", fields);
    const std::vector<std::string> headers{"Payee", "Rent paid", "", "Rents"};
    const Text trailer;
    const MappingRequest request{&fields, "1099-MISC", nullptr, UnknownColumns::Skip, 1, &trailer, &trailer};

    const ColumnMapping mapping = MapChosenColumns(headers, {name, rents, name}, request);
    EXPECT_EQ(mapping.columnsInFieldOrder, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(mapping.unnamedColumns, (std::vector<std::size_t>{2}));
    EXPECT_EQ(mapping.skippedNotes.size(), 1u); // D, its "Rents" left out
    EXPECT_THROW(MapChosenColumns(headers, {name, rents, std::nullopt, rents}, request), UserError);
}

} // namespace
} // namespace tbdm
