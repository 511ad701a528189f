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

// The local clock, as far as reading two-digit years needs it; tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int CurrentYear() const = 0;
};

// The computer's local clock.
class SystemClock final : public Clock {
public:
    int CurrentYear() const override;
};

} // namespace tbdm
