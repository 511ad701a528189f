#include "core/findings/ValueFindings.h"

#include "core/csv/Utf8.h"
#include "core/findings/AmountScan.h"
#include "core/rules/Normalisers.h"
#include "core/rules/PlainShapes.h"
#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace tbdm {
namespace {

// 9,999,999,999.99: twelve digits of cents in the 1099 series' format; 999,999,999.99: eleven
// in the W-2 format.
constexpr std::int64_t kLargestInformationAmount = 99'999'999'999'900;
constexpr std::int64_t kLargestW2Amount = 9'999'999'999'900;

// Digits after the decimal symbol past the cents that are not zero: 12.505, not 12.500.
bool HasDigitsPastCents(std::string_view amount, char decimalSymbol)
{
    constexpr std::size_t kCentDecimals = 2;
    return HasDigitsPast(amount, decimalSymbol, kCentDecimals);
}

bool IsDigits(std::string_view text, std::size_t count)
{
    return text.size() == count && std::ranges::all_of(text, IsDigit);
}

// An amount of the shape the rules' fast path settles: digits, one decimal symbol, a "-" the
// rules drop from a "c" amount, and characters they drop; plain: what the rules made of it.
// Judged from that text alone, without reading the number unless it is long enough to matter.
std::optional<ProblemKind> PlainAmountFinding(std::string_view value, std::string_view plain, char code,
    char decimalSymbol, std::optional<std::int64_t> largest)
{
    constexpr std::size_t kMostWholeDigitsBelowEveryLimit = 9;
    const bool nonZero = plain.find_first_of("123456789") != std::string_view::npos;
    if (code == 'c' && nonZero && value.find('-') != std::string_view::npos)
        return ProblemKind::MinusDropped;
    if (HasDigitsPastCents(plain, decimalSymbol))
        return ProblemKind::AmountBeyondCents;
    std::string_view whole = plain.substr(0, plain.find(decimalSymbol));
    whole.remove_prefix(std::min(whole.find_first_not_of("-0"), whole.size()));
    if (!largest || whole.size() <= kMostWholeDigitsBelowEveryLimit)
        return std::nullopt;
    // Too long to read in 64 bits is far too large for any filing format.
    const std::optional<std::int64_t> amount = ParseCurrency(plain, decimalSymbol);
    if (!amount || *amount > *largest || *amount < -*largest)
        return ProblemKind::AmountTooLarge;
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> LargestFiledAmount(std::string_view formName)
{
    if (formName == "W-2" || formName == "W-2C")
        return kLargestW2Amount;
    if (formName.starts_with("1094") || formName.starts_with("1095"))
        return std::nullopt;
    return kLargestInformationAmount;
}

std::optional<ProblemKind> AmountFinding(
    std::string_view rawValue, char code, char decimalSymbol, std::optional<std::int64_t> largest)
{
    return AmountFinding(
        rawValue, ScanSimpleAmount(Trim(rawValue), decimalSymbol), code, decimalSymbol, largest);
}

std::optional<ProblemKind> UnscannedAmountFinding(
    std::string_view rawValue, char code, char decimalSymbol, std::optional<std::int64_t> largest)
{
    const std::string_view value = Trim(rawValue);
    if (value.empty())
        return std::nullopt;
    std::array<char, 32> kept;
    if (const std::optional<std::string_view> plain = PlainShapeValue(value, code, decimalSymbol, kept))
        return PlainAmountFinding(value, *plain, code, decimalSymbol, largest);
    std::string scratch;
    const std::string_view signedAmount = Trim(NormCurrencyView(Trim(rawValue), 'C', scratch));
    const std::optional<std::int64_t> amount = ParseCurrency(signedAmount, decimalSymbol);
    if (code == 'c' && amount && *amount < 0)
        return ProblemKind::MinusDropped;
    if (signedAmount.find_first_of("eE") != std::string_view::npos)
        return ProblemKind::AmountInScientificNotation;
    if (HasDigitsPastCents(signedAmount, decimalSymbol))
        return ProblemKind::AmountBeyondCents;
    // An amount too long to read in 64 bits is far too large for any filing format.
    if (largest && (!amount || *amount > *largest || *amount < -*largest))
        return ProblemKind::AmountTooLarge;
    return std::nullopt;
}

bool IsDateLeftEmpty(std::string_view rawValue, const RegionalSettings& regional, const Clock& clock)
{
    const std::string_view value = Trim(rawValue);
    if (value.find_first_not_of("0/-.") == std::string_view::npos)
        return false;
    return NormDate(value, regional, clock).empty();
}

bool IsIndicatorSet(std::string_view rawValue)
{
    std::string scratch;
    return NormIndicatorView(Trim(rawValue), scratch) == "X";
}

namespace {

constexpr std::size_t kLetters = 26;

// The USPS codes as a table of 26 by 26 letters, made once at compile time: a code is judged
// by one look-up rather than a search among the codes' texts.
constexpr std::array<bool, kLetters * kLetters> StateCodeTable()
{
    constexpr std::string_view kCodes[] = {"AA", "AE", "AK", "AL", "AP", "AR", "AS", "AZ", "CA", "CO", "CT",
        "DC", "DE", "FL", "FM", "GA", "GU", "HI", "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME",
        "MH", "MI", "MN", "MO", "MP", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK",
        "OR", "PA", "PR", "PW", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY"};
    std::array<bool, kLetters * kLetters> table{};
    for (const std::string_view code : kCodes)
        table[static_cast<std::size_t>(code[0] - 'A') * kLetters + static_cast<std::size_t>(code[1] - 'A')]
            = true;
    return table;
}

// The letter's place in the alphabet in either case; kLetters for any other character.
std::size_t LetterIndex(char c)
{
    // Clearing the bit of lower case leaves a letter in 'A' to 'Z' only for a letter.
    const unsigned index = (static_cast<unsigned char>(c) & ~0x20u) - unsigned{'A'};
    return index < kLetters ? index : kLetters;
}

} // namespace

bool IsStateCodeOrEmpty(std::string_view rawValue)
{
    static constexpr std::array<bool, kLetters* kLetters> kCodes = StateCodeTable();
    const std::string_view value = Trim(rawValue);
    if (value.empty())
        return true;
    if (value.size() != 2)
        return false;
    const std::size_t first = LetterIndex(value[0]);
    const std::size_t second = LetterIndex(value[1]);
    return first < kLetters && second < kLetters && kCodes[first * kLetters + second];
}

bool IsZipCodeOrEmpty(std::string_view rawValue)
{
    const std::string_view value = Trim(rawValue);
    if (value.size() == 10 && value[5] == '-')
        return IsDigits(value.substr(0, 5), 5) && IsDigits(value.substr(6), 4);
    return value.empty() || IsDigits(value, 5) || IsDigits(value, 9);
}

bool IsZipExtensionOrEmpty(std::string_view rawValue)
{
    const std::string_view value = Trim(rawValue);
    return value.empty() || IsDigits(value, 4);
}

bool IsAscii(std::string_view text)
{
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
    std::uint64_t allBits = 0;
    std::size_t pos = 0;
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        allBits |= word;
    }
    for (; pos < text.size(); ++pos)
        allBits |= static_cast<unsigned char>(text[pos]);
    return (allBits & kHighBits) == 0;
}

bool LooksLikeUtf8(std::string_view rawValue)
{
    if (IsAscii(rawValue))
        return false;
    bool sequenceFound = false;
    for (std::size_t pos = 0; pos < rawValue.size();) {
        if (static_cast<unsigned char>(rawValue[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!DecodeUtf8(rawValue, pos))
            return false;
        sequenceFound = true;
    }
    return sequenceFound;
}

} // namespace tbdm
