// The conversion, the verification and the full check give the same bytes, messages and
// problems on any number of threads and through any read buffer: every extract below is run
// with each and compared with one thread and the normal buffer.
#include "core/extract/ConversionRun.h"
#include "core/extract/ParallelRecords.h"
#include "core/messages/UserError.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tbdm {
namespace {

struct RunSetup {
    std::size_t threads;
    std::size_t readBufferSize;
};

// Everything a front end could see of the three runs, as one text.
std::string Outcomes(const std::string& path, const RunSetup& setup)
{
    const FixedClock clock(2016);
    ConversionSettings settings{RegionalSettings{}, clock};
    settings.threads = setup.threads;
    settings.readBufferSize = setup.readBufferSize;
    // Small buffers go with small chunks: down to a record each, so that workers overtake
    // one another even in a small extract.
    settings.chunkBytes = std::min(setup.readBufferSize, kDefaultChunkBytes);
    ConversionObserver quiet;
    std::string outcome;
    MemoryOutput output;
    DiscardOutput nothing;
    for (OutputSink* sink : {static_cast<OutputSink*>(&output), static_cast<OutputSink*>(&nothing)}) {
        try {
            const ConversionResult result = ConvertExtract(path, *sink, quiet, settings);
            outcome += result.formName + " " + std::to_string(result.recordCount) + "\n";
            // A failed run's bytes are never saved, so only a successful run's count.
            if (sink == &output)
                outcome += output.Bytes();
        } catch (const UserError& error) {
            outcome += std::string("error: ") + error.what() + "\n";
        }
    }
    const ProblemReport report = CheckWholeExtract(path, quiet, settings, 25);
    outcome += "report " + report.formName + " " + std::to_string(report.records) + " "
        + std::to_string(report.recordsWithProblems) + " " + std::to_string(report.problemCount) + " errors "
        + std::to_string(report.Count(Severity::Error)) + "\n";
    for (const std::uint64_t count : report.byKind)
        outcome += std::to_string(count) + " ";
    for (const FieldProblemCount& field : report.byField)
        outcome += std::to_string(field.field) + ":" + std::to_string(field.count) + " ";
    for (const Problem& problem : report.problems) {
        outcome += "\n" + std::to_string(problem.record) + " " + std::to_string(problem.field) + " "
            + std::to_string(problem.line) + " " + problem.label + " [" + problem.value + "] "
            + problem.message.Bytes();
    }
    return outcome;
}

enum class Ending { EndMarker, ExtraLineAndEndMarker, LongLineAndEndMarker, None };

// 1098-E records enough for many chunks; the records named in bad get a TIN its rule rejects.
std::string ManyRecords(int records, const std::vector<int>& bad, Ending ending = Ending::EndMarker)
{
    std::mt19937 random(2016);
    const char* const names[] = {"Smith, Anna", "  \"Q\" Co ", "O'Brien", "", "Lee\tJr"};
    const char* const tins[] = {"123-45-6789", "12-3456789", "987654321", ""};
    const char* const amounts[] = {"$1,234.50", "0", "+7", "", " 12.5 ", "$ 5", "-3"};
    std::vector<std::vector<std::string>> values;
    for (int r = 1; r <= records; ++r) {
        const bool rejected = std::find(bad.begin(), bad.end(), r) != bad.end();
        values.push_back(
            {names[random() % 5], rejected ? "12-34" : tins[random() % 4], amounts[random() % 7]});
    }
    if (ending == Ending::ExtraLineAndEndMarker)
        values.push_back({"extra"});
    if (ending == Ending::LongLineAndEndMarker)
        values.push_back({std::string(1500000, 'x'), "", "12%"});
    std::string bytes = test::MakeExtract("1098-E", {0, 11, 14}, values);
    if (ending == Ending::None)
        bytes.resize(bytes.size() - std::string("{END DATA}\r\n").size());
    return bytes;
}

std::vector<int> EveryNthRecord(int n, int records)
{
    std::vector<int> chosen;
    for (int r = n; r <= records; r += n)
        chosen.push_back(r);
    return chosen;
}

TEST(Threads, AnyThreadsAndBufferGiveTheOneThreadOutcome)
{
    test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> extracts; // path, what its outcome holds
    for (const auto& entry : std::filesystem::directory_iterator(TBDM_FIXTURES_DIR)) {
        if (entry.path().extension() == ".txt")
            extracts.emplace_back(entry.path().string(), "report 1098-E");
    }
    const struct {
        const char* name;
        std::string bytes;
        const char* holds;
    } generated[] = {
        // Its amounts of -3 convert, with the warning that their minus is dropped, and its few
        // TINs are met again and again: findings that only the last record settles.
        {"clean.txt", ManyRecords(6000, {}), "report 1098-E 6000 4701 5312 errors 0\n"},
        // The later bad values sit in chunks that may well be finished first.
        {"early-and-late.txt", ManyRecords(6000, {5500, 1250, 5999}), "Record # 1250, Field # 2\r\n"},
        {"bad-then-no-end.txt", ManyRecords(6000, {40}, Ending::None), "{END DATA} not found."},
        {"unfinished-record.txt", ManyRecords(6000, {7}, Ending::ExtraLineAndEndMarker),
            "report 1098-E 0 0 1"},
        // A record too long to copy into a chunk, after many that are, and rejected.
        {"long-line.txt", ManyRecords(3000, {}, Ending::LongLineAndEndMarker),
            "Record # 3001, Field # 3\r\n"},
        {"many-bad.txt", ManyRecords(3000, EveryNthRecord(7, 3000)),
            "report 1098-E 3000 2437 2756 errors 428\n"},
    };
    for (const auto& extract : generated) {
        extracts.emplace_back(dir.File(extract.name), extract.holds);
        test::WriteFileBytes(extracts.back().first, extract.bytes);
    }
    for (const auto& [path, holds] : extracts) {
        SCOPED_TRACE(path);
        const std::string expected = Outcomes(path, {1, kDefaultReadBufferSize});
        EXPECT_NE(expected.find(holds), std::string::npos) << expected.substr(0, 400) << "\n"
                                                           << expected.substr(expected.find("report"), 100);
        for (const std::size_t buffer : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                 std::size_t{64}, std::size_t{4096}, kDefaultReadBufferSize}) {
            for (const std::size_t threads : {1u, 2u, 4u}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, buffer " << buffer);
                EXPECT_EQ(Outcomes(path, {threads, buffer}), expected);
            }
        }
    }
}

// Starts `left` threads, then fails as the system does when it has no thread to give.
ThreadStarter StartingOnly(std::size_t left)
{
    return [left](std::function<void()> work) mutable {
        if (left == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        --left;
        return std::thread(std::move(work));
    };
}

// The output of the data lines at path converted, or the problems of a full check, by
// ParallelRecords on the threads the starter gives.
std::string ParallelOutcome(
    const std::string& path, bool collect, std::size_t threads, const ThreadStarter& start)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{path, RegionalSettings{}, clock};
    const std::vector<Field> fields = {{"Name", "$"}, {"TIN", "N"}, {"Amount", "c"}};
    const std::vector<std::size_t> selected = {0, 1, 2};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    LineReader reader(file.get(), 4096);
    MemoryOutput output;
    ProblemCollector problems(fields, selected, 50);
    {
        ParallelRecords records(
            {reader, fields, selected, output, context, threads, 256, collect ? &problems : nullptr, start});
        std::string_view line;
        for (std::uint64_t number = 1; reader.Next(line); ++number) {
            if (collect)
                records.AddCollecting(line, number);
            else
                records.Add(line);
        }
        records.Finish();
    }
    ProblemReport report;
    problems.MoveInto(report);
    std::string outcome = output.Bytes() + std::to_string(report.problemCount);
    for (const Problem& problem : report.problems)
        outcome += "\n" + std::to_string(problem.line) + " " + problem.message.Bytes();
    return outcome;
}

// Threads that the system cannot give (too many processes, no room for a stack) leave their
// work to those that started, down to the calling thread alone, with the same results.
TEST(Threads, ThreadsThatCannotStartLeaveTheWorkToTheOthers)
{
    test::TempDir dir;
    // Every seventh record has a TIN the rule rejects in bad.txt.
    const auto lines = [](const char* seventhTin) {
        std::string bytes;
        for (int r = 1; r <= 2000; ++r)
            bytes += "Name " + std::to_string(r) + "\r\n" + (r % 7 == 0 ? seventhTin : "123-45-6789")
                + "\r\n$1.50\r\n";
        return bytes;
    };
    const std::string clean = dir.File("clean.txt");
    const std::string bad = dir.File("bad.txt");
    test::WriteFileBytes(clean, lines("12-3456789"));
    test::WriteFileBytes(bad, lines("12-34"));
    for (const auto& [path, collect] : {std::pair{clean, false}, std::pair{bad, true}}) {
        const std::string expected = ParallelOutcome(path, collect, 1, StartSystemThread);
        EXPECT_GT(expected.size(), 1000u);
        for (const std::size_t startable : {0u, 1u, 2u}) {
            SCOPED_TRACE(testing::Message() << path << ", " << startable << " of 3 threads start");
            EXPECT_EQ(ParallelOutcome(path, collect, 4, StartingOnly(startable)), expected);
        }
    }
}

} // namespace
} // namespace tbdm
