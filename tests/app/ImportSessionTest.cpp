#include "app/import/ImportSession.h"
#include "app/import/HeaderMapFile.h"
#include "app/import/MappingMemory.h"
#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvImport.h"
#include "core/csv/HeaderMap.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/Utf8Path.h"
#include "core/schema/FormCatalogue.h"
#include "core/text/TextHelpers.h"
#include "support/CliImport.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

// A whole import as the window drives it: the file read, the mapping as the CLI makes it, one
// column mapped by hand, the preview and the problems, and the extract saved with the bytes the
// CLI writes for the same file and the map the window saves.
namespace tbdm::app {
namespace {

namespace fs = std::filesystem;

std::uint8_t FormNumber(std::string_view name)
{
    return static_cast<std::uint8_t>(*FindFormByExtractName(name));
}

std::size_t FieldIndex(const ImportSession& session, std::string_view label)
{
    const std::optional<std::size_t> field = FindField(label, session.Fields());
    EXPECT_TRUE(field) << label;
    return field.value_or(0);
}

// The problems left, for a failure's message.
std::string Causes(const ImportSession& session)
{
    std::string causes;
    for (const ImportProblem& problem : session.Problems())
        causes.append(problem.cause).append(" | ").append(problem.fix).append("\n");
    return causes;
}

// What a test remembers, as the settings store would.
class RecordingMemory final : public MappingMemory {
public:
    std::optional<ColumnFields> Recall(std::uint8_t, const std::vector<std::string>& headers) override
    {
        const auto found = kept.find(headers);
        return found == kept.end() ? std::nullopt : std::optional(found->second);
    }
    void Remember(std::uint8_t, const std::vector<std::string>& headers, const ColumnFields& fields) override
    {
        kept[headers] = fields;
    }
    void Forget(std::uint8_t, const std::vector<std::string>& headers) override
    {
        kept.erase(headers);
    }
    std::map<std::vector<std::string>, ColumnFields> kept;
};

class ImportSessionTest : public ::testing::Test {
protected:
    std::string Copy(const std::string& fixture)
    {
        const fs::path source = fs::path(TBDM_FIXTURES_DIR) / fixture;
        const std::string path = m_dir.File(source.filename().string());
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // The CLI's import of the file; the extract, or empty with the error kept.
    std::string CliImport(std::string_view form, const std::string& file, std::vector<std::string_view> extra)
    {
        return tbdm::test::CliImport(form, file, m_dir.File("cli.txt"), extra, m_cliErr);
    }

    // Saves through the Save dialog, answered with path.
    std::string SaveExtract(ImportSession& session, const std::string& path)
    {
        m_ui.fileAnswers.push_back(path);
        EXPECT_EQ(session.SaveExtract(), path);
        return tbdm::test::ReadFileBytes(path);
    }

    tbdm::test::TempDir m_dir;
    tbdm::test::ScopedUserSettings m_settings;
    test::ScriptedUserInterface m_ui;
    std::string m_cliErr;
};

// A title row above the headers, and two columns whose headers name no field.
constexpr std::string_view kLandlordSheet = "Payees 2016 - Acme Corp,,,,\r\n"
                                            "Name line 1,Landlord rent,Taxpayer id,Notes,Royalties\r\n"
                                            "Anna Able,1200.50,123456789,call first,10\r\n"
                                            "Bob Baker,800,223456789,,20.5\r\n";

TEST_F(ImportSessionTest, ACsvMappedByHandSavesTheCliExtractOfTheSavedMap)
{
    const std::string csv = m_dir.File("landlords.csv");
    tbdm::test::WriteFileBytes(csv, kLandlordSheet);
    ImportSession session(m_ui, FormNumber("1099-MISC"), csv);

    EXPECT_FALSE(session.IsWorkbook());
    EXPECT_EQ(session.HeaderRow(), 2u);
    EXPECT_EQ(session.Delimiter(), ',');
    const std::vector<MappingRow>& mapping = session.Mapping();
    ASSERT_EQ(mapping.size(), 5u);
    EXPECT_EQ(mapping[0].field, FieldIndex(session, "Name line 1"));
    EXPECT_EQ(mapping[0].source, MappingSource::Label);
    for (const std::size_t unknown : {1u, 3u}) {
        EXPECT_EQ(mapping[unknown].field, std::nullopt);
        EXPECT_TRUE(mapping[unknown].unmatched) << mapping[unknown].header;
    }
    EXPECT_EQ(mapping[3].column, "D");
    EXPECT_TRUE(session.CanSave());
    ASSERT_EQ(session.Preview().size(), 2u);
    EXPECT_EQ(session.Preview()[0].values.size(), 3u); // name, TIN, royalties

    // The title row taken as the header row by hand: no column names a field there.
    session.SetHeaderRow(1);
    EXPECT_EQ(session.HeaderRow(), 1u);
    EXPECT_FALSE(session.CanSave());
    ASSERT_FALSE(session.Problems().empty());
    EXPECT_EQ(session.Problems().back().kind, ImportProblemKind::Error);
    session.SetHeaderRow(std::nullopt);
    EXPECT_EQ(session.HeaderRow(), 2u);

    const std::size_t rents = FieldIndex(session, "Rents");
    session.SetColumnField(1, rents);
    EXPECT_EQ(session.Mapping()[1].field, rents);
    EXPECT_EQ(session.Mapping()[1].source, MappingSource::ByHand);
    EXPECT_FALSE(session.Mapping()[1].unmatched);
    const std::vector<std::size_t>& fields = session.PreviewFields();
    const auto at = std::ranges::find(fields, rents);
    ASSERT_NE(at, fields.end());
    EXPECT_EQ(session.Preview()[0].values[static_cast<std::size_t>(at - fields.begin())], "1200.50");
    EXPECT_EQ(session.Preview()[1].row, 4u);

    // A field chosen twice is told at the later column and keeps the save back until changed.
    session.SetColumnField(4, FieldIndex(session, "Name line 1"));
    EXPECT_FALSE(session.CanSave());
    ASSERT_EQ(session.Problems().size(), 1u);
    EXPECT_EQ(session.Problems()[0].kind, ImportProblemKind::Error);
    EXPECT_EQ(session.Problems()[0].mappingRow, 4u);
    EXPECT_NE(session.Problems()[0].cause.find("Column A"), std::string::npos);
    session.SetColumnField(4, FieldIndex(session, "Royalties"));
    EXPECT_TRUE(session.Problems().empty());

    const std::string saved = SaveExtract(session, m_dir.File("window.txt"));
    ASSERT_EQ(m_ui.saveDialogs.size(), 1u);
    EXPECT_EQ(m_ui.saveDialogs[0].fileName.Bytes(), ExtractNameForCsv(csv)); // the CLI's default
    EXPECT_TRUE(m_ui.saveDialogs[0].overwritePrompt);

    const std::string map = m_dir.File("landlords-map.csv");
    m_ui.fileAnswers.push_back(map);
    EXPECT_EQ(session.SaveMap(), map);
    EXPECT_EQ(m_ui.saveDialogs[1].fileName.Bytes(), map);
    EXPECT_TRUE(m_ui.messages.empty()); // nothing the map cannot say
    EXPECT_EQ(CliImport("1099-MISC", csv, {"--map", map, "--ignore-unknown"}), saved) << m_cliErr;
    EXPECT_NE(saved.find("Anna Able\r\n123456789\r\n1200.50\r\n"), std::string::npos) << saved;
}

// Every refused cell at its place, the save kept back while any is left, and a column ignored
// by hand takes its refusals with it; the count is the CLI's for the same columns.
TEST_F(ImportSessionTest, RefusedCellsAreListedAtTheirCellsAndKeepTheSaveBack)
{
    const std::string csv = Copy("spreadsheets/misc-payees.libreoffice-raw.csv");
    ImportSession session(m_ui, FormNumber("1099-MISC"), csv);

    EXPECT_EQ(CliImport("1099-MISC", csv, {"--ignore-unknown"}), "");
    EXPECT_NE(
        m_cliErr.find(std::to_string(session.Problems().size()) + " cells are refused"), std::string::npos)
        << m_cliErr;
    EXPECT_FALSE(session.CanSave());
    const ImportProblem& first = session.Problems().front();
    EXPECT_EQ(first.kind, ImportProblemKind::Refused);
    EXPECT_EQ(first.row, 3u);
    EXPECT_EQ(first.column, "B");
    EXPECT_EQ(first.header, "Taxpayer id");
    EXPECT_EQ(first.cell, "12345678");
    EXPECT_FALSE(first.cause.empty());
    EXPECT_FALSE(first.fix.empty());
    EXPECT_EQ(first.mappingRow, 1u);
    const std::vector<std::size_t>& fields = session.PreviewFields();
    const auto tin = static_cast<std::size_t>(
        std::ranges::find(fields, FieldIndex(session, "Taxpayer id")) - fields.begin());
    const auto name = static_cast<std::size_t>(
        std::ranges::find(fields, FieldIndex(session, "Name line 1")) - fields.begin());
    ASSERT_LT(tin, fields.size());
    EXPECT_TRUE(session.Preview()[0].refused[tin]); // B3
    EXPECT_FALSE(session.Preview()[0].refused[name]);
    EXPECT_TRUE(session.Mapping()[9].header.empty());
    EXPECT_FALSE(session.Mapping()[9].unmatched); // J has no header: nothing to match

    const auto inColumn = [&](std::string_view column) {
        return std::ranges::count_if(
            session.Problems(), [&](const ImportProblem& p) { return p.column == column; });
    };
    const auto before = session.Problems().size();
    const auto withheld = inColumn("I");
    ASSERT_GT(withheld, 0);
    session.SetColumnField(8, std::nullopt);
    EXPECT_EQ(inColumn("I"), 0);
    EXPECT_EQ(session.Problems().size(), before - static_cast<std::size_t>(withheld));
    EXPECT_EQ(session.Mapping()[8].source, MappingSource::ByHand);

    m_ui.fileAnswers.push_back(m_dir.File("never.txt"));
    EXPECT_EQ(session.SaveExtract(), std::nullopt);
    EXPECT_FALSE(fs::exists(m_dir.File("never.txt")));
}

// Check reads the file again: a sheet fixed meanwhile is shown fixed, the hand mapping kept.
TEST_F(ImportSessionTest, CheckReadsTheFixedSheetAndKeepsTheMapping)
{
    const std::string csv = m_dir.File("landlords.csv");
    tbdm::test::WriteFileBytes(csv, std::string(kLandlordSheet) + "Total,2000.50,,,30.5\r\n");
    ImportSession session(m_ui, FormNumber("1099-MISC"), csv);
    session.SetColumnField(1, FieldIndex(session, "Rents"));
    ASSERT_EQ(session.Problems().size(), 1u);
    EXPECT_EQ(session.Problems()[0].row, 5u);

    tbdm::test::WriteFileBytes(csv, kLandlordSheet);
    // Cancelled in the progress window, the check leaves nothing to save.
    m_ui.cancelAtProgress = static_cast<int>(m_ui.progressTexts.size()) + 1;
    session.Check();
    EXPECT_EQ(m_ui.progressTexts.back(), "Importing the spreadsheet");
    EXPECT_FALSE(session.CanSave());
    ASSERT_EQ(session.Problems().size(), 1u);
    EXPECT_EQ(session.Problems()[0].kind, ImportProblemKind::Error);
    session.Check();
    EXPECT_TRUE(session.Problems().empty()) << Causes(session);
    EXPECT_EQ(session.Mapping()[1].field, FieldIndex(session, "Rents"));
    EXPECT_TRUE(session.CanSave());

    // A column added in front after the last look: saving reads the sheet again and the field
    // chosen goes with its header; a refused cell added keeps the extract back.
    std::string added;
    for (const std::string_view line :
        {"Payees,,,,,", "Ref,Name line 1,Landlord rent,Taxpayer id,Notes,Royalties",
            "1,Anna Able,1200.50,123456789,call first,10", "2,Bob Baker,800,223456789,,20.5"})
        added.append(line).append("\r\n");
    tbdm::test::WriteFileBytes(csv, added);
    const std::string saved = SaveExtract(session, m_dir.File("window.txt"));
    EXPECT_NE(saved.find("Anna Able\r\n123456789\r\n1200.50\r\n"), std::string::npos) << saved;
    EXPECT_EQ(session.Mapping()[2].source, MappingSource::ByHand);

    tbdm::test::WriteFileBytes(csv, added + "3,Total,2000.50,,,30.5\r\n");
    m_ui.fileAnswers.push_back(m_dir.File("later.txt"));
    EXPECT_EQ(session.SaveExtract(), std::nullopt);
    EXPECT_FALSE(fs::exists(m_dir.File("later.txt")));
    EXPECT_EQ(session.Problems().size(), 1u);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_NE(m_ui.messages.back().text.find("problems left"), std::string::npos);
}

// Check goes on to every value of the extract, as the CLI's --verify does: a wrong one is told
// at its cell, keeps the save back, and goes once the mapping changes.
TEST_F(ImportSessionTest, CheckFindsWrongValuesAtTheirCells)
{
    const std::string csv = m_dir.File("values.csv");
    tbdm::test::WriteFileBytes(
        csv, "Name line 1,Taxpayer id,Rents\r\nAnna,123456789,605\r\nBob,12345678X,606\r\n");
    ImportSession session(m_ui, FormNumber("1099-MISC"), csv);
    EXPECT_TRUE(session.CanSave()); // the import refuses nothing
    session.Check();
    EXPECT_EQ(m_ui.progressTexts.back(), "Checking the data extract");
    EXPECT_FALSE(session.CanSave());
    ASSERT_EQ(session.Problems().size(), 1u);
    const ImportProblem& wrong = session.Problems()[0];
    EXPECT_EQ(wrong.kind, ImportProblemKind::Value);
    EXPECT_EQ(wrong.row, 3u);
    EXPECT_EQ(wrong.column, "B");
    EXPECT_EQ(wrong.header, "Taxpayer id");
    EXPECT_EQ(wrong.cell, "12345678X");
    EXPECT_EQ(wrong.mappingRow, 1u);
    EXPECT_NE(wrong.cause.find("invalid TIN"), std::string::npos) << wrong.cause;

    m_ui.fileAnswers.push_back(m_dir.File("values.txt"));
    EXPECT_EQ(session.SaveExtract(), std::nullopt);
    EXPECT_EQ(m_ui.beeps, 1);
    EXPECT_FALSE(fs::exists(m_dir.File("values.txt")));
    session.SetColumnField(1, std::nullopt);
    session.Check();
    EXPECT_TRUE(session.Problems().empty());
    EXPECT_TRUE(session.CanSave());
}

// Another run of the program (a second window's check, a save) clears the system's temporary
// folder of the files it takes for abandoned whenever it writes there; a check under way must
// keep its own extract.
class SweepingWhileChecking final : public test::ScriptedUserInterface {
public:
    bool ShowProgress(const Text& text, int percent) override
    {
        if (text.Bytes().starts_with("Checking the data extract")) {
            const std::string other
                = Utf8FromPath(fs::temp_directory_path() / ("tbdm-test-" + RandomTemporaryName()));
            WriteFileSafely(other, "another run's file");
            fs::remove(PathFromUtf8(other));
            ++sweeps;
        }
        return test::ScriptedUserInterface::ShowProgress(text, percent);
    }
    int sweeps = 0;
};

TEST_F(ImportSessionTest, AnotherRunWritingToTheTemporaryFolderLeavesTheCheckAlone)
{
    const std::string csv = m_dir.File("values.csv");
    tbdm::test::WriteFileBytes(
        csv, "Name line 1,Taxpayer id,Rents\r\nAnna,123456789,605\r\nBob,12345678X,606\r\n");
    SweepingWhileChecking ui;
    ImportSession session(ui, FormNumber("1099-MISC"), csv);
    session.Check();
    EXPECT_GT(ui.sweeps, 0);
    ASSERT_EQ(session.Problems().size(), 1u);
    EXPECT_EQ(session.Problems()[0].cell, "12345678X") << session.Problems()[0].cause;
}

// A warning and a notice are worth a look but convert: they are listed with their severity and
// the catalogue's fix, and keep neither save button back.
TEST_F(ImportSessionTest, WarningsAndNoticesAreListedAndSavingStaysOpen)
{
    const std::string csv = m_dir.File("warned.csv");
    tbdm::test::WriteFileBytes(csv, "Name line 1,State,Rents\r\nAnna,Ohio,605\r\nBob,OH,12\r\n");
    ImportSession session(m_ui, FormNumber("1099-MISC"), csv);
    session.Check();
    ASSERT_EQ(session.Problems().size(), 2u);
    EXPECT_EQ(session.Problems()[0].severity, Severity::Warning);
    EXPECT_EQ(session.Problems()[0].column, "B");
    EXPECT_EQ(session.Problems()[0].fix, CatalogueEntry(ProblemKind::StateCode).fix);
    EXPECT_EQ(session.Problems()[1].severity, Severity::Notice);
    EXPECT_EQ(session.Problems()[1].row, 3u);
    EXPECT_TRUE(session.CanSave());
    m_ui.fileAnswers.push_back(m_dir.File("warned.txt"));
    EXPECT_EQ(session.SaveExtract(), m_dir.File("warned.txt"));
}

TEST_F(ImportSessionTest, AWorkbookSavesTheCliExtract)
{
    const std::string book = Copy("workbooks/misc-values.libreoffice.xlsx");
    ImportSession session(m_ui, FormNumber("1099-MISC"), book);
    EXPECT_TRUE(session.IsWorkbook());
    EXPECT_EQ(session.Delimiter(), std::nullopt);
    EXPECT_TRUE(session.CanSave()) << (session.Problems().empty() ? "" : session.Problems()[0].cause);
    EXPECT_EQ(SaveExtract(session, m_dir.File("window.txt")), CliImport("1099-MISC", book, {}));
}

// A first sheet without a header row is an error left until another sheet is chosen.
TEST_F(ImportSessionTest, AnotherSheetIsChosenWhenTheFirstHoldsNoHeaderRow)
{
    const std::string book = Copy("workbooks/book-first-hidden.libreoffice.xlsx");
    ImportSession session(m_ui, FormNumber("1099-MISC"), book);
    ASSERT_GE(session.Sheets().size(), 2u);
    EXPECT_FALSE(session.CanSave());
    ASSERT_EQ(session.Problems().size(), 1u);
    EXPECT_EQ(session.Problems()[0].kind, ImportProblemKind::Error);
    EXPECT_NE(session.Problems()[0].cause.find("names a field of 1099-MISC"), std::string::npos);

    const auto payees = std::ranges::find_if(session.Sheets(),
        [](const InspectedSheet& sheet) { return EqualsIgnoreAsciiCase(sheet.name, "payees"); });
    ASSERT_NE(payees, session.Sheets().end());
    const auto index = static_cast<std::size_t>(payees - session.Sheets().begin());
    session.ChooseSheet(index);
    EXPECT_EQ(session.Sheet(), index);
    EXPECT_TRUE(session.CanSave());
    EXPECT_EQ(SaveExtract(session, m_dir.File("window.txt")),
        CliImport("1099-MISC", book, {"--sheet", std::to_string(index + 1)}));
}

// A mapping used to save is offered first for the same headers, and the map file says what
// the CLI cannot be told.
TEST_F(ImportSessionTest, ASavedMappingIsRememberedForTheSameHeaders)
{
    const std::string csv = m_dir.File("landlords.csv");
    tbdm::test::WriteFileBytes(csv, kLandlordSheet);
    RecordingMemory memory;
    {
        ImportSession session(m_ui, FormNumber("1099-MISC"), csv, &memory);
        session.SetColumnField(1, FieldIndex(session, "Rents"));
        session.SetColumnField(4, std::nullopt); // Royalties, a field's label: no map can ignore it
        SaveExtract(session, m_dir.File("window.txt"));
        m_ui.fileAnswers.push_back(m_dir.File("map.csv"));
        session.SaveMap();
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_NE(m_ui.messages[0].text.find("column E"), std::string::npos) << m_ui.messages[0].text;
    }
    ImportSession again(m_ui, FormNumber("1099-MISC"), csv, &memory);
    EXPECT_EQ(again.Mapping()[1].source, MappingSource::Remembered);
    EXPECT_EQ(again.Mapping()[1].field, FieldIndex(again, "Rents"));
    EXPECT_EQ(again.Mapping()[4].field, std::nullopt);
    EXPECT_TRUE(again.UsesRememberedMapping());

    // Forgotten, the headers' own matches come back, and stay for the next import.
    again.ForgetMapping();
    EXPECT_FALSE(again.UsesRememberedMapping());
    EXPECT_EQ(again.Mapping()[4].field, FieldIndex(again, "Royalties"));
    EXPECT_EQ(again.Mapping()[4].source, MappingSource::Label);
    EXPECT_TRUE(memory.kept.empty());
}

// Headers as sheets hold them (a quote, a comma, a Windows-1252 letter, blanks around) come
// back from the map file as the CLI reads it, each naming the field chosen.
TEST_F(ImportSessionTest, TheMapFileReadsBackAsTheChosenFields)
{
    const std::vector<Field> fields = LoadFields(FormNumber("1099-MISC"));
    const std::vector<std::string> headers{"Loyer \"net\", pay\xE9", " Payee ", "", "Rents", "Notes"};
    const ColumnFields chosen{FindField("Rents", fields), FindField("Name line 1", fields), std::nullopt,
        FindField("Royalties", fields), std::nullopt};
    const HeaderMapFile file = MakeHeaderMapFile(headers, fields, chosen);
    EXPECT_TRUE(file.unsaid.empty());
    const std::string path = m_dir.File("map.csv");
    tbdm::test::WriteFileBytes(path, file.bytes);
    const std::vector<HeaderMapEntry> entries = ReadHeaderMap(path);
    for (std::size_t column = 0; column < headers.size(); ++column) {
        SCOPED_TRACE(headers[column]);
        const std::optional<std::size_t> field
            = headers[column].empty() ? std::nullopt : FieldOfHeader(headers[column], fields, &entries);
        EXPECT_EQ(field, chosen[column]);
    }
    // The same header chosen twice apart cannot be said.
    EXPECT_EQ(MakeHeaderMapFile(
                  {"Amount", "Amount"}, fields, {FindField("Rents", fields), FindField("Royalties", fields)})
                  .unsaid,
        (std::vector<std::size_t>{1}));
}

} // namespace
} // namespace tbdm::app
