#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QStringPrintTo.h"
#include "ScriptedUserInterface.h"
#include "core/extract/ConversionRun.h"
#include "desktop/import/ImportWindow.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/problems/ProblemsWindow.h"
#include "desktop/viewer/TfmTemplate.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

namespace tbdm::desktop {
namespace {

constexpr int kW2Position = 29;
constexpr std::uint8_t k1099MiscForm = 20;

// What a screen reader says of a control, from Qt's accessibility interface.
QString ReaderText(QWidget& control, QAccessible::Text text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    return accessible != nullptr ? accessible->text(text) : QString();
}

// The control a focused widget belongs to: a combo box's line edit is the combo box.
QWidget* ControlOf(QWidget* focused)
{
    while (focused != nullptr && focused->accessibleName().isEmpty() && !focused->isWindow())
        focused = focused->parentWidget();
    return focused;
}

// A label that names another control is that control's caption, read with it.
bool IsControl(const QWidget& widget)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget) || (label != nullptr && label->buddy() == nullptr);
}

// Every control of a window by its accessible name, sorted; each also has a description that
// a screen reader reads. The parts a control is made of (a list's scroll bars, a combo box's
// line edit) and the windows it owns are not its controls.
QStringList ControlNames(QWidget& window)
{
    QStringList names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        bool part = widget->isWindow();
        for (QWidget* up = widget->parentWidget(); up != &window; up = up->parentWidget())
            part = part || up->isWindow() || IsControl(*up) || qobject_cast<QAbstractScrollArea*>(up);
        if (part || !IsControl(*widget))
            continue;
        EXPECT_FALSE(widget->accessibleDescription().isEmpty()) << widget->metaObject()->className();
        EXPECT_EQ(ReaderText(*widget, QAccessible::Description), widget->accessibleDescription());
        names << widget->accessibleName();
    }
    names.sort();
    return names;
}

// The controls a person reaches with the Tab key from the window's first, until the focus
// comes back round to it.
QStringList TabWalk(QWidget& window, QWidget& first)
{
    window.show();
    // The offscreen platform does not activate a window that has an owner; a window manager does.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    first.setFocus();
    QStringList reached;
    for (int step = 0; step < 16; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || (step > 0 && ControlOf(focused) == &first))
            break;
        reached << ControlOf(focused)->accessibleName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return reached;
}

// A window, and the control that has the focus when it opens.
struct Opened {
    QWidget& window;
    QWidget& first;
};

// Runs a check while a window is open as a person opens it.
using Check = std::function<void(Opened)>;
using OpenWindow = std::function<void(const Check&)>;

struct WindowCase {
    const char* name;
    OpenWindow whileOpen;
    QStringList tabOrder;
    QStringList controls;
};

class AccessibilityTest : public testing::Test {
protected:
    AccessibilityTest()
    {
        form.SetTemplateViewer(&viewer);
    }

    void MainWindow(const Check& check)
    {
        check({form, *form.coForm});
    }

    void MainWindowWithATick(const Check& check)
    {
        form.coForm->setCurrentIndex(kW2Position);
        form.SetRowTicked(1, true);
        check({form, *form.coForm});
    }

    // The viewer, opened with Alt+D from the main window as a person does; the access key
    // presses its button a moment later, and the viewer stays modal until it is closed.
    void Viewer(const Check& check)
    {
        MainWindowWithATick([](Opened main) { TabWalk(main.window, main.first); });
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &viewer, [&] {
            if (!viewer.isVisible() || ran)
                return;
            ran = true;
            check({viewer, *viewer.bPrint});
            if (viewer.isVisible())
                viewer.bClose->click();
        });
        poll.start(10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran && !viewer.isVisible(); }));
    }

    // A W-2G extract with a bad indicator and a bad wager code.
    void Problems(const Check& check)
    {
        const std::string path = m_dir.File("w2g.txt");
        tbdm::test::WriteFileBytes(
            path, tbdm::test::MakeExtract("W-2G", {7, 15}, {{"maybe", "1"}, {"Y", "0"}}));
        FixedClock clock(2016);
        ConversionObserver quiet;
        ProblemsWindow problems(
            ui, CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100), nullptr);
        check({problems, *problems.Problems});
    }

    // A CSV with a title row and a column whose header names no field, opened in the import
    // window as the main window opens it.
    void Import(const Check& check)
    {
        const std::string path = m_dir.File("landlords.csv");
        tbdm::test::WriteFileBytes(path,
            "Payees 2016,,\r\nName line 1,Landlord rent,Taxpayer id\r\nAnna Able,1200.50,123456789\r\n");
        app::ImportSession session(ui, k1099MiscForm, path);
        ImportWindow import(ui, session, &form);
        check({import, *import.seHeaderRow});
    }

    // The main window opens the user's remembered mappings: the test's own, never the user's.
    tbdm::test::ScopedUserSettings m_settings;
    test::ScriptedUserInterface ui;
    TForm1 form{ui};
    TfmTemplate viewer{ui, form};
    tbdm::test::TempDir m_dir;
};

// The main window's tab order is the design's (selector, its two buttons, the field list);
// "List All Problems..." and "Import Spreadsheet..." come after them. "Display Template" is skipped while
// disabled.
TEST_F(AccessibilityTest, TabWalksEveryWindowInItsOrderAndEveryControlIsNamedAndDescribed)
{
    const QStringList mainControls = {"Display Template", "Field type", "Fields", "Form",
        "Import Spreadsheet", "List All Problems", "Verify an Extract"};
    const WindowCase cases[] = {
        {"main window at start", [this](const Check& check) { MainWindow(check); },
            {"Form", "Verify an Extract", "Fields", "List All Problems", "Import Spreadsheet"}, mainControls},
        {"main window with a field ticked", [this](const Check& check) { MainWindowWithATick(check); },
            {"Form", "Display Template", "Verify an Extract", "Fields", "List All Problems",
                "Import Spreadsheet"},
            mainControls},
        {"template viewer", [this](const Check& check) { Viewer(check); }, {"Print", "Save", "Close"},
            {"Close", "Print", "Save", "Template"}},
        {"problems window", [this](const Check& check) { Problems(check); },
            {"Problems", "Explanation", "Copy Rows", "Save as CSV", "Close", "Summary", "Errors (2)",
                "Warnings (0)", "Notices (0)"},
            {"Close", "Copy Rows", "Errors (2)", "Explanation", "Notices (0)", "Problems", "Save as CSV",
                "Show", "Summary", "Warnings (0)"}},
        // The sheet is a choice only in a workbook of several sheets, Forget only with a
        // remembered mapping: Tab skips them while disabled.
        {"import window", [this](const Check& check) { Import(check); },
            {"Header row", "Delimiter", "Encoding", "Mapping", "Preview", "Problems", "Check", "Save Extract",
                "Save and Convert", "Save Map", "Cancel"},
            {"Cancel", "Check", "Delimiter", "Encoding", "Forget", "Header row", "Mapping", "Mapping source",
                "Preview", "Problems", "Save Extract", "Save Map", "Save and Convert", "Sheet"}},
    };
    for (const WindowCase& window : cases) {
        SCOPED_TRACE(window.name);
        bool checked = false;
        window.whileOpen([&](Opened opened) {
            EXPECT_EQ(TabWalk(opened.window, opened.first), window.tabOrder);
            EXPECT_EQ(ControlNames(opened.window), window.controls);
            checked = true;
        });
        EXPECT_TRUE(checked);
    }
}

// Escape closes every dialog; Enter closes the problems window from its table too.
TEST_F(AccessibilityTest, EscapeAndEnterCloseTheDialogs)
{
    const struct {
        const char* name;
        OpenWindow whileOpen;
        Qt::Key key;
    } cases[] = {
        {"viewer, Escape", [this](const Check& check) { Viewer(check); }, Qt::Key_Escape},
        {"problems window, Escape", [this](const Check& check) { Problems(check); }, Qt::Key_Escape},
        {"problems window, Enter", [this](const Check& check) { Problems(check); }, Qt::Key_Return},
        {"import window, Escape", [this](const Check& check) { Import(check); }, Qt::Key_Escape},
    };
    for (const auto& dialog : cases) {
        SCOPED_TRACE(dialog.name);
        bool closed = false;
        dialog.whileOpen([&](Opened opened) {
            TabWalk(opened.window, opened.first);
            QTest::keyClick(QApplication::focusWidget(), dialog.key);
            closed = !opened.window.isVisible();
        });
        EXPECT_TRUE(closed);
    }
}

} // namespace
} // namespace tbdm::desktop
