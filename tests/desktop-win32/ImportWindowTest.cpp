/*
 * Each test builds an app::ImportSession over a file in a temporary folder, then Show runs the
 * modal ShowImportWindow while a test::WindowScript plays the steps against the window it finds by
 * caption. Each step either presses keys or checks controls. The controls are found through the
 * caption of the label just before them. After the window closes, Show checks that every step ran,
 * that the window is gone and that the owner window is enabled again. The scripted user interface
 * answers the save dialogs in order and records the dialogs and messages. CliImport runs the
 * command line on the same file, so the extract the window saved can be compared byte for byte.
 */
#include "desktop-win32/import/ImportWindow.h"
#include "WindowScript.h"
#include "app/import/ImportSession.h"
#include "app/settings/StoredMappings.h"
#include "cli/Cli.h"
#include "core/csv/ColumnMapping.h"
#include "core/schema/FormCatalogue.h"
#include "desktop-win32/problems/SeverityIcons.h"
#include "desktop-win32/text/WindowText.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

// The import window driven with real keys: the file's settings found, a column mapped by hand
// with the field choice, the preview and the problems following every change, a problem taking
// the keyboard to its column's mapping, and the extract saved with the command line's bytes.
namespace tbdm::win32 {
namespace {

namespace fs = std::filesystem;
using test::Describe;
using test::PressKeys;
using test::WindowText;

constexpr const wchar_t* kCaption = L"Import Spreadsheet";

HWND Window()
{
    // This finds no window once the import window has closed, so it yields null after Show
    // returns.
    return FindWindowW(nullptr, kCaption);
}

// The control a label names: the one just after it in Tab order.
HWND Labelled(const wchar_t* label)
{
    // If no label has this caption, the lookup yields no window, and the checks on it fail instead
    // of finding some other control.
    return GetWindow(FindWindowExW(Window(), nullptr, L"Static", label), GW_HWNDNEXT);
}

HWND Button(const wchar_t* caption)
{
    // The caption must match exactly, including the & before the access key, as in L"&Forget".
    return FindWindowExW(Window(), nullptr, L"Button", caption);
}

HWND MappingList()
{
    // The & in each label marks its access key, so this list is the one Alt+M reaches.
    return Labelled(L"&Mapping:");
}
HWND PreviewList()
{
    return Labelled(L"Pre&view:");
}
HWND ProblemsList()
{
    return Labelled(L"Pro&blems:");
}
HWND FieldChoice()
{
    return Labelled(L"Fie&ld:");
}

std::wstring Cell(HWND list, int row, int column)
{
    // The buffer is zeroed first, so a cell that cannot be read comes back as an empty string;
    // text past 511 characters is cut off.
    wchar_t cell[512] = {};
    ListView_GetItemText(list, row, column, cell, 512);
    return cell;
}

// The image beside the row's first cell, in the list's small images.
int Image(HWND list, int row)
{
    // Only the image is asked for, and iSubItem stays 0, so this reads the row's first cell.
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ListView_GetItem(list, &item);
    return item.iImage;
}

// The list's column titles, one after another.
std::wstring Titles(HWND list)
{
    std::wstring titles;
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list)); ++column) {
        wchar_t title[128] = {};
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT;
        item.pszText = title;
        item.cchTextMax = 128;
        ListView_GetColumn(list, column, &item);
        // Every title is followed by a semicolon; for example, columns "Row" and "Rents" give
        // "Row;Rents;".
        titles += std::wstring(title) + L";";
    }
    return titles;
}

int ColumnTitled(HWND list, const std::wstring& title)
{
    // The leading ';' puts every title between two semicolons, and the index is the number of
    // semicolons before the match. For example, ";Row;Rents;" finds ";Rents;" at 4, and one ';'
    // lies before it, so the index is 1. A title that is absent gives -1.
    const std::wstring titles = L";" + Titles(list);
    const auto at = titles.find(L";" + title + L";");
    return at == std::wstring::npos ? -1
                                    : static_cast<int>(std::count(titles.begin(),
                                        titles.begin() + static_cast<std::ptrdiff_t>(at), L';'));
}

int Selected(HWND list)
{
    // Searching from -1 starts at the first row, so this returns the first selected row, or -1
    // when none is selected.
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

std::function<void()> Keys(std::vector<WORD> keys)
{
    // The keys are captured by copy, so the step can run after the vector passed in is gone.
    return [keys] { PressKeys(keys); };
}

std::uint8_t FormNumber(std::string_view name)
{
    // The name must be one the form catalogue knows, because the result is dereferenced unchecked.
    return static_cast<std::uint8_t>(*FindFormByExtractName(name));
}

class ImportWindowTest : public testing::Test {
protected:
    std::string Copy(const std::string& fixture)
    {
        // Only the fixture's file name is kept, so a fixture in a subfolder also lands at the top
        // of the temporary folder; overwriting lets a test copy the same fixture twice.
        const fs::path source = fs::path(TBDM_FIXTURES_DIR) / fixture;
        const std::string path = dir.File(source.filename().string());
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        return path;
    }

    std::optional<std::string> Show(app::ImportSession& session, std::vector<std::function<void()>> steps)
    {
        // The script is set up before the modal call, which returns only when the window closes,
        // so every step list must end with a step that closes the window, such as Escape or Save
        // and Convert.
        test::WindowScript script(kCaption, std::move(steps));
        const std::optional<std::string> converted = ShowImportWindow(owner.Handle(), ui, session);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Window(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
        // This is nullopt when the window closed without converting; after Save and Convert, it is
        // the path of the extract.
        return converted;
    }

    // The command line's import of the file; the extract, or its error.
    std::string CliImport(const std::string& file, std::vector<std::string_view> extra)
    {
        // Every call writes to the same cli.txt. On a nonzero exit, the error text is returned
        // instead, so a comparison with the saved bytes fails and shows the message.
        const std::string extract = dir.File("cli.txt");
        std::vector<std::string_view> args{"import", "1099-MISC", file, "-o", extract};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        if (cli::RunCli(args, out, err) != 0)
            return err.str();
        return tbdm::test::ReadFileBytes(extract);
    }

    // The keys that open the field choice, go to the field and choose it.
    std::vector<std::function<void()>> ChooseField(const app::ImportSession& session, std::string_view label)
    {
        // FindField gives the field's index in session.Fields(); if the label is missing, the
        // expectation fails and index 0 is used.
        const auto choice = FindField(label, session.Fields());
        EXPECT_TRUE(choice) << label;
        // Alt+L focuses the field choice, F4 opens its drop-down and Home goes to its first entry.
        std::vector<std::function<void()>> steps{Keys({VK_MENU, 'L'}), Keys({VK_F4}), Keys({VK_HOME})};
        // The loop presses Down one time more than the field's index, so an entry comes before the
        // fields. For example, a field at index 3 takes Home followed by four Downs.
        for (std::size_t step = 0; step <= choice.value_or(0); ++step)
            steps.push_back(Keys({VK_DOWN}));
        steps.push_back(Keys({VK_RETURN}));
        return steps;
    }

    // Members are destroyed in reverse order, so the owner window goes first and the temporary
    // folder outlives everything that used its files.
    tbdm::test::TempDir dir;
    tbdm::test::ScopedUserSettings settings;
    app::test::ScriptedUserInterface ui;
    test::OwnerWindow owner{RECT{100, 60, 900, 700}};
};

template <typename... Parts> std::vector<std::function<void()>> Steps(Parts... parts)
{
    std::vector<std::function<void()>> steps;
    (steps.insert(steps.end(), parts.begin(), parts.end()), ...);
    return steps;
}

// A CSV with a title row and a column whose header names no field: the header row and the
// delimiter are found; mapping that column by keyboard to a field another column has already
// lists the clash, Enter on it goes to the later column's mapping, and mapping it to another
// field clears it; the extract saved is the command line's with the map the window saves.
TEST_F(ImportWindowTest, ACsvColumnMappedByKeyboardSavesTheCommandLinesExtract)
{
    // This fixture has a title row above its headers, so its header row is 2.
    const std::string csv = Copy("1099misc-title-row.csv");
    const std::unique_ptr<app::SettingsStore> store = app::OpenUserSettings();
    // Both sessions in this test share this memory, which is how the second session is offered the
    // mapping that the first one saved with.
    app::StoredMappings memory(*store);
    app::ImportSession session(ui, FormNumber("1099-MISC"), csv, &memory);
    const std::string extract = dir.File("window.txt");
    const std::string map = dir.File("window-map.csv");
    // The two save dialogs opened by the saving steps take these answers in order: first the
    // extract, then the map.
    ui.fileAnswers = {extract, map};
    const auto opening = std::vector<std::function<void()>>{
        [&] {
            ASSERT_NE(Window(), nullptr);
            EXPECT_FALSE(IsWindowEnabled(owner.Handle())) << "modal over the main window";
            EXPECT_NE(GetWindowLongPtrW(Window(), GWL_STYLE) & WS_THICKFRAME, 0) << "resizable";
            EXPECT_EQ(WindowText(Labelled(L"Header &row:")), L"2");
            EXPECT_EQ(WindowText(Labelled(L"&Delimiter:")), L"Comma (,)");
            EXPECT_FALSE(IsWindowEnabled(Labelled(L"S&heet:")));
            // Column B's header "Landlord rent" matches no field, so the column starts as (ignore)
            // and has the warning image.
            ASSERT_EQ(ListView_GetItemCount(MappingList()), 5);
            EXPECT_EQ(Cell(MappingList(), 1, 0), L"B");
            EXPECT_EQ(Cell(MappingList(), 1, 1), L"Landlord rent");
            EXPECT_EQ(Cell(MappingList(), 1, 2), L"(ignore)");
            EXPECT_EQ(Image(MappingList(), 1), SeverityIcons::ImageOf(Severity::Warning))
                << "the unmatched column is marked";
            EXPECT_EQ(ListView_GetItemCount(PreviewList()), 2);
            EXPECT_EQ(ListView_GetItemCount(ProblemsList()), 0);
            EXPECT_FALSE(IsWindowEnabled(Button(L"&Forget")));
            EXPECT_TRUE(IsWindowEnabled(Button(L"Save E&xtract...")));
        },
        Keys({VK_MENU, 'M'}), Keys({VK_HOME}), Keys({VK_DOWN}),
        [] { EXPECT_EQ(Selected(MappingList()), 1); }};
    const auto clash = std::vector<std::function<void()>>{
        [&] {
            // Column B now has Royalties, which column E already had, so the clash is listed
            // against column E and saving is disabled.
            EXPECT_EQ(Cell(MappingList(), 1, 3), L"chosen by hand");
            ASSERT_EQ(ListView_GetItemCount(ProblemsList()), 1);
            EXPECT_EQ(Cell(ProblemsList(), 0, ColumnTitled(ProblemsList(), L"Column")), L"E");
            EXPECT_FALSE(IsWindowEnabled(Button(L"Save E&xtract...")));
            EXPECT_FALSE(IsWindowEnabled(Button(L"Save and Co&nvert")));
        },
        Keys({VK_MENU, 'B'}), Keys({VK_HOME}), Keys({VK_RETURN}),
        [] {
            EXPECT_EQ(GetFocus(), MappingList()) << Describe(GetFocus());
            EXPECT_EQ(Selected(MappingList()), 4) << "the later column of the field";
        },
        Keys({VK_UP}), Keys({VK_UP}), Keys({VK_UP})};
    const auto saving = std::vector<std::function<void()>>{
        [&] {
            EXPECT_EQ(ListView_GetItemCount(ProblemsList()), 0);
            EXPECT_NE(Titles(PreviewList()).find(L";Rents;"), std::wstring::npos) << Titles(PreviewList());
            // The header is on row 2, so the first data row shown is the sheet's row 3.
            EXPECT_EQ(Cell(PreviewList(), 0, 0), L"3") << "the sheet's row";
            EXPECT_TRUE(IsWindowEnabled(Button(L"Save E&xtract...")));
        },
        Keys({VK_MENU, 'X'}), Keys({VK_MENU, 'P'}), Keys({VK_ESCAPE})};
    EXPECT_EQ(
        Show(session,
            Steps(opening, ChooseField(session, "Royalties"), clash, ChooseField(session, "Rents"), saving)),
        std::nullopt);
    ASSERT_EQ(ui.saveDialogs.size(), 2u);
    // The streamed text is evaluated only when the expectation fails, which is when messages is
    // not empty.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    const std::string saved = tbdm::test::ReadFileBytes(extract);
    // In the extract, each value is on a line of its own ending in CRLF.
    EXPECT_NE(saved.find("Anna Able\r\n123456789\r\n1200.50\r\n"), std::string::npos) << saved;
    // Given the map the window saved, the command line must produce identical bytes.
    EXPECT_EQ(CliImport(csv, {"--map", map, "--ignore-unknown"}), saved);

    // The mapping saved with is offered for the same headers until it is forgotten.
    app::ImportSession again(ui, FormNumber("1099-MISC"), csv, &memory);
    Show(again,
        {
            [] {
                EXPECT_EQ(Cell(MappingList(), 1, 3), L"remembered");
                EXPECT_TRUE(IsWindowEnabled(Button(L"&Forget")));
            },
            Keys({VK_MENU, 'F'}),
            [] {
                EXPECT_EQ(Cell(MappingList(), 1, 2), L"(ignore)");
                EXPECT_FALSE(IsWindowEnabled(Button(L"&Forget")));
                EXPECT_EQ(GetFocus(), MappingList()) << Describe(GetFocus());
            },
            Keys({VK_ESCAPE}),
        });
}

// A workbook: no delimiter or encoding to choose; Save and Convert closes the window with the
// extract saved, the command line's bytes for the same file.
TEST_F(ImportWindowTest, AWorkbookSavedAndConvertedClosesWithTheCommandLinesExtract)
{
    const std::string book = Copy("workbooks/misc-values.libreoffice.xlsx");
    // No memory is passed here, so nothing remembered can change the mapping.
    app::ImportSession session(ui, FormNumber("1099-MISC"), book);
    const std::string extract = dir.File("book.txt");
    ui.fileAnswers = {extract};
    const std::optional<std::string> converted = Show(session,
        {
            [] {
                // A workbook has no delimiter or encoding, so both boxes are disabled.
                for (const wchar_t* label : {L"&Delimiter:", L"&Encoding:"})
                    EXPECT_FALSE(IsWindowEnabled(Labelled(label))) << label;
                EXPECT_GT(ListView_GetItemCount(PreviewList()), 0);
                EXPECT_EQ(GetFocus(), MappingList()) << Describe(GetFocus());
            },
            Keys({VK_MENU, 'N'}),
        });
    EXPECT_EQ(converted, extract);
    // With no extra options, the command line must write the same bytes.
    EXPECT_EQ(tbdm::test::ReadFileBytes(extract), CliImport(book, {}));
}

// A workbook whose first sheet holds no header row: the sheet is chosen by keyboard, and the
// problem it left goes.
TEST_F(ImportWindowTest, AnotherSheetChosenByKeyboardReadsThatSheet)
{
    const std::string book = Copy("workbooks/book-first-hidden.libreoffice.xlsx");
    app::ImportSession session(ui, FormNumber("1099-MISC"), book);
    // The index of the Payees sheet gives the number of Downs needed after Home.
    const auto payees = std::ranges::find_if(
        session.Sheets(), [](const InspectedSheet& sheet) { return sheet.name == "Payees"; });
    ASSERT_NE(payees, session.Sheets().end());
    const auto index = payees - session.Sheets().begin();
    std::vector<std::function<void()>> steps{[] {
                                                 EXPECT_TRUE(IsWindowEnabled(Labelled(L"S&heet:")));
                                                 // While the first sheet is read, it leaves one
                                                 // problem and saving is disabled.
                                                 EXPECT_EQ(ListView_GetItemCount(ProblemsList()), 1);
                                                 EXPECT_FALSE(IsWindowEnabled(Button(L"Save E&xtract...")));
                                             },
        Keys({VK_MENU, 'H'}), Keys({VK_HOME})};
    // Each Down selects the next sheet, so after index presses the session reads Payees.
    for (std::ptrdiff_t step = 0; step < index; ++step)
        steps.push_back(Keys({VK_DOWN}));
    // The step captures by reference; session and index outlive it because Show runs every step
    // before it returns.
    steps.push_back([&] {
        EXPECT_EQ(session.Sheet(), static_cast<std::size_t>(index));
        EXPECT_EQ(WindowText(Labelled(L"S&heet:")), L"Payees");
        EXPECT_EQ(ListView_GetItemCount(ProblemsList()), 0);
        EXPECT_TRUE(IsWindowEnabled(Button(L"Save E&xtract...")));
    });
    steps.push_back(Keys({VK_ESCAPE}));
    Show(session, std::move(steps));
}

// Past the problems listed, the last row counts the others; Enter on it goes nowhere.
TEST_F(ImportWindowTest, ProblemsPastThoseListedAreCounted)
{
    std::string sheet = "Name line 1,Taxpayer id\r\n";
    // The file has 103 data rows, and the assertion below expects one problem for each row, some
    // listed and the rest only counted.
    for (int row = 0; row < 103; ++row)
        sheet += "Anna Able,12345678\r\n";
    const std::string csv = dir.File("many.csv");
    tbdm::test::WriteFileBytes(csv, sheet);
    app::ImportSession session(ui, FormNumber("1099-MISC"), csv);
    const auto listed = static_cast<int>(session.Problems().size());
    ASSERT_EQ(session.UnlistedProblems(), static_cast<std::uint64_t>(103 - listed));
    Show(session,
        {
            [&] {
                // The list holds every listed problem plus one row that counts the rest.
                ASSERT_EQ(ListView_GetItemCount(ProblemsList()), listed + 1);
                const int cause = ColumnTitled(ProblemsList(), L"Cause");
                EXPECT_EQ(
                    Cell(ProblemsList(), listed, cause), std::to_wstring(103 - listed) + L" more not listed");
                // The column after Cause holds the advice for the count row.
                EXPECT_EQ(Cell(ProblemsList(), listed, cause + 1), L"Fix those listed, then Check again.");
                EXPECT_EQ(Cell(ProblemsList(), listed, 0), L"") << "no severity for the count";
                const HIMAGELIST icons = ListView_GetImageList(ProblemsList(), LVSIL_SMALL);
                ASSERT_NE(icons, nullptr);
                EXPECT_EQ(ImageList_GetImageCount(icons), 3);
                for (int row = 0; row <= listed; ++row) {
                    const bool counted = row == listed;
                    EXPECT_EQ(Image(ProblemsList(), row),
                        counted ? I_IMAGENONE
                                : SeverityIcons::ImageOf(
                                    session.Problems()[static_cast<std::size_t>(row)].severity))
                        << "the severity's icon, none beside the count; row " << row;
                }
            },
            Keys({VK_MENU, 'B'}),
            Keys({VK_END}),
            Keys({VK_RETURN}),
            [] { EXPECT_EQ(GetFocus(), ProblemsList()) << Describe(GetFocus()); },
            Keys({VK_ESCAPE}),
        });
}

// Refused cells are marked in the preview and listed with their cause; ignoring their column by
// keyboard takes them away.
TEST_F(ImportWindowTest, IgnoringAColumnByKeyboardTakesItsRefusedCellsAway)
{
    const std::string csv = Copy("spreadsheets/misc-payees.libreoffice-raw.csv");
    app::ImportSession session(ui, FormNumber("1099-MISC"), csv);
    // This counts the problem rows whose Column cell names the given column.
    const auto inColumn = [](const wchar_t* column) {
        int count = 0;
        for (int row = 0; row < ListView_GetItemCount(ProblemsList()); ++row)
            count += Cell(ProblemsList(), row, ColumnTitled(ProblemsList(), L"Column")) == column ? 1 : 0;
        return count;
    };
    int before = 0;
    Show(session,
        {
            [&] {
                before = ListView_GetItemCount(ProblemsList());
                EXPECT_GT(inColumn(L"I"), 0);
                // A refused cell is shown between '!' marks, so B3's value appears as
                // "!12345678!".
                EXPECT_EQ(Cell(PreviewList(), 0, ColumnTitled(PreviewList(), L"Taxpayer id")), L"!12345678!")
                    << "B3 is refused: " << Utf8FromWide(Titles(PreviewList()));
                EXPECT_FALSE(IsWindowEnabled(Button(L"Save and Co&nvert")));
            },
            Keys({VK_MENU, 'M'}),
            Keys({VK_HOME}),
            Keys({VK_END}),
            Keys({VK_UP}),
            [] { EXPECT_EQ(Cell(MappingList(), Selected(MappingList()), 0), L"I"); },
            Keys({VK_TAB}),
            [] { EXPECT_EQ(GetFocus(), FieldChoice()) << Describe(GetFocus()); },
            Keys({VK_HOME}),
            [&] {
                EXPECT_EQ(inColumn(L"I"), 0);
                EXPECT_LT(ListView_GetItemCount(ProblemsList()), before);
                EXPECT_EQ(Titles(PreviewList()).find(L"Federal income tax withheld"), std::wstring::npos);
            },
            Keys({VK_MENU, 'C'}),
            [] { EXPECT_EQ(GetFocus(), Button(L"&Check")) << Describe(GetFocus()); },
            Keys({VK_ESCAPE}),
        });
}

// The header row typed by hand and Enter read the sheet again; emptied, it is found again.
TEST_F(ImportWindowTest, AHeaderRowTypedAndEnterReadTheSheetAgain)
{
    const std::string csv = Copy("1099misc-title-row.csv");
    app::ImportSession session(ui, FormNumber("1099-MISC"), csv);
    Show(session,
        {
            Keys({VK_MENU, 'R'}),
            [] { EXPECT_EQ(GetFocus(), Labelled(L"Header &row:")) << Describe(GetFocus()); },
            Keys({VK_END}),
            Keys({VK_BACK}),
            Keys({'1'}),
            Keys({VK_RETURN}),
            [&] {
                EXPECT_EQ(session.HeaderRow(), 1u);
                // With row 1 as the header row, the title text becomes the first column's header,
                // and the rows below it raise problems.
                EXPECT_EQ(Cell(MappingList(), 0, 1), L"Payees 2016 - Acme Corp");
                EXPECT_GT(ListView_GetItemCount(ProblemsList()), 0);
                EXPECT_FALSE(IsWindowEnabled(Button(L"Save E&xtract...")));
            },
            Keys({VK_BACK}),
            Keys({VK_TAB}),
            [&] {
                EXPECT_EQ(WindowText(Labelled(L"Header &row:")), L"2") << "found again on leaving the box";
                EXPECT_EQ(ListView_GetItemCount(ProblemsList()), 0);
            },
            Keys({VK_ESCAPE}),
        });
}

// Screen readers name a control by its text, or by the label just before it; Tab visits every
// enabled control in that order, the access keys reach the labelled ones.
TEST_F(ImportWindowTest, EveryControlHasANameScreenReadersReadInTabOrder)
{
    const std::string csv = Copy("1099misc-title-row.csv");
    app::ImportSession session(ui, FormNumber("1099-MISC"), csv);
    std::vector<HWND> tabOrder;
    // The walk goes through the child windows in sibling order, from GW_CHILD onwards.
    const auto walk = [&] {
        for (HWND control = GetWindow(Window(), GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            wchar_t className[64] = {};
            GetClassNameW(control, className, 64);
            const std::wstring kind = className;
            SCOPED_TRACE(Describe(control));
            if (kind == L"msctls_updown32")
                continue; // the arrows of the box before them
            if (kind == L"Button" || kind == L"Static") {
                EXPECT_FALSE(WindowText(control).empty());
            } else {
                // A control without a text of its own must come right after a label whose caption
                // ends in ':'.
                const HWND label = GetWindow(control, GW_HWNDPREV);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(WindowText(label).back(), L':');
            }
            // Static labels never take focus and Tab skips disabled controls, so only the
            // remaining controls belong in the expected order.
            if (kind != L"Static" && IsWindowEnabled(control))
                tabOrder.push_back(control);
        }
        ASSERT_FALSE(tabOrder.empty());
        // Focus starts on the first control, so n Tabs visit the second control through the last
        // and then wrap to the first; for [a,b,c], three Tabs visit b, c, a.
        SetFocus(tabOrder.front());
    };
    std::vector<std::function<void()>> steps{walk};
    std::vector<HWND> visited;
    // The twelve Tabs match the twelve enabled controls asserted below.
    for (int step = 0; step < 12; ++step) {
        steps.push_back(Keys({VK_TAB}));
        steps.push_back([&] { visited.push_back(GetFocus()); });
    }
    steps.push_back([&] {
        ASSERT_EQ(tabOrder.size(), 12u) << "the sheet and Forget are disabled for this CSV";
        // Rotating by one gives the order the Tabs visit, starting from focus on the first
        // control.
        std::rotate(tabOrder.begin(), tabOrder.begin() + 1, tabOrder.end());
        EXPECT_EQ(visited, tabOrder);
    });
    // Each access key must focus the control right after its label.
    for (const auto& [key, label] : std::vector<std::pair<WORD, const wchar_t*>>{{'R', L"Header &row:"},
             {'D', L"&Delimiter:"}, {'E', L"&Encoding:"}, {'M', L"&Mapping:"}, {'L', L"Fie&ld:"},
             {'V', L"Pre&view:"}, {'B', L"Pro&blems:"}}) {
        steps.push_back(Keys({VK_MENU, key}));
        steps.push_back([label] { EXPECT_EQ(GetFocus(), Labelled(label)) << Utf8FromWide(label); });
    }
    steps.push_back(Keys({VK_ESCAPE}));
    Show(session, std::move(steps));
}

} // namespace
} // namespace tbdm::win32
