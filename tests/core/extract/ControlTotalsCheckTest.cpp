/*
 * Checks the control totals produced by a whole-extract check of a 1099-B extract: for each amount
 * field, the count and sum of the values that could be summed and what was left out, and the same
 * sums for each Client ID. TotalsOf runs CheckWholeExtract with a fixed 2016 clock and a silent
 * observer under a given thread count, chunk size and read buffer. Described then flattens the
 * result into text, so each run is compared with one expected string. The same expected text is
 * required across several thread, chunk and reporting setups.
 */
#include "core/extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

// Defaults are one thread and the default chunk and buffer sizes; the request's first member is
// the limit of findings kept, which a later test sets to 0.
struct RunSetup {
    std::size_t threads = 1;
    std::size_t chunkBytes = kDefaultChunkBytes;
    std::size_t readBufferSize = kDefaultReadBufferSize;
    FullCheckRequest request{100, {}};
};

ControlTotals TotalsOf(const std::string& path, const RunSetup& setup)
{
    const FixedClock clock(2016);
    ConversionSettings settings{RegionalSettings{}, clock};
    settings.threads = setup.threads;
    settings.chunkBytes = setup.chunkBytes;
    settings.readBufferSize = setup.readBufferSize;
    ConversionObserver quiet;
    // Only the totals are kept; the check's findings are not looked at here.
    return CheckWholeExtract(path, quiet, settings, setup.request).totals;
}

// The totals as one text: each field's values summed, total and values left out, then each
// client's.
std::string Described(const ControlTotals& totals)
{
    std::string text;
    for (const FieldTotal& field : totals.fields) {
        text += std::to_string(field.field) + " " + field.label + ": " + std::to_string(field.all.values)
            + " " + field.all.total.Decimal(field.Decimals());
        // firstUnsummed is set only when a value was left out; the line then gives how many, and
        // the first one's record, line and raw text.
        if (field.firstUnsummed)
            text += " not " + std::to_string(field.unsummed) + " from "
                + std::to_string(field.firstUnsummed->record) + "/"
                + std::to_string(field.firstUnsummed->line) + " " + field.firstUnsummed->value;
        text += "\n";
    }
    if (totals.clientField)
        text += "by " + std::to_string(*totals.clientField) + "\n";
    for (const ClientTotals& client : totals.byClient) {
        text += "[" + client.clientId + "]";
        for (std::size_t i = 0; i < client.fields.size(); ++i)
            text += " " + std::to_string(client.fields[i].values) + " "
                + client.fields[i].total.Decimal(totals.fields[i].Decimals());
        text += "\n";
    }
    return text;
}

// 1099-B ticking Proceeds ("C", 22), Cost or other basis ("c", 23) and the Client ID (47):
// a negative "C" amount, a "c" amount whose minus the output drops, scientific notation
// counted apart, a rejected value left out, decimals past the cents, a blank Client ID.
std::string Brokerage()
{
    return test::MakeExtract("1099-B", {22, 23, 47},
        {{"100.00", "50.00", "B"}, {"-20.25", "-10", " A "}, {"1E-3", "0.0001", "B"}, {"x", "5", "A"},
            {"2.5E1", "", ""}, {"$1,000,000.10", "1", "B"}});
}

// Proceeds: 100.00 - 20.25 + 1000000.10 = 1000079.85 from 3 values; 1E-3 and 2.5E1 are the 2 left
// out, and "x" is rejected and counted nowhere. Cost: 50 + 10 (minus dropped) + 0.0001 + 5 + 1 =
// 66.0001 from 6 values, the blank among them. The blank Client ID forms its own client "[]", and
// " A " joins A.
constexpr std::string_view kBrokerageTotals = "1 Proceeds: 3 1000079.85 not 2 from 3/10 1E-3\n"
                                              "2 Cost or other basis: 6 66.0001\n"
                                              "by 3\n"
                                              "[] 0 0.00 1 0.0000\n"
                                              "[A] 1 -20.25 2 15.0000\n"
                                              "[B] 2 1000100.10 3 51.0001\n";

TEST(ControlTotalsCheck, SumsEveryAmountOverallAndPerClient)
{
    test::TempDir dir;
    const std::string path = dir.File("brokerage.txt");
    test::WriteFileBytes(path, Brokerage());
    EXPECT_EQ(Described(TotalsOf(path, {})), kBrokerageTotals);
}

// Workers take a record each and overtake one another; no limit and ignored codes keep
// findings out of the report, never records out of the totals.
TEST(ControlTotalsCheck, TheSameTotalsWhateverTheThreadsAndTheLimit)
{
    test::TempDir dir;
    const std::string path = dir.File("brokerage.txt");
    test::WriteFileBytes(path, Brokerage());
    // A limit of 0 and two ignored problem kinds change what the report keeps, yet the expected
    // totals stay the same.
    FullCheckRequest nothingKept{0, {}};
    nothingKept.ignored[static_cast<std::size_t>(ProblemKind::AmountInScientificNotation)] = true;
    nothingKept.ignored[static_cast<std::size_t>(ProblemKind::MinusDropped)] = true;
    // Setups range from 1 to 4 threads, with one-byte chunks and 64-byte buffers or larger sizes,
    // and every one must give kBrokerageTotals.
    const RunSetup setups[] = {{2, 1, 64}, {4, 1, 64}, {3, 40, 4096}, {1, 1, 64, nothingKept},
        {4, 1, kDefaultReadBufferSize, nothingKept}};
    for (const RunSetup& setup : setups) {
        SCOPED_TRACE(testing::Message() << setup.threads << " threads, chunk " << setup.chunkBytes);
        EXPECT_EQ(Described(TotalsOf(path, setup)), kBrokerageTotals);
    }
}

TEST(ControlTotalsCheck, WhatTheExtractDoesNotSupplyIsNotTotalled)
{
    test::TempDir dir;
    const std::string path = dir.File("extract.txt");
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view expected;
    };
    // Without a ticked Client ID there is no "by" line. With no records the field still appears
    // with 0 values. With no amount field ticked, or a file that fails its structure, nothing is
    // totalled, not even the client field.
    const Case cases[] = {
        {"no Client ID", test::MakeExtract("1099-B", {22}, {{"1.5"}, {"2"}}), "1 Proceeds: 2 3.50\n"},
        {"no records", test::MakeExtract("1099-B", {22, 47}, {}), "1 Proceeds: 0 0.00\nby 2\n"},
        {"no amount", test::MakeExtract("1099-B", {19, 47}, {{"stock", "A"}}), ""},
        {"a structural problem", "FORM 1099-B\r\nKEY 1\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(path, c.bytes);
        // Each case runs with one and with two threads, using one-byte chunks and a 64-byte
        // buffer.
        for (const std::size_t threads : {1u, 2u})
            EXPECT_EQ(Described(TotalsOf(path, {threads, 1, 64})), c.expected);
    }
}

} // namespace
} // namespace tbdm
