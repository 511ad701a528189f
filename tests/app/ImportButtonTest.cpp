/*
 * Drives MainWindow's Import button end to end. With no form selected it asks for one and opens
 * nothing. With a form selected it opens a spreadsheet dialog, hands an ImportSession to the
 * view's import window, and on a returned extract path runs the same summary and save as the
 * Verify button. StoredMappings, kept in the user settings, remembers a column mapping per form
 * and header row, so a later import of the same sheet starts from it until it is forgotten.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/import/ImportTexts.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowTexts.h"
#include "app/settings/StoredMappings.h"
#include "core/csv/ColumnMapping.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "support/RecordingView.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

namespace tbdm::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLandlords = "Payees 2016 - Acme Corp,,,\r\n"
                                        "Name line 1,Landlord rent,Taxpayer id,Notes\r\n"
                                        "Anna Able,1200.50,123456789,call first\r\n";

// The name must be in the catalogue, as the optional is dereferenced without a check.
std::uint8_t FormNumber(std::string_view name)
{
    return static_cast<std::uint8_t>(*FindFormByExtractName(name));
}

class ImportButtonTest : public testing::Test {
protected:
    void SelectForm(MainWindow& window, std::string_view name)
    {
        // The selector lists forms from kFirstSelectableForm on, so the form number is shifted to
        // a list index; the assertion confirms the shift picked the named form.
        window.coFormChange(FormNumber(name) - kFirstSelectableForm);
        ASSERT_EQ(window.Selector().text, name);
    }

    tbdm::test::TempDir m_dir;
    tbdm::test::ScopedUserSettings m_settings;
    test::ScriptedUserInterface ui;
    test::RecordingView view;
};

TEST_F(ImportButtonTest, WithNoFormSelectedItAsksForOneFirst)
{
    MainWindow window(ui, view, "tbdatamerge");
    window.bImportClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kImportNeedsFormText);
    EXPECT_TRUE(ui.openDialogs.empty());
    EXPECT_EQ(view.importsShown, 0);
}

// The whole way: the spreadsheet chosen, a column mapped by hand, the extract saved and
// converted as "Verify an Extract" converts it; the mapping is offered for the same headers
// the next time, until it is forgotten.
TEST_F(ImportButtonTest, SaveAndConvertRemembersTheMappingForTheSameHeaders)
{
    const std::unique_ptr<SettingsStore> store = OpenUserSettings();
    StoredMappings memory(*store);
    // The window takes the stored mappings so a saved import can remember its mapping.
    MainWindow window(ui, view, "tbdatamerge", &memory);
    SelectForm(window, "1099-MISC");
    const std::string csv = m_dir.File("landlords.csv");
    tbdm::test::WriteFileBytes(csv, kLandlords);
    const std::vector<Field> fields = LoadFields(FormNumber("1099-MISC"));
    const std::optional<std::size_t> rents = FindField("Rents", fields);

    ui.fileAnswers.push_back(csv);
    // The scripted import window maps column B to Rents by hand, queues the proposed extract path
    // as the save dialog's answer and saves, returning the path the window then verifies.
    view.importWindow = [&](ImportSession& session) {
        EXPECT_FALSE(session.UsesRememberedMapping());
        session.SetColumnField(1, rents);
        ui.fileAnswers.push_back(session.ProposedExtractPath());
        return session.SaveExtract();
    };
    // Yes at the summary writes the 2016DM_ output and records the folder, as a Verify run does.
    ui.messageAnswers.push_back(MessageAnswer::Yes);
    window.bImportClick();
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, kSpreadsheetFilter);
    ASSERT_EQ(ui.messages.size(), 2u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_NE(ui.messages[0].text.find("RETURNS: 1099-MISC\r\nRECORDS: 1"), std::string::npos);
    const std::string output = tbdm::test::ReadFileBytes(m_dir.File("2016DM_landlords.txt"));
    EXPECT_NE(output.find("Anna Able"), std::string::npos);
    // The rent reaches the output as written in the sheet, with its two decimals.
    EXPECT_NE(output.find(",1200.50,"), std::string::npos) << output;
    EXPECT_EQ(m_settings.TextDirectory(), m_dir.Folder());

    // The same sheet again: the remembered mapping comes back and ForgetMapping clears it;
    // returning no path ends the import without a save.
    ui.fileAnswers.push_back(csv);
    view.importWindow = [&](ImportSession& session) {
        EXPECT_TRUE(session.UsesRememberedMapping());
        EXPECT_EQ(session.Mapping()[1].field, rents);
        EXPECT_EQ(session.Mapping()[1].source, MappingSource::Remembered);
        session.ForgetMapping();
        EXPECT_EQ(session.Mapping()[1].field, std::nullopt);
        return std::optional<std::string>();
    };
    window.bImportClick();
    // A third import finds nothing remembered.
    ui.fileAnswers.push_back(csv);
    view.importWindow = [&](ImportSession& session) {
        EXPECT_FALSE(session.UsesRememberedMapping());
        return std::optional<std::string>();
    };
    window.bImportClick();
    // All three clicks reached the import window.
    EXPECT_EQ(view.importsShown, 3);
}

// The store keeps any header bytes and offers a mapping only for its own form and headers,
// and only while every field it names is still the form's.
TEST_F(ImportButtonTest, StoredMappingsAnswerOnlyForTheirOwnHeaders)
{
    const std::unique_ptr<SettingsStore> store = OpenUserSettings();
    StoredMappings memory(*store);
    const std::uint8_t form = FormNumber("1099-MISC");
    const std::vector<Field> fields = LoadFields(form);
    // Headers with quotes, a comma, an 8-bit byte, separator characters, an empty one and padding
    // blanks are stored and must match byte for byte.
    const std::vector<std::string> headers{"Loyer \"net\", pay\xE9", "a:b|c=d%", "", " Name "};
    const ColumnFields mapping{
        FindField("Rents", fields), std::nullopt, std::nullopt, FindField("Name line 1", fields)};
    memory.Remember(form, headers, mapping);
    EXPECT_EQ(memory.Recall(form, headers), mapping);

    // Blanks are not trimmed: " Name " and "Name" are different headers, so no mapping is offered.
    std::vector<std::string> other = headers;
    other[3] = "Name";
    EXPECT_EQ(memory.Recall(form, other), std::nullopt);
    // A different form gets nothing for the same headers.
    EXPECT_EQ(memory.Recall(FormNumber("1099-INT"), headers), std::nullopt);
    EXPECT_EQ(m_settings.TextDirectory(), ""); // nothing of Tabrix's

    memory.Forget(form, headers);
    EXPECT_EQ(memory.Recall(form, headers), std::nullopt);
}

} // namespace
} // namespace tbdm::app
