#include "core/extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

// Each finding as "record/field/code", in the report's order.
std::string Findings(
    const std::string& path, std::size_t threads, std::size_t chunkBytes = kDefaultChunkBytes)
{
    FixedClock clock(2016);
    ConversionObserver quiet;
    ConversionSettings settings{RegionalSettings{}, clock};
    settings.threads = threads;
    settings.chunkBytes = chunkBytes;
    const ProblemReport report = CheckWholeExtract(path, quiet, settings, 100);
    std::string text;
    for (const Problem& problem : report.problems) {
        text += std::to_string(problem.record) + "/" + std::to_string(problem.field) + "/"
            + std::string(ProblemKindName(problem.kind)) + " ";
    }
    return text;
}

// W-2 ticking the ZIP code extension (11), the foreign address indicator (13), the applied
// for SSN indicator (17), the SSN (18) and the wages (19): what the indicators silence, an
// ITIN where an SSN is required, the W-2 amount limit, and UTF-8 told once whatever the chunks;
// an SSN met again, even where the applied-for indicator silences its own checks.
TEST(FindingsCheck, TheIndicatorsOfTheRecordDecideWhatIsFound)
{
    test::TempDir dir;
    const std::string path = dir.File("w2.txt");
    test::WriteFileBytes(path,
        test::MakeExtract("W-2", {11, 13, 17, 18, 19},
            {{"6789", "", "", "123-45-6789", "999,999,999.99"},
                {"678", "", "", "900-70-1234", "1000000000.00"}, {"678", "Yes", "X", "900-70-1234", "1.00"},
                {"\xC3\xA9", "", "", "000-12-3456", "1.5E3"}, {"\xC3\xA9", "", "", "123-45-6789", "x"},
                {"", "", "", "123-00-6789", "-1.00"}}));
    const std::string expected
        = "2/1/zip-extension 2/4/itin-on-w2 2/5/amount-too-large 3/4/duplicate-tin 4/1/utf8-extract "
          "4/1/zip-extension 4/4/ssn-area 4/5/amount-scientific-notation 5/1/zip-extension 5/4/duplicate-tin "
          "5/5/invalid-currency 6/4/ssn-group 6/5/minus-dropped ";
    EXPECT_EQ(Findings(path, 1), expected);
    // A record a chunk: the UTF-8 of record 5 is met by another worker first, maybe.
    for (const std::size_t threads : {2u, 4u})
        EXPECT_EQ(Findings(path, threads, 1), expected) << threads;
}

// A date of birth left empty is a warning; one that is not given, or zeros for none, is not.
TEST(FindingsCheck, ADateOfBirthTheRulesCannotRead)
{
    test::TempDir dir;
    const std::string path = dir.File("1095b.txt");
    test::WriteFileBytes(path,
        test::MakeExtract("1095-B", {7, 8},
            {{"123-45-6781", "02/30/1980"}, {"123-45-6782", "00000000"}, {"123-45-6783", ""},
                {"078-05-1120", "12/31/1980"}}));
    EXPECT_EQ(Findings(path, 1), "1/2/date-left-empty 4/1/ssn-known-misused ");
}

// 1099-MISC ticking Name line 1 (0), the Taxpayer id (11) and the Client ID (39): a number
// met before in the same client is a notice naming the first record, a warning under another
// name; the same number in another client, or rejected, is none.
TEST(FindingsCheck, TheSameTaxpayerIdTwiceWithinAClient)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> records;
        std::string findings;
    };
    const Case cases[] = {
        {"same payee", {{"Ann Lee", "123-45-6789", "A"}, {"ANN LEE ", "123456789", "A"}},
            "2/2/duplicate-tin "},
        {"another name", {{"Ann Lee", "12-3456789", "A"}, {"Bob Lee", "123456789", "A"}},
            "2/2/duplicate-tin-other-name "},
        {"another client", {{"Ann Lee", "123-45-6789", "A"}, {"Ann Lee", "123-45-6789", "B"}}, ""},
        {"a digit apart", {{"Ann Lee", "123-45-6789", "A"}, {"Ann Lee", "123-45-6788", "A"}}, ""},
        {"three times",
            {{"Ann Lee", "123-45-6789", "A"}, {"Bob Lee", "123-45-6780", "A"},
                {"Ann Lee", "123-45-6789", "A"}, {"Ann Lee", "123-45-6789", "A"}},
            "3/2/duplicate-tin 4/2/duplicate-tin "},
        {"rejected or none",
            {{"Ann Lee", "123-45-678", "A"}, {"Ann Lee", "123-45-678", "A"}, {"Ann Lee", "", "A"},
                {"Ann Lee", "", "A"}},
            "1/2/invalid-tin 2/2/invalid-tin "},
    };
    test::TempDir dir;
    const std::string path = dir.File("misc.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(path, test::MakeExtract("1099-MISC", {0, 11, 39}, c.records));
        EXPECT_EQ(Findings(path, 1), c.findings);
        EXPECT_EQ(Findings(path, 2, 1), c.findings);
    }
}

// Found after the last record, a duplicate still takes its place in file order among the
// problems kept, is counted once for its record, and is left out when ignored.
TEST(FindingsCheck, DuplicatesTakeTheirPlaceAmongTheProblemsKept)
{
    test::TempDir dir;
    const std::string path = dir.File("w2.txt");
    // W-2: Last name (3), the SSN (18) and Wages (19).
    test::WriteFileBytes(path,
        test::MakeExtract("W-2", {3, 18, 19},
            {{"Lee", "123-45-6789", "x"}, {"Lee", "123-45-6789", "1"}, {"Kim", "123-45-6789", "y"},
                {"Kim", "234-56-7890", "z"}}));
    FixedClock clock(2016);
    ConversionObserver quiet;
    FullCheckRequest request{3, {}};
    ProblemReport report = CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, request);
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(report.problemCount, 5u);
    EXPECT_EQ(report.recordsWithProblems, 4u);
    const Problem& duplicate = report.problems[1];
    EXPECT_EQ(duplicate.record, 2u);
    EXPECT_EQ(duplicate.field, 2u);
    EXPECT_EQ(duplicate.line, 8u);
    EXPECT_EQ(duplicate.value, "123456789");
    EXPECT_EQ(duplicate.message.Bytes(),
        "Destination field \"Social security number\" holds \"123456789\": A taxpayer id met before in the "
        "extract (record # 1).");
    // The invalid wages of record 3 come after its number, and past the limit.
    EXPECT_EQ(report.problems[2].kind, ProblemKind::DuplicateTinOtherName);
    EXPECT_EQ(report.problems[2].record, 3u);
    EXPECT_EQ(report.Count(Severity::Warning), 1u);
    EXPECT_EQ(report.Count(Severity::Notice), 1u);

    request.ignored[static_cast<std::size_t>(ProblemKind::DuplicateTin)] = true;
    report = CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, request);
    EXPECT_EQ(report.problemCount, 4u);
    EXPECT_EQ(report.ignored, 1u);
    EXPECT_EQ(report.recordsWithProblems, 3u);
}

} // namespace
} // namespace tbdm
