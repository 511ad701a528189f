#include "core/rules/DecimalNumber.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace tbdm {
namespace {

// Digits beyond this many cannot move the value across any rounding boundary of the
// extended format within the range we convert (the longest such boundary, just below the
// overflow limit, has 4933 digits), so they are folded into one sticky digit.
constexpr std::size_t kMaxDigits = 5000;

// Values of 10^kLargestExponent and more overflow the extended format (limit about
// 1.19E+4932); those below 10^kSmallestExponent round to zero as a double, whatever the
// first rounding to the extended format did.
constexpr long long kLargestExponent = 4933;
constexpr long long kSmallestExponent = -400;

// The largest binary exponent of a 64-bit mantissa whose value is still finite.
constexpr long long kMaxExtendedExponent = 16384 - 64;

// The intDigits and fracDigits of a DecimalText read as one run of digits.
class DigitRun {
public:
    explicit DigitRun(const DecimalText& decimal)
        : m_first(decimal.intDigits)
        , m_second(decimal.fracDigits)
    {
    }

    std::size_t Size() const
    {
        return m_first.size() + m_second.size();
    }

    std::uint32_t operator[](std::size_t i) const
    {
        const char c = i < m_first.size() ? m_first[i] : m_second[i - m_first.size()];
        return static_cast<std::uint32_t>(c - '0');
    }

private:
    std::string_view m_first;
    std::string_view m_second;
};

// The nonzero digits of a decimal: value = digits[first, first + count) x 10^exponent10.
struct Significand {
    std::size_t first = 0;
    std::size_t count = 0;
    long long exponent10 = 0;

    // The power of ten just above the value: 10^(position - 1) <= value < 10^position.
    long long Position() const
    {
        return exponent10 + static_cast<long long>(count);
    }
};

std::optional<Significand> SignificandOf(const DecimalText& decimal, const DigitRun& digits)
{
    const std::size_t size = digits.Size();
    std::size_t first = 0;
    while (first < size && digits[first] == 0)
        ++first;
    if (first == size)
        return std::nullopt;
    std::size_t last = size - 1;
    while (digits[last] == 0)
        --last;
    Significand result;
    result.first = first;
    result.count = last - first + 1;
    result.exponent10 = static_cast<long long>(decimal.exponent)
        - static_cast<long long>(decimal.fracDigits.size()) + static_cast<long long>(size - 1 - last);
    return result;
}

// An unsigned integer of fixed capacity on the stack, with just the operations the exact
// conversion needs. The capacity covers the largest operands the digit and exponent limits
// above allow (about 16,700 bits).
class BigUnsigned {
public:
    static constexpr std::size_t kCapacity = 600;

    bool IsZero() const
    {
        return m_size == 0;
    }

    void MulAddSmall(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < m_size; ++i) {
            const std::uint64_t product = std::uint64_t{m_limbs[i]} * factor + carry;
            m_limbs[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            Push(static_cast<std::uint32_t>(carry));
    }

    void MulPow5(long long power)
    {
        constexpr std::uint32_t kPow5To13 = 1220703125;
        for (; power >= 13; power -= 13)
            MulAddSmall(kPow5To13, 0);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        MulAddSmall(rest, 0);
    }

    void ShiftLeft(long long bits)
    {
        if (m_size == 0 || bits == 0)
            return;
        const std::size_t limbShift = static_cast<std::size_t>(bits / 32);
        const unsigned bitShift = static_cast<unsigned>(bits % 32);
        assert(m_size + limbShift + 1 <= kCapacity);
        std::uint32_t carryOut = 0;
        if (bitShift != 0)
            carryOut = m_limbs[m_size - 1] >> (32 - bitShift);
        for (std::size_t i = m_size; i-- > 0;) {
            std::uint32_t limb = m_limbs[i] << bitShift;
            if (bitShift != 0 && i > 0)
                limb |= m_limbs[i - 1] >> (32 - bitShift);
            m_limbs[i + limbShift] = limb;
        }
        std::fill_n(m_limbs.begin(), limbShift, 0u);
        m_size += limbShift;
        if (carryOut != 0)
            Push(carryOut);
    }

    void ShiftRightOne()
    {
        for (std::size_t i = 0; i < m_size; ++i) {
            std::uint32_t limb = m_limbs[i] >> 1;
            if (i + 1 < m_size)
                limb |= m_limbs[i + 1] << 31;
            m_limbs[i] = limb;
        }
        Trim();
    }

    // *this -= other, where other is not larger.
    void Subtract(const BigUnsigned& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            const std::uint64_t subtrahend = std::uint64_t{other.Limb(i)} + borrow;
            const std::uint64_t limb = m_limbs[i];
            borrow = limb < subtrahend ? 1 : 0;
            m_limbs[i] = static_cast<std::uint32_t>(limb - subtrahend);
        }
        Trim();
    }

    int Compare(const BigUnsigned& other) const
    {
        if (m_size != other.m_size)
            return m_size < other.m_size ? -1 : 1;
        for (std::size_t i = m_size; i-- > 0;) {
            if (m_limbs[i] != other.m_limbs[i])
                return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

    void SetBit(long long bit)
    {
        const std::size_t limb = static_cast<std::size_t>(bit / 32);
        while (m_size <= limb)
            Push(0);
        m_limbs[limb] |= 1u << (bit % 32);
    }

    bool Bit(long long bit) const
    {
        return ((Limb(static_cast<std::size_t>(bit / 32)) >> (bit % 32)) & 1u) != 0;
    }

    // Whether any of the bits below `bit` is set.
    bool AnyBitBelow(long long bit) const
    {
        const std::size_t limb = static_cast<std::size_t>(bit / 32);
        const unsigned within = static_cast<unsigned>(bit % 32);
        if (within != 0 && (Limb(limb) & ((1u << within) - 1)) != 0)
            return true;
        for (std::size_t i = 0; i < limb && i < m_size; ++i) {
            if (m_limbs[i] != 0)
                return true;
        }
        return false;
    }

    // The 64 bits from `bit` upwards.
    std::uint64_t Bits64(long long bit) const
    {
        const std::size_t limb = static_cast<std::size_t>(bit / 32);
        const unsigned within = static_cast<unsigned>(bit % 32);
        const std::uint64_t low = Limb(limb);
        const std::uint64_t middle = Limb(limb + 1);
        const std::uint64_t high = Limb(limb + 2);
        if (within == 0)
            return low | (middle << 32);
        return (low >> within) | (middle << (32 - within)) | (high << (64 - within));
    }

    long long BitLength() const
    {
        if (m_size == 0)
            return 0;
        return static_cast<long long>(m_size - 1) * 32 + std::bit_width(m_limbs[m_size - 1]);
    }

private:
    std::uint32_t Limb(std::size_t i) const
    {
        return i < m_size ? m_limbs[i] : 0u;
    }

    void Push(std::uint32_t limb)
    {
        assert(m_size < kCapacity);
        m_limbs[m_size++] = limb;
    }

    void Trim()
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
    }

    std::array<std::uint32_t, kCapacity> m_limbs;
    std::size_t m_size = 0;
};

ExtendedValue Normalised(bool negative, std::uint64_t mantissa, long long exponent)
{
    const int shift = std::countl_zero(mantissa);
    return {negative, mantissa << shift, exponent - shift};
}

// value x 2^exponent, plus a nonzero remainder below its last bit when sticky, rounded to
// 64 bits, ties to even.
std::optional<ExtendedValue> RoundToExtended(
    bool negative, const BigUnsigned& value, bool sticky, long long exponent)
{
    const long long length = value.BitLength();
    std::uint64_t mantissa = value.Bits64(0);
    if (length > 64) {
        long long dropped = length - 64;
        mantissa = value.Bits64(dropped);
        const bool half = value.Bit(dropped - 1);
        const bool beyondHalf = sticky || value.AnyBitBelow(dropped - 1);
        if (half && (beyondHalf || (mantissa & 1) != 0)) {
            ++mantissa;
            if (mantissa == 0) {
                mantissa = std::uint64_t{1} << 63;
                ++dropped;
            }
        }
        exponent += dropped;
    }
    const ExtendedValue result = Normalised(negative, mantissa, exponent);
    if (result.exponent > kMaxExtendedExponent)
        return std::nullopt;
    return result;
}

} // namespace

std::optional<DecimalText> ScanDecimal(std::string_view text, char decimalSymbol)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    DecimalText result;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < size && IsDigit(text[i]))
        ++i;
    result.intDigits = text.substr(intStart, i - intStart);
    bool hasDecimalSymbol = false;
    if (i < size && text[i] == decimalSymbol) {
        hasDecimalSymbol = true;
        const std::size_t fracStart = ++i;
        while (i < size && IsDigit(text[i]))
            ++i;
        result.fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (result.intDigits.empty() && !hasDecimalSymbol)
        return std::nullopt;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // A digit that would be taken once the exponent has reached 500 is left over, and
        // so makes the text invalid below.
        int exponent = 0;
        while (i < size && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        result.exponent = negativeExponent ? -exponent : exponent;
    }
    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        return std::nullopt;
    return result;
}

namespace {

// Whole numbers up to 64 bits are exact in the extended format: the common case.
std::optional<ExtendedValue> ExactWholeNumber(
    bool negative, const DigitRun& digits, const Significand& significand)
{
    if (significand.count > 19 || significand.exponent10 < 0)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < significand.count; ++i)
        value = value * 10 + digits[significand.first + i];
    long long power = significand.exponent10;
    for (; power > 0 && value <= UINT64_MAX / 10; --power)
        value *= 10;
    if (power != 0)
        return std::nullopt;
    return Normalised(negative, value, 0);
}

// The significand's digits as a big integer, with the power of ten that scales it. Digits
// beyond the first kMaxDigits are dropped for a trailing 1: the dropped ones hold a nonzero
// digit (the last digit is never zero), so the value stays strictly between the kept digits
// and the next step up.
BigUnsigned SignificandDigits(const DigitRun& digits, const Significand& significand, long long& exponent10)
{
    const std::size_t kept = std::min(significand.count, kMaxDigits);
    BigUnsigned numerator;
    for (std::size_t i = 0; i < kept;) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int j = 0; j < 9 && i < kept; ++j, ++i) {
            chunk = chunk * 10 + digits[significand.first + i];
            scale *= 10;
        }
        numerator.MulAddSmall(scale, chunk);
    }
    exponent10 = significand.exponent10 + static_cast<long long>(significand.count - kept);
    if (kept < significand.count) {
        numerator.MulAddSmall(10, 1);
        --exponent10;
    }
    return numerator;
}

// numerator / 10^k: scaled so that the quotient has 65 or 66 bits, one more than the
// mantissa at least, and the remainder decides ties.
std::optional<ExtendedValue> DivideByPowerOfTen(bool negative, BigUnsigned numerator, long long k)
{
    BigUnsigned denominator;
    denominator.MulAddSmall(1, 1);
    denominator.MulPow5(k);
    const long long shift = 65 + denominator.BitLength() - numerator.BitLength();
    if (shift >= 0)
        numerator.ShiftLeft(shift);
    else
        denominator.ShiftLeft(-shift);
    constexpr int kTopQuotientBit = 65;
    denominator.ShiftLeft(kTopQuotientBit);
    BigUnsigned quotient;
    for (int bit = kTopQuotientBit; bit >= 0; --bit) {
        if (numerator.Compare(denominator) >= 0) {
            numerator.Subtract(denominator);
            quotient.SetBit(bit);
        }
        denominator.ShiftRightOne();
    }
    return RoundToExtended(negative, quotient, !numerator.IsZero(), -shift - k);
}

} // namespace

std::optional<ExtendedValue> DecimalToExtended(const DecimalText& decimal)
{
    const DigitRun digits(decimal);
    const std::optional<Significand> significand = SignificandOf(decimal, digits);
    if (!significand)
        return ExtendedValue{decimal.negative, 0, 0};
    if (significand->Position() > kLargestExponent)
        return std::nullopt;
    if (significand->Position() < kSmallestExponent)
        return ExtendedValue{decimal.negative, 0, 0};
    if (const auto exact = ExactWholeNumber(decimal.negative, digits, *significand))
        return exact;

    long long exponent10 = 0;
    BigUnsigned numerator = SignificandDigits(digits, *significand, exponent10);
    if (exponent10 >= 0) {
        numerator.MulPow5(exponent10);
        numerator.ShiftLeft(exponent10);
        return RoundToExtended(decimal.negative, numerator, false, 0);
    }
    // value = numerator / (5^k x 2^k)
    return DivideByPowerOfTen(decimal.negative, std::move(numerator), -exponent10);
}

bool DecimalFitsExtended(const DecimalText& decimal)
{
    const DigitRun digits(decimal);
    const std::optional<Significand> significand = SignificandOf(decimal, digits);
    if (!significand || significand->Position() < kLargestExponent)
        return true;
    if (significand->Position() > kLargestExponent)
        return false;
    return DecimalToExtended(decimal).has_value();
}

double ExtendedToDouble(const ExtendedValue& value)
{
    if (value.mantissa == 0)
        return value.negative ? -0.0 : 0.0;
    // A double keeps 53 of the 64 bits, fewer where it becomes subnormal (last bit 2^-1074).
    const long long dropped = std::max<long long>(11, -1074 - value.exponent);
    std::uint64_t kept = 0;
    if (dropped < 64) {
        kept = value.mantissa >> dropped;
        const bool half = ((value.mantissa >> (dropped - 1)) & 1) != 0;
        const bool beyondHalf = (value.mantissa & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0;
        if (half && (beyondHalf || (kept & 1) != 0))
            ++kept;
    } else if (dropped == 64) {
        // The top bit is set, so this is at least half of the smallest subnormal.
        kept = (value.mantissa << 1) != 0 ? 1 : 0;
    }
    const double magnitude = std::ldexp(
        static_cast<double>(kept), static_cast<int>(std::min<long long>(value.exponent + dropped, 4096)));
    return value.negative ? -magnitude : magnitude;
}

} // namespace tbdm
