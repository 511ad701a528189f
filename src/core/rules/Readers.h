#pragma once

#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The module's one way each of reading an integer, a decimal number, a currency amount and a
// date. A reader either gives a value or nothing; its failure never reaches the user directly.
namespace tbdm {

// Blanks (code 32 only), at most one sign, then decimal digits within the 32-bit range, or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and at most 8 significant hex digits taken
// as 32-bit two's complement; nothing after the digits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// A decimal number with the given decimal symbol and an optional exponent, which must lie
// within the range of an 80-bit extended number. The value is rounded correctly to the
// 64-bit mantissa of that format and then to double, as a program holding the extended
// value in a double sees it: near a half-way point that double rounding can differ from
// rounding the text to double directly.
std::optional<double> ParseNumber(std::string_view text, char decimalSymbol);

// The verdict of ParseNumber alone, without the cost of converting the value.
bool IsNumber(std::string_view text, char decimalSymbol);

// The number syntax of ParseNumber, as an amount in units of 1/10000 rounded ties-to-even;
// computed from the digits exactly, so the whole signed 64-bit range is reachable.
std::optional<std::int64_t> ParseCurrency(std::string_view text, char decimalSymbol);

// The verdict of ParseCurrency alone; the usual short amounts need no digit arithmetic.
bool IsCurrency(std::string_view text, char decimalSymbol);

// ParseCurrency reads it and the amount is not below zero.
bool IsNonNegativeCurrency(std::string_view text, char decimalSymbol);

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Two or three numbers with the date separator between them, in the given date order. The
// clock is asked only when the year is missing or written with at most two digits.
std::optional<CalendarDate> ParseDate(
    std::string_view text, char dateSeparator, DateOrder dateOrder, const Clock& clock);

} // namespace tbdm
