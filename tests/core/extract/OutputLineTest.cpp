/*
 * Checks AppendOutputLine against a table of value lists. Each list becomes one comma-separated
 * line ending in CR LF. A value is quoted, with its quotes doubled, only when it holds a blank,
 * comma, double quote, tab or low control byte.
 */
#include "support/ReferenceOutputLine.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

TEST(OutputLine, QuotesOnlyWhatWouldBreakTheColumns)
{
    struct Case {
        std::vector<std::string> values;
        std::string line;
    };
    const Case cases[] = {
        {{"a", "0.00", "N/A", ""}, "a,0.00,N/A,\r\n"},
        {{"", "x", ""}, ",x,\r\n"},
        {{"two words", "a,b", "say \"hi\""}, "\"two words\",\"a,b\",\"say \"\"hi\"\"\"\r\n"},
        {{"tab\there", "\x1f", "\x01"}, "\"tab\there\",\"\x1f\",\"\x01\"\r\n"},
        {{"caf\xe9", "\x7f", "\xa0"}, "caf\xe9,\x7f,\xa0\r\n"},
        {{"'single'", "semi;colon"}, "'single',semi;colon\r\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendOutputLine(c.values, out);
        EXPECT_EQ(out, c.line);
    }
}

} // namespace
} // namespace tbdm
