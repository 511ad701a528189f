#pragma once

#include "core/findings/FindingCatalogue.h"

#include <string>

// The catalogue's entries as people read them, in UTF-8.
namespace tbdm::app {

// "CODE (SEVERITY): TITLE", the explanation and the fix, "\n" between the lines.
std::string FindingExplanationText(const FindingEntry& entry);

// Every entry as Markdown: what docs/problem-codes.md holds.
std::string ProblemCodesMarkdown();

} // namespace tbdm::app
