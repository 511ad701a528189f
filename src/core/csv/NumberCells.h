#pragma once

#include "core/csv/CellJudgement.h"

#include <string_view>

// The judgement of cells that hold numbers: amounts, numbers, and the digits that identify.
// Each takes the cell's text without its surrounding blanks, as the value rules read it.
namespace tbdm {

// Digits with at most one point (and at most two decimals unless anyDecimals), perhaps after a
// "$" or "+", and a "-" where minusAllowed: the shape of most amounts and numbers, which are
// written as they are with no more to judge.
bool IsPlainNumber(std::string_view text, bool minusAllowed, bool anyDecimals);

// "1.23E+07", "5E+08", "1e3": a number in scientific notation, a sign or parentheses allowed.
bool IsScientific(std::string_view text);

// A long number as spreadsheets show one in a narrow or Scientific column: "1.23457E+11".
bool IsShownLongNumber(std::string_view text);

CellVerdict JudgeAmount(std::string_view text, bool nonNegative);
CellVerdict JudgeNumber(std::string_view text);
CellVerdict JudgeIdentifier(std::string_view text);
CellVerdict JudgeZip(std::string_view text, CellKind kind);

} // namespace tbdm
