#pragma once

#include "core/extract/ProblemReport.h"
#include "core/findings/DuplicateTins.h"
#include "core/findings/RecordFindings.h"
#include "core/findings/TotalsAccumulator.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

// What a full check is asked for beside the extract.
struct FullCheckRequest {
    // Findings kept with their messages; all are counted.
    std::size_t problemLimit = 0;
    // The warnings and notices accepted as they are: only counted as ignored.
    IgnoredKinds ignored{};
};

// Gathers the findings of a full check: keeps the first `limit` of them and counts all, so
// that memory is bounded by the limit and not by the extract.
class ProblemCollector {
public:
    // formName chooses the findings beside the rules' verdicts (RecordFindings).
    ProblemCollector(const std::vector<Field>& fields, const std::vector<std::size_t>& selectedFields,
        const FullCheckRequest& request, std::string_view formName = {});
    ProblemCollector(
        const std::vector<Field>& fields, const std::vector<std::size_t>& selectedFields, std::size_t limit)
        : ProblemCollector(fields, selectedFields, FullCheckRequest{limit, {}})
    {
    }

    // A value of field that JudgeValue rejected as kind. Kept with its message while the
    // limit allows; past it only counted, which makes nothing and allocates nothing.
    void Rejected(ProblemKind kind, const RejectedValue& value, const Field& field)
    {
        Count(kind, value.recordNumber, value.position);
        if (KeepsMore()) [[unlikely]]
            Keep(kind, value, field);
    }

    // A warning or a notice about a value the rules accepted, unless its code is ignored;
    // a second value written in UTF-8 says nothing new and is dropped.
    void Found(ProblemKind kind, const RejectedValue& value, const Field& field);

    // What to look for in each record beside the rules' verdicts.
    const RecordFindings& Findings() const
    {
        return m_findings;
    }

    // Where a record holds the number the duplicate check compares.
    const TinIdentities& Identities() const
    {
        return m_identityPlan;
    }

    // The line of the first value of the first record, from which the duplicate check tells
    // the line of a number it holds no text of.
    void DataStartsAt(std::uint64_t line)
    {
        m_firstDataLine = line;
    }

    // A record's identity, once its findings are in: 16 bytes kept until the end.
    void Identified(TinIdentity identity)
    {
        if (identity.Record() == m_lastRecordWithProblem)
            identity.record |= TinIdentity::kHadFinding;
        m_identities.Add(identity);
    }

    // Which fields the control totals sum, for each thread's TotalsAccumulator.
    const TotalsPlan& Totals() const
    {
        return m_totalsPlan;
    }
    // The sums of the records one thread met; each thread's are added once.
    void AddTotals(const TotalsAccumulator& sums);

    // Adds the duplicate numbers, then moves what was found into report, with the ten fields
    // that had most problems and the control totals.
    void MoveInto(ProblemReport& report);

private:
    bool KeepsMore() const
    {
        return m_problems.size() < m_limit;
    }
    void Count(ProblemKind kind, std::uint64_t recordNumber, std::size_t position);
    void Keep(ProblemKind kind, const RejectedValue& value, const Field& field);
    void AddDuplicates();
    Problem DuplicateProblem(const DuplicateTin& duplicate) const;

    std::vector<std::string> m_labels; // by position in the record
    std::size_t m_limit;
    IgnoredKinds m_ignored;
    RecordFindings m_findings;
    TinIdentities m_identityPlan;
    TinIdentityBuckets m_identities;
    std::uint64_t m_firstDataLine = 0;
    TotalsPlan m_totalsPlan;
    std::optional<TotalsAccumulator> m_totals;
    bool m_utf8Found = false;
    std::uint64_t m_ignoredCount = 0;
    std::array<std::uint64_t, kSeverityCount> m_bySeverity{};
    std::uint64_t m_lastRecordWithProblem = 0;
    std::uint64_t m_recordsWithProblems = 0;
    std::uint64_t m_problemCount = 0;
    std::array<std::uint64_t, kProblemKindCount> m_byKind{};
    std::vector<std::uint64_t> m_byPosition;
    std::vector<Problem> m_problems;
};

// A structural error's message on one line, its lines joined by blanks, without the line
// that names the extract, which the report names once.
Text StructuralMessageLine(const Text& message);

} // namespace tbdm
