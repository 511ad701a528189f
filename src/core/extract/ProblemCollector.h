#pragma once

#include "core/extract/ProblemReport.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Where a rejected value stands: its record from 1, its position in the record from 0 and
// its line of the extract from 1.
struct RejectedValue {
    std::uint64_t recordNumber = 0;
    std::size_t position = 0;
    std::uint64_t line = 0;
    std::string_view rawLine;
};

// Gathers the rejected values of a full check: keeps the first `limit` of them and counts
// all, so that memory is bounded by the limit and not by the extract.
class ProblemCollector {
public:
    ProblemCollector(
        const std::vector<Field>& fields, const std::vector<std::size_t>& selectedFields, std::size_t limit);

    // A value of field that JudgeValue rejected as kind. Kept with its message while the
    // limit allows; past it only counted, which makes nothing and allocates nothing.
    void Rejected(ProblemKind kind, const RejectedValue& value, const Field& field)
    {
        Count(kind, value.recordNumber, value.position);
        if (KeepsMore()) [[unlikely]]
            Keep(kind, value, field);
    }

    // Moves what was found into report, with the ten fields that had most problems.
    void MoveInto(ProblemReport& report);

private:
    bool KeepsMore() const
    {
        return m_problems.size() < m_limit;
    }
    void Count(ProblemKind kind, std::uint64_t recordNumber, std::size_t position);
    void Keep(ProblemKind kind, const RejectedValue& value, const Field& field);

    std::vector<std::string> m_labels; // by position in the record
    std::size_t m_limit;
    std::uint64_t m_lastRecordWithProblem = 0;
    std::uint64_t m_recordsWithProblems = 0;
    std::uint64_t m_problemCount = 0;
    std::array<std::uint64_t, kProblemKindCount> m_byKind{};
    std::vector<std::uint64_t> m_byPosition;
    std::vector<Problem> m_problems;
};

// The first line of a message: for a structural error the one that says what is wrong.
Text FirstMessageLine(const Text& message);

} // namespace tbdm
