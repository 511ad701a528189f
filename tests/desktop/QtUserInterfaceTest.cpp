/*
 * Drives QtUserInterface and the main window through real Qt windows, acting on each modal window
 * from a timer as a person would. WhenModalOpens queues a zero-delay timer before the call that
 * blocks, so the callback runs inside that window's own event loop, reads it, answers it and
 * rejects any dialog still shown so the call can return. Message tests read the box's label text,
 * file dialog tests type a name into the dialog's name box, and progress tests poll the active
 * modal window to find the progress dialog, its caption and its place.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QStringPrintTo.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/userinterface/QtUserInterface.h"
#include "support/TempDir.h"

namespace tbdm::desktop {
namespace {

// Runs whileShown inside the next modal window the program opens, as a person would act.
void WhenModalOpens(const std::function<void(QWidget&)>& whileShown)
{
    // A zero-delay shot fires only once an event loop runs, here the modal window's own loop
    // started by the blocking call that follows; queued after that call it would not fire while
    // the window blocks.
    QTimer::singleShot(0, [whileShown] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        whileShown(*modal);
        // A dialog the callback left open is rejected so its loop ends and the test does not hang;
        // one already closed is left alone.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->reject();
    });
}

QString LabelOf(QWidget& box)
{
    // An empty string comes back when the label is not found, so the checks fail instead of
    // dereferencing null.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label == nullptr ? QString() : label->text();
}

TEST(QtUserInterfaceTest, AMessageShowsPathsAsUtf8AndValuesAsWindows1252)
{
    QtUserInterface ui;
    Text message("Destination field \"Name\" maps to an invalid SSN \" 98765432 \"\r\n\r\nEXTRACT = ");
    // Paths go in with AppendPath and the value byte with Append; the check below expects the path
    // bytes read as UTF-8, the lone value byte shown as é and the path's invalid byte as the
    // replacement character.
    message
        .AppendPath("/data/donn\xC3\xA9"
                    "es/caf\xC3\xA9.txt")
        .Append(" \xE9")
        .AppendPath("/bad\xFF");
    QString shown;
    WhenModalOpens([&](QWidget& box) {
        shown = LabelOf(box);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ui.MessageBox("Tabrix Data Merge Module ", message, app::MessageIcon::Error, app::MessageButtons::Ok);
    const QChar nbsp(0x00A0);
    // The blanks inside the quotes come out as no-break spaces, so the value's edges stay visible
    // and no line breaks there.
    EXPECT_TRUE(shown.contains(
        QStringLiteral("SSN \"") + nbsp + QStringLiteral("98765432") + nbsp + QLatin1Char('"')))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\"Name\"")));
    EXPECT_TRUE(
        shown.endsWith(QString::fromUtf8("EXTRACT = /data/donn\u00E9es/caf\u00E9.txt \u00E9/bad\uFFFD")))
        << shown.toStdString();
}

TEST(QtUserInterfaceTest, ALongQuotedValueMayBreakBetweenCharactersButNeverAtItsBlanks)
{
    QtUserInterface ui;
    const std::string value(60, 'x');
    QString shown;
    WhenModalOpens([&](QWidget& box) {
        shown = LabelOf(box);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ui.MessageBox("T", Text("value \" " + value + "\""), app::MessageIcon::Error, app::MessageButtons::Ok);
    // Expected for 60 x's: quote, no-break space, one x, then 59 pairs of zero-width space and x,
    // and a last zero-width space before the closing quote, so the label may wrap between any two
    // characters but not at the blank.
    QString expected = QStringLiteral("value \"") + QChar(0x00A0) + QLatin1Char('x');
    for (int i = 1; i < 60; ++i)
        expected += QChar(0x200B) + QStringLiteral("x");
    EXPECT_EQ(shown, expected + QChar(0x200B) + QLatin1Char('"'));
}

class FileDialogTest : public testing::Test {
protected:
    FileDialogTest()
    {
        tbdm::test::WriteFileBytes(dir.File("good-w2.txt"), "x");
    }

    // Types name into the focused file name box of the dialog and presses Return.
    static void TypeAndAccept(QWidget& dialog, const QString& name)
    {
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        nameBox->setFocus();
        // Keys go to whichever widget holds the focus, which after setFocus is the name box.
        QTest::keyClicks(QApplication::focusWidget(), name);
        // The name box offers completions in a popup; the name typed is what counts.
        if (QApplication::activePopupWidget() != nullptr)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A dialog still shown after Return did not accept the name; rejecting it lets the
        // blocking call in the test return.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog did not take " << name.toStdString();
            static_cast<QDialog&>(dialog).reject();
        }
    }

    app::FileDialogOptions Options(const char* title) const
    {
        app::FileDialogOptions options;
        options.title = title;
        options.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
        options.defaultExtension = "TXT";
        options.fileName = Text(dir.File("")).Append("");
        return options;
    }

    tbdm::test::TempDir dir;
    QtUserInterface ui;
};

TEST_F(FileDialogTest, OpenIsTitledOpenAndFindsATypedNameWithItsExtension)
{
    QString title;
    WhenModalOpens([&](QWidget& dialog) {
        title = dialog.windowTitle();
        static_cast<QFileDialog&>(dialog).setDirectory(QString::fromStdString(dir.Path().string()));
        TypeAndAccept(dialog, QStringLiteral("good-w2"));
    });
    // An empty title leaves the dialog the caption the test expects, "Open", and the typed name
    // without an extension still finds the .txt file.
    const std::optional<std::string> chosen = ui.GetOpenFileName(Options(""));
    EXPECT_EQ(title, QStringLiteral("Open"));
    EXPECT_EQ(chosen, dir.File("good-w2.txt"));
}

TEST_F(FileDialogTest, SaveAddsTheExtensionInLowerCase)
{
    WhenModalOpens([&](QWidget& dialog) {
        static_cast<QFileDialog&>(dialog).setDirectory(QString::fromStdString(dir.Path().string()));
        TypeAndAccept(dialog, QStringLiteral("noext"));
    });
    // The default extension "TXT" is added in lower case to a name typed without one.
    EXPECT_EQ(ui.GetSaveFileName(Options("SAVE W-2 TEMPLATE")), dir.File("noext.txt"));
}

// The dialog starts in the folder the program remembered, unless the name it offers has a
// folder of its own.
TEST_F(FileDialogTest, StartsInTheRememberedFolderUnlessTheOfferedNameHasOne)
{
    tbdm::test::TempDir other;
    const struct {
        const char* name;
        std::string fileName;
        std::string expected;
    } cases[] = {
        {"bare name", "offered.txt", dir.Path().string()},
        {"name with a folder", other.File("offered.txt"), other.Path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        WhenModalOpens([&](QWidget& dialog) {
            shown = static_cast<QFileDialog&>(dialog).directory().absolutePath();
            // Only the starting folder is wanted, so the dialog is cancelled and the call returns
            // no name.
            static_cast<QDialog&>(dialog).reject();
        });
        app::FileDialogOptions options = Options("SAVE W-2 TEMPLATE");
        options.fileName = Text(c.fileName);
        // The remembered folder is dir: the bare name must start there, the name carrying other's
        // folder must start in other.
        options.folder = dir.Path().string();
        EXPECT_EQ(ui.GetSaveFileName(options), std::nullopt);
        EXPECT_EQ(shown.toStdString(), c.expected);
    }
}

// Enough records for the progress to show.
std::string LargeExtract()
{
    // A header, then 30000 records of three lines each (a name, a number, an amount), so the run
    // is long enough for the progress to appear.
    std::string bytes = "FORM 1098-E\r\nKEY 0191000000000010010000\r\n{BEGIN DATA}\r\n";
    for (int r = 0; r < 30000; ++r)
        bytes += "Name " + std::to_string(r) + "\r\n123456789\r\n1.00\r\n";
    return bytes + "{END DATA}\r\n";
}

TEST(QtUserInterfaceProgressTest, CommandLineModeShowsTheProgressCentredUnderTheMainWindowsCaption)
{
    tbdm::test::TempDir dir;
    tbdm::test::TempDir config;
    // Settings are read from an empty temporary folder for this run only, then the variable is
    // removed again.
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    const std::string extract = dir.File("big.txt");
    tbdm::test::WriteFileBytes(extract, LargeExtract());
    QtUserInterface ui{std::chrono::milliseconds(0)};
    // Given an extract on its command line, the form runs it when shown; show returns after the
    // run with the form hidden.
    TForm1 form(ui, {"prog", extract});
    ui.SetProgressOwner(&form);
    QString title;
    QPoint centre;
    // Watches the screen through the run: notes the progress, answers the instructions.
    QTimer watcher;
    // Polled every millisecond through the run: the last progress caption and centre seen are
    // kept, and any message box is answered with Return so the run goes on.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            title = progress->windowTitle();
            centre = progress->frameGeometry().center();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    watcher.start(1);
    form.show();
    watcher.stop();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(title, QStringLiteral("Tabrix Data Merge Module [ 2016 ]"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within 2 pixels, counted along both axes, of the work area's centre, allowing for rounding.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
}

// A run started from a modal window over the main window (the import window): the progress is
// that window's, so the window hears no click while the run holds the event loop.
TEST(QtUserInterfaceProgressTest, ProgressOverAModalWindowBlocksThatWindow)
{
    QWidget mainWindow;
    mainWindow.show();
    QDialog modal(&mainWindow);
    modal.setModal(true);
    modal.show();
    QtUserInterface ui{std::chrono::milliseconds(0)};
    ui.SetProgressOwner(&mainWindow);
    // The owner named is the main window, yet the progress must belong to the modal dialog above
    // it so that dialog gets no input while the run holds the loop.
    EXPECT_TRUE(ui.ShowProgress("Checking the data extract", 10));
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->parentWidget(), &modal);
    ui.EndProgress();
    // Ending the progress gives the modal dialog back its place as the active modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), &modal);
}

} // namespace
} // namespace tbdm::desktop
