#include "CliFileTest.h"
#include "RunTool.h"

#include <gtest/gtest.h>

#include <string>

// Where an import's problems are told and how: by the sheet's cells, in the terminal's
// characters, and never over the person's own file.
namespace tbdm::cli {
namespace {

using namespace std::string_literals;

class CliImportPlacesTest : public CliFileTest {
protected:
    std::string Write(const std::string& name, std::string_view bytes)
    {
        const std::string path = m_dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }
};

// Blank rows before and between the records, and a header named through a map, with an
// accent: each problem the value rules find is named by the row and column the person edits.
TEST_F(CliImportPlacesTest, VerifyNamesEveryProblemByItsRowColumnAndHeader)
{
    const std::string map = Write("map.csv", "Loy\xC3\xA9,Rents\r\n");
    const std::string csv = Write("payees.csv",
        "Name line 1,USPS Delivery Point,Direct sales "
        "indicator,Loy\xC3\xA9\r\n\r\nAnna,04,Y,612.50\r\n,,,\r\n"
        "\r\nBen,05,maybe,12..5\r\nCleo,05,N,700\r\nDan,1234,Y,1000\r\n");
    const std::string extract = m_dir.File("payees.txt");
    EXPECT_EQ(Run({"import", "1099-MISC", csv, "--map", map, "--verify"}), kExitFailure);
    EXPECT_EQ(m_err, "");
    EXPECT_EQ(m_out,
        "4 records written to " + extract
            + "\n\n"
              "Row 6, column C (Direct sales indicator): error invalid-indicator: Destination field \"Direct "
              "sales indicator\" maps "
              "to "
              "an invalid indicator value \"maybe\"\n"
              "Row 6, column D (Loy\xC3\xA9): error invalid-currency: Destination field \"Rents\" maps to an "
              "invalid currency value "
              "\"12..5\"\n"
              "Row 8, column B (USPS Delivery Point): error invalid-delivery-point: Destination field \"USPS "
              "Delivery Point\" maps to an "
              "invalid USPS Delivery Point \"1234\"\n"
              "\nExtract: "
            + extract
            + "\nForm: 1099-MISC\nRecords read: 4\nRecords without a problem: 2\nRecords with a problem: 2\n"
              "Problems: 3\nProblems by kind:\n  invalid-indicator: 1\n  invalid-currency: 1\n"
              "  invalid-delivery-point: 1\nFields with most problems:\n"
              "  Field # 2 \"USPS Delivery Point\": 1\n  Field # 3 \"Direct sales indicator\": 1\n"
              "  Field # 4 \"Rents\": 1\nControl totals:\n  Field # 4 \"Rents\": 3 values, total 2312.50\n");
}

TEST_F(CliImportPlacesTest, AnExistingExtractOfTheDefaultNameIsKeptUnlessForcedOrNamed)
{
    const std::string csv = Write("data.csv", "Rents\r\n1\r\n");
    const std::string extract = Write("data.txt", "the person's own extract");
    EXPECT_EQ(Run({"import", "1099-MISC", csv}), kExitFailure);
    EXPECT_EQ(m_out, "");
    EXPECT_EQ(m_err,
        "The file exists already and is kept. Name the extract with -o, or replace the file with --force.\n"
        "\nEXTRACT = "
            + extract + ".\n");
    EXPECT_EQ(test::ReadFileBytes(extract), "the person's own extract");

    const std::string written = "FORM 1099-MISC\r\nKEY 0400000000000000000001000000000000000000000\r\n"
                                "{BEGIN DATA}\r\n1\r\n{END DATA}\r\n";
    for (const std::vector<std::string_view>& args :
        {std::vector<std::string_view>{"import", "1099-MISC", csv, "--force"},
            std::vector<std::string_view>{"import", "1099-MISC", csv, "-o", extract}}) {
        test::WriteFileBytes(extract, "the person's own extract");
        EXPECT_EQ(Run(args), kExitOk) << m_err;
        EXPECT_EQ(test::ReadFileBytes(extract), written);
    }
}

// A terminal reads UTF-8: a value's Windows-1252 bytes are shown as their characters there,
// and kept exact in a file or a pipe.
TEST_F(CliImportPlacesTest, AMessagesValuesShowAsUtf8OnATerminal)
{
    const std::string map = Write("map.csv", "Loy\xC3\xA9,Rents\r\n");
    const std::string csv = Write("latin.csv", "Loy\xE9\r\n1\0\r\n"s);
    const auto message = [&](std::string_view header) {
        return "Row 2, column A (Loy" + std::string(header) + "): the cell holds a NUL byte.\n\nCSV = " + csv
            + ".\n";
    };
    const std::vector<std::string_view> args
        = {"import", "1099-MISC", csv, "--encoding", "windows-1252", "--map", map};
    const CliResult onTerminal = RunTool(args, Streams::OnTerminal);
    EXPECT_EQ(onTerminal.exitCode, kExitFailure);
    EXPECT_EQ(onTerminal.err, message("\xC3\xA9"));
    const CliResult redirected = RunTool(args);
    EXPECT_EQ(redirected.exitCode, kExitFailure);
    EXPECT_EQ(redirected.err, message("\xE9"));
}

// The header row of a sheet for the selection: it imports back, with a row of data, into an
// extract that ticks exactly the fields the template of the same selection ticks.
TEST_F(CliImportPlacesTest, ACsvTemplateImportsBackTickingTheSelection)
{
    const std::string headerRow = "\xEF\xBB\xBFName line 1,\"Foreign city, province, postal code\",Rents\r\n";
    EXPECT_EQ(Run({"template", "1099-MISC", "0,9,18", "--csv"}), kExitOk);
    EXPECT_EQ(m_out, headerRow);
    const std::string csv = m_dir.File("sheet.csv");
    EXPECT_EQ(Run({"template", "1099-MISC", "0,9,18", "-o", csv, "--csv"}), kExitOk);
    EXPECT_EQ(m_out, "");
    EXPECT_EQ(test::ReadFileBytes(csv), headerRow);

    test::WriteFileBytes(csv, headerRow + "Jos\xC3\xA9,\"Lyon, FR\",12.50\r\n");
    EXPECT_EQ(Run({"import", "1099-MISC", csv, "--verify"}), kExitOk) << m_err;
    ASSERT_EQ(Run({"template", "1099-MISC", "0,9,18"}), kExitOk);
    const std::string keyLines = m_out.substr(0, m_out.find("{BEGIN DATA}"));
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("sheet.txt")),
        keyLines + "{BEGIN DATA}\r\nJos\xE9\r\nLyon, FR\r\n12.50\r\n{END DATA}\r\n");
}

} // namespace
} // namespace tbdm::cli
