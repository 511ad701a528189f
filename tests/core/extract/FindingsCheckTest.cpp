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
// ITIN where an SSN is required, the W-2 amount limit, and UTF-8 told once whatever the chunks.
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
    const std::string expected = "2/1/zip-extension 2/4/itin-on-w2 2/5/amount-too-large 4/1/utf8-extract "
                                 "4/1/zip-extension 4/4/ssn-area 4/5/amount-scientific-notation "
                                 "5/1/zip-extension 5/5/invalid-currency 6/4/ssn-group 6/5/minus-dropped ";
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
            {{"123-45-6789", "02/30/1980"}, {"123-45-6789", "00000000"}, {"123-45-6789", ""},
                {"078-05-1120", "12/31/1980"}}));
    EXPECT_EQ(Findings(path, 1), "1/2/date-left-empty 4/1/ssn-known-misused ");
}

} // namespace
} // namespace tbdm
