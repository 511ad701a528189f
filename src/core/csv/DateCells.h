#pragma once

#include "core/csv/CellJudgement.h"

#include <string_view>

namespace tbdm {

// The judgement of a date cell, its text without surrounding blanks. Where no date is required,
// empty, 0 and 00000000 stand for none, as extracts write it.
CellVerdict JudgeDate(std::string_view text, bool required, const Clock& clock);

// The date a serial number of the 1900 date system stands for, as MM/DD/YYYY.
std::string SerialDateText(int serial);

} // namespace tbdm
