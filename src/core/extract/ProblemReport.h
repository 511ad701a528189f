#pragma once

#include "core/findings/ControlTotals.h"
#include "core/findings/FindingCatalogue.h"
#include "core/findings/Severity.h"
#include "core/messages/ProblemKind.h"
#include "core/messages/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tbdm {

// One finding of a full check: a value the rules reject, a fault of the structure, or a value
// they accept that is still worth a warning or a notice. Texts are the extract's own 8-bit
// texts.
struct Problem {
    std::uint64_t record = 0; // from 1; 0 for a problem of the structure
    std::uint64_t field = 0; // the value's place in its record, from 1; 0 when none
    std::string label;
    std::uint64_t line = 0; // the line of the extract, from 1; 0 when none
    std::string value; // as the file holds it, not trimmed
    ProblemKind kind = ProblemKind::CannotOpen;
    // The line of the first-error message that names the field and the value, the finding
    // said of the value, or a structural message whole on one line.
    Text message;

    Severity GetSeverity() const
    {
        return SeverityOf(kind);
    }
};

// The kinds a full check only counts, by ProblemKind.
using IgnoredKinds = std::array<bool, kProblemKindCount>;

struct FieldProblemCount {
    std::uint64_t field = 0;
    std::string label;
    std::uint64_t count = 0;
};

// Everything a full check found. A structural problem is the only problem of its report,
// since nothing after it can be read reliably.
struct ProblemReport {
    std::string extractPath;
    std::string formName; // empty when the FORM line did not pass
    std::uint64_t records = 0;
    std::uint64_t recordsWithProblems = 0;
    std::uint64_t problemCount = 0; // all of them, also those past the limit
    std::array<std::uint64_t, kProblemKindCount> byKind{};
    std::array<std::uint64_t, kSeverityCount> bySeverity{};
    std::uint64_t ignored = 0; // findings of the codes the check was told to accept
    std::vector<FieldProblemCount> byField; // the fields with most problems, most first
    std::vector<Problem> problems; // the first ones in file order, up to the limit
    // The sums of the amounts over all records, whatever the limit and the codes ignored;
    // empty for a structural problem.
    ControlTotals totals;

    std::uint64_t Count(Severity severity) const
    {
        return bySeverity[static_cast<std::size_t>(severity)];
    }
    // Whether the extract converts: warnings and notices do not stop it.
    bool Valid() const
    {
        return Count(Severity::Error) == 0;
    }
    bool Partial() const
    {
        return problems.size() < problemCount;
    }
};

} // namespace tbdm
