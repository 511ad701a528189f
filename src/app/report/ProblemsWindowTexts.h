#pragma once

#include <string_view>

// What the problems window's caption and buttons say, the same in every front end; UTF-8, as
// the rest of the window's texts, and "&" marks a button's access key.
namespace tbdm::app {

inline constexpr std::string_view kProblemsWindowCaption = "Extract Problems";
inline constexpr std::string_view kCopyRowsButtonText = "&Copy Rows";
inline constexpr std::string_view kSaveCsvButtonText = "&Save as CSV...";
inline constexpr std::string_view kCloseButtonText = "Close";
// Before the severity filters, whose captions ProblemsTable::FilterCaption gives.
inline constexpr std::string_view kShowFiltersLabel = "Show:";
// In the table's place when the extract has no problem at all.
inline constexpr std::string_view kNoProblemsText = "No problems found.";
// Above the explanation of the chosen row's kind of finding.
inline constexpr std::string_view kExplanationLabel = "E&xplanation";

} // namespace tbdm::app
