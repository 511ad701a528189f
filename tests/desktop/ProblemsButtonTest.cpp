#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/problems/ProblemsWindow.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

namespace tbdm::desktop {
namespace {

class ProblemsButtonTest : public testing::Test {
protected:
    ProblemsButtonTest()
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The main window opens the user's remembered mappings: the test's own, never the user's.
    tbdm::test::ScopedUserSettings settings;
    test::ScriptedUserInterface ui;
    TForm1 form{ui};
};

TEST_F(ProblemsButtonTest, TheDesignStaysAndTheNewButtonsComeAfterItInRoomItLeaves)
{
    EXPECT_EQ(form.size(), QSize(678, 419));
    EXPECT_EQ(form.coForm->geometry(), QRect(8, 10, 102, 21));
    EXPECT_EQ(form.bDisplay->geometry(), QRect(8, 333, 102, 25));
    EXPECT_EQ(form.bVerify->geometry(), QRect(8, 364, 102, 25));
    EXPECT_EQ(form.lvDestination->geometry(), QRect(118, 10, 549, 380));
    EXPECT_EQ(form.TypeStatus->geometry(), QRect(118, 394, 552, 20));
    EXPECT_EQ(form.bProblems->text(), QStringLiteral("List All &Problems..."));
    EXPECT_EQ(form.bImport->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
        QStringLiteral("Import &Spreadsheet..."));
    const std::initializer_list<const QWidget*> design{
        form.coForm, form.bDisplay, form.bVerify, form.lvDestination, form.TypeStatus};
    for (const QPushButton* added : {form.bProblems, form.bImport}) {
        SCOPED_TRACE(added->text().toStdString());
        for (const QWidget* control : design)
            EXPECT_FALSE(added->geometry().intersects(control->geometry()))
                << control->metaObject()->className();
        EXPECT_TRUE(form.rect().contains(added->geometry()));
        // Each line of the caption fits, and the lines fit the button's height.
        const QStringList lines = QString(added->text()).remove(QLatin1Char('&')).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            EXPECT_LE(added->fontMetrics().horizontalAdvance(line), added->width() - 4) << "the caption fits";
        EXPECT_LE(lines.size() * added->fontMetrics().lineSpacing(), added->height() - 4);
    }
    EXPECT_FALSE(form.bImport->geometry().intersects(form.bProblems->geometry()));

    // Tab walks the design's controls in their order, then the new buttons; a ticked field
    // enables Display, which Tab skips while disabled.
    form.coForm->setCurrentIndex(29);
    form.SetRowTicked(0, true);
    form.coForm->setFocus();
    std::vector<QWidget*> order;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(order,
        (std::vector<QWidget*>{
            form.bDisplay, form.bVerify, form.lvDestination, form.bProblems, form.bImport}));
}

TEST_F(ProblemsButtonTest, AltPChecksTheChosenExtractAndOpensTheProblemsWindow)
{
    tbdm::test::TempDir dir;
    const std::string path = dir.File("w2g.txt");
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7}, {{"maybe"}, {"Y"}, {"2"}}));
    ui.fileAnswers.push_back(path);
    int rowsShown = -1;
    QString summary;
    // The access key clicks a moment later, and the window then runs its own loop: look
    // for it until it is there, read it and close it with Escape (it may not hold the focus
    // yet: the window system activates it a moment later).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        auto* problems = dynamic_cast<ProblemsWindow*>(QApplication::activeModalWidget());
        if (problems == nullptr)
            return;
        poll.stop();
        rowsShown = problems->Problems->model()->rowCount();
        summary = problems->Summary->toPlainText();
        QTest::keyClick(problems, Qt::Key_Escape);
    });
    poll.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsShown >= 0; }));
    EXPECT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(rowsShown, 2);
    EXPECT_TRUE(summary.contains(QStringLiteral("\nRecords with a problem: 2\n")));
    EXPECT_EQ(form.SelectorText(), "W-2G");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace tbdm::desktop
