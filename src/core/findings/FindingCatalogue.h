#pragma once

#include "core/findings/Severity.h"
#include "core/messages/ProblemKind.h"

#include <optional>
#include <span>
#include <string_view>

namespace tbdm {

// What a kind of finding is, told once for the command line, both problems windows, every
// report format and docs/problem-codes.md.
struct FindingEntry {
    ProblemKind kind;
    // Stable: reports, scripts and --ignore name findings by it.
    std::string_view code;
    Severity severity;
    // One line, a sentence without its full stop.
    std::string_view title;
    // What it means and why it matters, in plain words.
    std::string_view explanation;
    // What to change in the data.
    std::string_view fix;
};

// Every entry, in the order of ProblemKind.
std::span<const FindingEntry> FindingCatalogue();

const FindingEntry& CatalogueEntry(ProblemKind kind);

inline Severity SeverityOf(ProblemKind kind)
{
    return CatalogueEntry(kind).severity;
}

// The kind a code names; nothing for a code the catalogue does not hold.
std::optional<ProblemKind> FindProblemCode(std::string_view code);

} // namespace tbdm
