/*
 * Prints template lines through the same steps the viewer uses and reads the text back from the
 * PDF. The lines are encoded to Windows-1252, paged by the application layer against the measured
 * page, and printed with the memo font. The tests check line order and blank lines, the breaking
 * of a line wider than the page, a full W-2C template running onto a second page, and the error
 * raised when the job cannot start.
 */
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PdfText.h"
#include "QStringPrintTo.h"
#include "core/messages/UserError.h"
#include "core/schema/FieldSchema.h"
#include "core/template/TemplateText.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/viewer/TemplatePrinter.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {
namespace {

class TemplatePrinterTest : public testing::Test {
protected:
    TemplatePrinterTest()
    {
        // A PDF on A4 with fixed 15 mm margins gives the same characters per line and lines per
        // page on every run.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }

    // As the template viewer prints: measured, paged by the application layer, printed.
    void PrintTextLines(const QStringList& lines)
    {
        std::vector<std::string> bytes;
        // Paging works on encoded bytes, so each line is converted first, as the viewer's memo
        // lines are.
        for (const QString& line : lines)
            bytes.push_back(EncodeWindows1252(line));
        const QFont font = TemplateMemoFont();
        // The page is measured with the same printer and font that print it, so breaks and page
        // ends match the output.
        PrintPages(printer, app::PageTemplateLines(bytes, MeasurePage(printer, font)), font);
    }

    test::PdfText Print(const QStringList& lines)
    {
        PrintTextLines(lines);
        return test::ReadPdfText(pdfPath);
    }

    QTemporaryDir folder;
    // Built after folder, which it depends on, because members are initialised in declaration
    // order.
    QString pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(TemplatePrinterTest, EveryLineIsPrintedInOrder)
{
    const QStringList lines = {QStringLiteral("FORM W-2"), QStringLiteral("KEY 003101"),
        QStringLiteral("{BEGIN DATA}"), QString(), QStringLiteral("   indented by three blanks"), QString(),
        QString(), QStringLiteral("last")};
    const test::PdfText printed = Print(lines);
    EXPECT_EQ(printed.pages.size(), 1);
    EXPECT_EQ(printed.AllLines(), test::VisibleLines(lines));
}

TEST_F(TemplatePrinterTest, ALineWiderThanThePageIsBrokenOntoTheNextPrintedLine)
{
    // 150 characters: about 85 of this font fit across A4 within the margins.
    const QString digits = QStringLiteral("0123456789").repeated(15);
    const QStringList printed = Print({QStringLiteral("before"), digits, QStringLiteral("after")}).AllLines();
    // Three lines in and four out: only the 150-digit line is split, into two parts.
    ASSERT_EQ(printed.size(), 4);
    EXPECT_EQ(printed[0], QStringLiteral("before"));
    // Joined, the two parts give back every digit with nothing lost or added.
    EXPECT_EQ(printed[1] + printed[2], digits);
    EXPECT_GT(printed[1].size(), printed[2].size()) << "the first part is as long as fits";
    EXPECT_EQ(printed[3], QStringLiteral("after"));
}

TEST_F(TemplatePrinterTest, TheW2cTemplateWithEveryFieldTickedRunsOntoASecondPage)
{
    const std::vector<Field> fields = LoadFields(33);
    std::vector<TemplateField> ticked;
    for (const Field& field : fields)
        ticked.push_back({field.label, true});
    QStringList lines;
    // Every field is ticked, so the template is as long as this form allows.
    for (const std::string& line : BuildTemplateLines("W-2C", ticked, "tbdatamerge"))
        lines.append(DecodeWindows1252(line));
    ASSERT_EQ(lines.size(), 135);

    // Across the page, so that the KEY line's 106 characters are not broken.
    printer.setPageOrientation(QPageLayout::Landscape);
    const test::PdfText printed = Print(lines);
    EXPECT_GT(printed.pages.size(), 1);
    EXPECT_EQ(printed.AllLines(), test::VisibleLines(lines));
}

TEST_F(TemplatePrinterTest, AJobThatCannotStartPrintsNothing)
{
    // The PDF cannot be created inside a folder that does not exist, so the job fails to start.
    const QString unreachable = folder.filePath(QStringLiteral("no such folder/printed.pdf"));
    printer.setOutputFileName(unreachable);
    try {
        PrintTextLines({QStringLiteral("FORM W-2")});
        FAIL() << "expected the job to fail";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "Printing failed: the print job could not be started.");
    }
    // The failure must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(unreachable));
}

} // namespace
} // namespace tbdm::desktop
