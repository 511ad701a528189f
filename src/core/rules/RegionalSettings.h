#pragma once

namespace tbdm {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The three regional values that reading numbers and dates depends on. The program
// always passes the US defaults, so that an extract converts the same way on every computer.
struct RegionalSettings {
    char decimalSymbol = '.';
    char dateSeparator = '/';
    DateOrder dateOrder = DateOrder::MonthDayYear;
};

} // namespace tbdm
