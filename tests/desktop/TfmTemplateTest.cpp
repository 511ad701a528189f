/*
 * Drives the template viewer through the main window. A form and rows are chosen, Display Template
 * is pressed, and checks run from a zero-delay timer while the modal viewer is open, before it is
 * closed. The scripted user answers the save and printer dialogs, and printing goes to a PDF that
 * is read back. The tests cover layout, placement, help, the memo's text and read-only state,
 * saving with CRLF endings, printing, and the messages shown on failure.
 */
#include <cerrno>
#include <cstring>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "KeysToFocus.h"
#include "PdfText.h"
#include "QStringPrintTo.h"
#include "ScriptedUserInterface.h"
#include "UserGuideStub.h"
#include "core/messages/UserError.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {
namespace {

constexpr int k1095CPosition = 2;
constexpr int kW2Position = 29;

// Stands for a user who sets up the printer and confirms. The job is redirected to a landscape A4
// PDF at the given path.
std::function<bool(QPrinter&)> PrintToPdf(const QString& path)
{
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Wide enough for every template line of the tests, so none is broken.
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so it cannot equal any expected non-empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TfmTemplateTest : public testing::Test {
protected:
    TfmTemplateTest()
    {
        // The main window shows this viewer when Display is pressed, so the tests can reach its
        // widgets.
        form.SetTemplateViewer(&viewer);
        form.show();
    }

    // Presses "Display Template" and runs inside the modal viewer, then closes it.
    void DisplayTemplate(const std::function<void()>& whileShown)
    {
        bool shown = false;
        // The modal viewer runs its own event loop inside the click. That loop fires this timer
        // while the viewer is up, and closing it lets the click return.
        QTimer::singleShot(0, &viewer, [&] {
            shown = viewer.isVisible() && viewer.isModal();
            whileShown();
            viewer.bClose->click();
        });
        form.bDisplay->click();
        EXPECT_TRUE(shown) << "the viewer was shown modally";
        EXPECT_FALSE(viewer.isVisible());
    }

    // The template of a form with a few fields ticked, as the main window builds it.
    void LoadTemplate(int position, std::initializer_list<int> tickedRows)
    {
        // Shows the chosen form's template once so the memo is filled; the tests that follow act
        // on it.
        form.coForm->setCurrentIndex(position);
        for (int row : tickedRows)
            form.SetRowTicked(row, true);
        DisplayTemplate([] {});
    }

    QStringList VisibleMemoLines() const
    {
        return test::VisibleLines(viewer.RzMemo1->toPlainText().split('\n'));
    }

    test::ScriptedUserInterface ui;
    TForm1 form{ui};
    // Built after ui and form, both of which it takes.
    TfmTemplate viewer{ui, form};
    QTemporaryDir folder;
};

TEST_F(TfmTemplateTest, IsLaidOutAsDesigned)
{
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Data Extract Template"));
    EXPECT_FALSE(viewer.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(viewer.RzMemo1->isReadOnly());
    EXPECT_EQ(viewer.RzMemo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(viewer.RzMemo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(viewer.RzMemo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(viewer.RzMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(viewer.RzMemo1->focusPolicy() & Qt::TabFocus);
    const QFontInfo memoFont(viewer.RzMemo1->font());
    EXPECT_TRUE(memoFont.bold());
    EXPECT_EQ(memoFont.pointSize(), 10);
    EXPECT_TRUE(memoFont.fixedPitch()) << memoFont.family().toStdString();

    struct Button {
        QPushButton* button;
        const char* caption;
        QRect geometry;
        Qt::Key accessKey;
    };
    // Geometries are relative to the button panel, their parent.
    const Button buttons[] = {
        {viewer.bPrint, "&Print", QRect(10, 9, 75, 25), Qt::Key_P},
        {viewer.bSave, "&Save", QRect(93, 9, 75, 25), Qt::Key_S},
        {viewer.bClose, "&Close", QRect(604, 9, 75, 25), Qt::Key_C},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(b.button->geometry(), b.geometry);
        EXPECT_EQ(b.button->parentWidget(), viewer.RzPanel1);
        EXPECT_EQ(QKeySequence::mnemonic(b.button->text()), QKeySequence(Qt::ALT | b.accessKey));
    }
    // Tab order runs Print, Save, Close.
    EXPECT_EQ(viewer.bPrint->nextInFocusChain(), viewer.bSave);
    EXPECT_EQ(viewer.bSave->nextInFocusChain(), viewer.bClose);
}

TEST_F(TfmTemplateTest, OpensOnTheMainWindowsCornerWithItsDesignedClientArea)
{
    form.coForm->setCurrentIndex(kW2Position);
    form.SetRowTicked(3, true);
    // Two corners, so that a viewer placed only once would fail the second.
    for (const QPoint corner : {QPoint(150, 60), QPoint(40, 30)}) {
        SCOPED_TRACE(corner.x());
        form.move(corner);
        DisplayTemplate([&] {
            EXPECT_EQ(viewer.pos(), form.pos());
            // The same 688 by 446 client area that TAutoSize gives: a 405-pixel memo above a
            // 41-pixel panel.
            EXPECT_EQ(viewer.size(), QSize(688, 446));
            EXPECT_EQ(viewer.RzMemo1->geometry(), QRect(0, 0, 688, 405));
            EXPECT_EQ(viewer.RzPanel1->geometry(), QRect(0, 405, 688, 41));
            EXPECT_EQ(viewer.minimumSize(), viewer.maximumSize()) << "a dialog frame does not resize";
        });
    }
}

TEST_F(TfmTemplateTest, F1OpensTheGuideAtTheViewersSection)
{
    form.coForm->setCurrentIndex(kW2Position);
    form.SetRowTicked(3, true);
    DisplayTemplate([&] {
        // The offscreen platform does not activate a window that has an owner.
        QApplication::setActiveWindow(&viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        viewer.RzMemo1->setFocus();
        test::Press(Qt::Key_F1);
    });
    EXPECT_EQ(ui.browserAddresses, std::vector{test::StubGuideAddress(app::HelpTopic::TemplateViewer)});
}

TEST_F(TfmTemplateTest, DisplayShowsTheTemplateOfTheTickedRowsAndTwoClicksGiveTheSameText)
{
    form.coForm->setCurrentIndex(kW2Position);
    // Ticked out of order, yet the labels below come in row order.
    form.SetRowTicked(19, true);
    form.SetRowTicked(1, true);
    QString first;
    DisplayTemplate([&] { first = viewer.RzMemo1->toPlainText(); });
    const QStringList lines = first.split('\n');
    // Two header lines then 37 more lines.
    ASSERT_EQ(lines.size(), 2 + 37);
    EXPECT_EQ(lines[0], QStringLiteral("FORM W-2"));
    // The digits after "KEY 063" number 2 + 17 + 1 + 43 = 63, as many as W-2's rows, with 1s at
    // offsets 1 and 19, the two ticked rows.
    EXPECT_EQ(lines[1],
        QStringLiteral("KEY 063") + QStringLiteral("01") + QString(17, '0') + QStringLiteral("1")
            + QString(43, '0'));
    EXPECT_EQ(lines[3], QStringLiteral("First name"));
    EXPECT_EQ(lines[4], QStringLiteral("Wages"));
    EXPECT_EQ(
        lines.back(), QStringLiteral("   This is easily implemented using Windows ShellExecute() function."));

    // Displaying again rebuilds the same text rather than adding to it.
    DisplayTemplate([&] { EXPECT_EQ(viewer.RzMemo1->toPlainText(), first); });
    EXPECT_EQ(form.CountTickedFields(), 2) << "the main window is unchanged";
}

TEST_F(TfmTemplateTest, TheMemoCannotBeChangedButCanBeCopied)
{
    LoadTemplate(kW2Position, {0});
    const QString text = viewer.RzMemo1->toPlainText();
    // Keys typed into the read-only memo must change nothing.
    QTest::keyClicks(viewer.RzMemo1, QStringLiteral("typed"));
    QTest::keyClick(viewer.RzMemo1, Qt::Key_Delete);
    EXPECT_EQ(viewer.RzMemo1->toPlainText(), text);

    viewer.RzMemo1->selectAll();
    viewer.RzMemo1->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text);
}

TEST_F(TfmTemplateTest, SaveWritesTheMemoLinesEachEndedByCrLf)
{
    LoadTemplate(kW2Position, {1, 3});
    const QString path = folder.filePath(QStringLiteral("FORM W-2 TEMPLATE.txt"));
    {
        // A longer file already in place, so a write that did not truncate would leave trailing x
        // bytes.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(20000, 'x'));
    }
    // Answers the save dialog with this path.
    ui.fileAnswers.push_back(path.toStdString());
    viewer.bSave->click();

    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    const app::FileDialogOptions& options = ui.saveDialogs[0];
    EXPECT_EQ(options.title.Bytes(), "SAVE FORM W-2 TEMPLATE");
    EXPECT_EQ(options.fileName.Bytes(), "FORM W-2 TEMPLATE.txt");
    EXPECT_EQ(options.filter, "Text Files|*.txt");
    EXPECT_EQ(options.defaultExtension, "TXT");
    EXPECT_TRUE(options.overwritePrompt);

    QByteArray expected;
    for (const std::string& line : viewer.MemoLines())
        expected.append(QByteArray::fromStdString(line)).append("\r\n");
    EXPECT_EQ(ReadAll(path), expected) << "the old, longer file is replaced whole";
    EXPECT_TRUE(expected.contains("{END DATA}\r\n\r\nINSTRUCTIONS"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TfmTemplateTest, CancellingTheSaveDialogWritesNothingAndSaysNothing)
{
    LoadTemplate(kW2Position, {1});
    // The queued nullopt cancels the save dialog.
    ui.fileAnswers.push_back(std::nullopt);
    viewer.bSave->click();
    EXPECT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TfmTemplateTest, SavingIntoAMissingFolderShowsTheCreateErrorAndLeavesNothing)
{
    LoadTemplate(kW2Position, {1});
    // The missing folder makes the file impossible to create.
    const QString path = folder.filePath(QStringLiteral("missing/FORM W-2 TEMPLATE.txt"));
    ui.fileAnswers.push_back(path.toStdString());
    viewer.bSave->click();

    ASSERT_EQ(ui.messages.size(), 1u);
    // The caption must match exactly, including its trailing space.
    EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module ");
    // The reason is the platform's own text for ENOENT, so the expected message matches the local
    // system.
    EXPECT_EQ(QString::fromStdString(ui.messages[0].text),
        QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ")
            + QString::fromLocal8Bit(std::strerror(ENOENT)) + QStringLiteral("."));
    EXPECT_EQ(ui.messages[0].icon, app::MessageIcon::Error);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(TfmTemplateTest, PrintNamesTheJobAndPrintsEveryLineUnderAnHourglassForTheDialog)
{
    LoadTemplate(k1095CPosition, {0, 5});
    const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
    ui.printerSetup = PrintToPdf(pdf);
    viewer.bPrint->click();

    EXPECT_TRUE(ui.messages.empty());
    // The busy cursor was on once, while the printer dialog was open, and the count is back to
    // zero afterwards.
    EXPECT_EQ(ui.busyDuringPrinterSetup, std::vector<bool>{true});
    EXPECT_EQ(ui.busyDepth, 0);
    // The job title, read back from the PDF, names the form's template.
    EXPECT_EQ(test::ReadPdfTitle(pdf), QStringLiteral("FORM 1095-C DATA EXTRACT TEMPLATE"));
    EXPECT_EQ(test::ReadPdfText(pdf).AllLines(), VisibleMemoLines());
}

TEST_F(TfmTemplateTest, ThePrinterDialogsHourglassEndsWhateverItsOutcome)
{
    struct Case {
        const char* name;
        std::function<bool(QPrinter&)> setup;
        size_t messages;
    };
    const Case cases[] = {
        {"cancelled", [](QPrinter&) { return false; }, 0},
        {"failed", [](QPrinter&) -> bool { throw UserError("No printer is installed"); }, 1},
    };
    LoadTemplate(kW2Position, {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each count covers one click.
        ui.messages.clear();
        ui.printerSetup = c.setup;
        viewer.bPrint->click();
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_EQ(ui.messages.size(), c.messages);
    }
    // Neither outcome writes a file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(TfmTemplateTest, AJobThatCannotStartShowsThePrinterError)
{
    LoadTemplate(kW2Position, {1});
    // Set-up succeeds, but the PDF's folder does not exist, so the job cannot start.
    const QString pdf = folder.filePath(QStringLiteral("missing/job.pdf"));
    ui.printerSetup = PrintToPdf(pdf);
    viewer.bPrint->click();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Printing failed: the print job could not be started.");
    EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module ");
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace tbdm::desktop
