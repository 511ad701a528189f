#pragma once

#include "extract/ProblemReport.h"
#include "schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Gathers the rejected values of a full check: keeps the first `limit` of them and counts
// all, so that memory is bounded by the limit and not by the extract.
class ProblemCollector {
public:
    // currentLine: the line count of the reader, which is the 1-based line of the value being
    // judged.
    ProblemCollector(const std::vector<Field>& fields, const std::vector<std::size_t>& selectedFields,
        std::size_t limit, const std::uint64_t& currentLine);

    // error: the value error thrown for rawLine; recordNumber from 1, position from 0.
    void ValueRejected(const ClassifiedError& error, std::uint64_t recordNumber, std::size_t position,
        std::string_view rawLine);

    // Moves what was found into report, with the ten fields that had most problems.
    void MoveInto(ProblemReport& report);

private:
    std::vector<std::string> m_labels; // by position in the record
    std::size_t m_limit;
    const std::uint64_t& m_currentLine;
    std::uint64_t m_lastRecordWithProblem = 0;
    std::uint64_t m_recordsWithProblems = 0;
    std::uint64_t m_problemCount = 0;
    std::array<std::uint64_t, kProblemKindCount> m_byKind{};
    std::vector<std::uint64_t> m_byPosition;
    std::vector<Problem> m_problems;
};

// The last line of a message: for a value error the one that names the field and the value.
Text LastMessageLine(const Text& message);
// The first line of a message: for a structural error the one that says what is wrong.
Text FirstMessageLine(const Text& message);

} // namespace tbdm
