#include "core/extract/ConversionRun.h"
#include "support/CountingAllocations.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/MixedLineBreaks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace tbdm {
namespace {

ProblemReport Check(const std::string& path, std::size_t limit, std::size_t bufferSize = std::size_t{1} << 20)
{
    FixedClock clock(2016);
    ConversionObserver quiet;
    ConversionSettings settings{RegionalSettings{}, clock};
    settings.readBufferSize = bufferSize;
    return CheckWholeExtract(path, quiet, settings, limit);
}

std::string Describe(const Problem& problem)
{
    return std::to_string(problem.record) + "/" + std::to_string(problem.field) + "/"
        + std::to_string(problem.line) + "/" + std::string(ProblemKindName(problem.kind)) + "/["
        + problem.value + "]/" + problem.message.Bytes();
}

// 1098-E (name, TIN, interest) in every kind of line break, with a note before the data and a
// bad TIN or amount now and then, so that with a tiny buffer the problems straddle boundaries.
std::string GeneratedExtract()
{
    std::mt19937 random(2016);
    std::string bytes;
    test::MixedLineBreaks line(bytes, random);
    line("FORM 1098-E");
    line("KEY 0191000000000010010000");
    line("a note before the data");
    line("{BEGIN DATA}");
    const char* const tins[] = {"123-45-6789", "12-3456789", "12-34", "987654321"};
    const char* const amounts[] = {"$1,234.50", " 12% ", "+7", "", "(5)", "12.5"};
    for (int r = 0; r < 2000; ++r) {
        line("Lee");
        line(tins[random() % 4]);
        line(amounts[random() % 6]);
    }
    line("{END DATA}");
    return bytes;
}

TEST(FullCheck, ATinyBufferFindsTheSameProblemsOnTheSameLines)
{
    test::TempDir dir;
    const std::string path = dir.File("generated.txt");
    test::WriteFileBytes(path, GeneratedExtract());
    const ProblemReport expected = Check(path, 100000);
    EXPECT_EQ(expected.records, 2000u);
    ASSERT_FALSE(expected.problems.empty());
    EXPECT_EQ(expected.problems.size(), expected.problemCount);
    EXPECT_GT(expected.recordsWithProblems, 0u);
    EXPECT_LT(expected.recordsWithProblems, expected.problemCount);
    for (const Problem& problem : expected.problems) {
        // The note, the FORM, KEY and BEGIN lines come first; three lines per record.
        EXPECT_EQ(problem.line, 4 + (problem.record - 1) * 3 + problem.field);
    }
    for (std::size_t bufferSize : {1u, 2u, 3u, 7u, 64u}) {
        SCOPED_TRACE(bufferSize);
        const ProblemReport report = Check(path, 100000, bufferSize);
        ASSERT_EQ(report.problems.size(), expected.problems.size());
        for (std::size_t i = 0; i < report.problems.size(); ++i)
            EXPECT_EQ(Describe(report.problems[i]), Describe(expected.problems[i]));
    }
}

TEST(FullCheck, CountsRecordsOnceAndShowsTheTenFieldsWithMostProblems)
{
    test::TempDir dir;
    const std::string path = dir.File("w2c.txt");
    // Twelve amounts of W-2C; the second record has all of them wrong, the third two.
    const std::vector<std::size_t> amounts = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35};
    std::vector<std::string> good(12, "1.00"), bad(12, "x"), someBad(12, "2");
    someBad[11] = "12%";
    someBad[5] = "1.2.3";
    test::WriteFileBytes(path, test::MakeExtract("W-2C", amounts, {good, bad, someBad, good}));
    const ProblemReport report = Check(path, 3);
    EXPECT_EQ(report.records, 4u);
    EXPECT_EQ(report.recordsWithProblems, 2u);
    EXPECT_EQ(report.problemCount, 14u);
    EXPECT_EQ(report.byKind[static_cast<std::size_t>(ProblemKind::InvalidCurrency)], 14u);
    EXPECT_TRUE(report.Partial());
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(Describe(report.problems[2]),
        "2/3/18/invalid-currency/[x]/Destination field \"Previous social security wages\" maps to an invalid "
        "currency value \"x\"");
    std::string byField;
    for (const FieldProblemCount& field : report.byField)
        byField += std::to_string(field.field) + ":" + std::to_string(field.count) + " ";
    EXPECT_EQ(byField, "6:2 12:2 1:1 2:1 3:1 4:1 5:1 7:1 8:1 9:1 ");
    EXPECT_EQ(report.byField[0].label, "Previous medicare tax");
}

// A problem past the limit is only counted: no message is made for it and nothing allocated,
// so a check of an extract whose every value is bad allocates about what the check of a
// valid one of the same shape does.
TEST(FullCheck, AProblemPastTheLimitAllocatesNothing)
{
    test::TempDir dir;
    // A valid record has a TIN of its own, so that none is found twice.
    const auto extract = [](bool valid) {
        std::vector<std::vector<std::string>> records;
        for (int i = 0; i < 5000; ++i)
            records.push_back(
                {"Lee", valid ? std::to_string(123450000 + i) : "12-345678", valid ? "12" : "1x"});
        return test::MakeExtract("1098-E", {0, 11, 14}, records);
    };
    const std::string valid = dir.File("valid.txt");
    const std::string bad = dir.File("bad.txt");
    test::WriteFileBytes(valid, extract(true));
    test::WriteFileBytes(bad, extract(false));
    FixedClock clock(2016);
    ConversionObserver quiet;
    for (const std::size_t threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        ConversionSettings settings{RegionalSettings{}, clock};
        settings.threads = threads;
        const auto allocations = [&](const std::string& path, std::uint64_t problems) {
            const std::uint64_t before = test::AllocationsSoFar();
            const ProblemReport report = CheckWholeExtract(path, quiet, settings, 10);
            const std::uint64_t made = test::AllocationsSoFar() - before;
            EXPECT_EQ(report.problemCount, problems);
            return made;
        };
        const std::uint64_t forValid = allocations(valid, 0);
        // Ten kept problems, and the chunks' lists of rejected values as they grow.
        EXPECT_LT(allocations(bad, 10000), forValid + 500);
    }
}

// Cancel ends a full check as it ends a conversion: with nothing to show.
TEST(FullCheck, CancelEndsTheRunWithoutAReport)
{
    class Cancelling final : public ConversionObserver {
    public:
        bool ContinueRun(const ConversionProgress&) override
        {
            return false;
        }
    };
    test::TempDir dir;
    const std::string path = dir.File("generated.txt");
    test::WriteFileBytes(path, GeneratedExtract());
    FixedClock clock(2016);
    Cancelling cancelling;
    EXPECT_THROW(CheckWholeExtract(path, cancelling, {RegionalSettings{}, clock}, 10), RunCancelled);
}

} // namespace
} // namespace tbdm
