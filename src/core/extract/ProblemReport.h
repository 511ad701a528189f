#pragma once

#include "core/messages/ProblemKind.h"
#include "core/messages/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tbdm {

// One thing wrong with an extract. Texts are the extract's own 8-bit texts.
struct Problem {
    std::uint64_t record = 0; // from 1; 0 for a problem of the structure
    std::uint64_t field = 0; // the value's place in its record, from 1; 0 when none
    std::string label;
    std::uint64_t line = 0; // the line of the extract, from 1; 0 when none
    std::string value; // as the file holds it, not trimmed
    ProblemKind kind = ProblemKind::CannotOpen;
    // The line of the first-error message that names the field and the value, or the first
    // line of a structural message.
    Text message;
};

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
    std::vector<FieldProblemCount> byField; // the fields with most problems, most first
    std::vector<Problem> problems; // the first ones in file order, up to the limit

    bool Valid() const
    {
        return problemCount == 0;
    }
    bool Partial() const
    {
        return problems.size() < problemCount;
    }
};

} // namespace tbdm
