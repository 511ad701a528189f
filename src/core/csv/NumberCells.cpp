/*
 * Judges number-like cells. JudgeAmount refuses scientific notation, reads the sign in the forms
 * sheets show it, flags a decimal comma, splits the magnitude at its point, and decides rounding
 * on the decimal digits before rewriting the sign or the cents. JudgeNumber shares the sign
 * reading and the decimal-comma test and also accepts a shown percentage. The identifier and ZIP
 * judges refuse digit strings too short to be whole. A default verdict leaves the text to the
 * value rules.
 */
#include "core/csv/NumberCells.h"

#include "core/csv/CellRefusals.h"
#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace tbdm {
namespace {

bool IsAllDigits(std::string_view text)
{
    return !text.empty() && IsDigitsOnly(text);
}

// Digits with at most one decimal point, at least one digit.
bool IsPlainDecimal(std::string_view text)
{
    // "." alone has no digit and fails, while "5." and ".5" pass.
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return IsAllDigits(text);
    const std::string_view whole = text.substr(0, point), fraction = text.substr(point + 1);
    return IsDigitsOnly(whole) && IsDigitsOnly(fraction) && whole.size() + fraction.size() > 0;
}

// A number as a sheet shows it: its sign in any of the forms spreadsheets write ("-150",
// "(150.00)", "($150.00)", "150-") and its magnitude of digits, points and commas.
struct ShownNumber {
    bool negative = false;
    bool signUnread = false; // parentheses or a trailing minus, which the value rules do not read
    std::string_view magnitude;
};

void SkipDollar(std::string_view& text)
{
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
}

std::optional<ShownNumber> ReadShownNumber(std::string_view text)
{
    ShownNumber shown;
    int signs = 0;
    // Parentheses count as a sign, so "(-150)" and "(150-)" each show two signs and are not read.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        shown.signUnread = true;
        ++signs;
    }
    // "$" is skipped both before and after a leading sign, so "$-150", "-$150" and "($150.00)" all
    // read.
    SkipDollar(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        // A plus adds no sign.
        signs += text.front() == '-';
        text.remove_prefix(1);
    }
    SkipDollar(text);
    if (!text.empty() && text.back() == '-') {
        text.remove_suffix(1);
        shown.signUnread = true;
        ++signs;
    }
    const bool numberChars
        = std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.' || c == ','; });
    // The magnitude must hold a digit, so "$" or "," alone is not read as a number.
    if (signs > 1 || !numberChars || std::none_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    shown.negative = signs == 1;
    shown.magnitude = text;
    return shown;
}

// "600,00", "1,5", "1.234,56": a comma with one or two digits after it at the end, or points
// grouping before a comma. "1,234" alone could be either.
bool ShowsDecimalComma(std::string_view magnitude)
{
    // "1.234,56" has a point before its last comma; "600,00" and "1,5" end in one or two digits
    // after it; "1,234" ends in three and "1,234.5" ends in "234.5", so neither shows a decimal
    // comma.
    const std::size_t comma = magnitude.rfind(',');
    if (comma == std::string_view::npos)
        return false;
    const std::size_t point = magnitude.find('.');
    if (point != std::string_view::npos && point < comma)
        return true;
    const std::string_view after = magnitude.substr(comma + 1);
    return (after.size() == 1 || after.size() == 2) && IsDigitsOnly(after);
}

struct SplitAmount {
    std::string digits; // the whole part's digits, without grouping commas
    std::string_view fraction;
};

std::optional<SplitAmount> SplitAtPoint(std::string_view magnitude)
{
    const std::size_t point = magnitude.find('.');
    SplitAmount split;
    const std::string_view whole = magnitude.substr(0, point);
    // Commas in the whole part are dropped wherever they stand, so "1,2,3" gives the digits "123";
    // only the fraction is checked, so "1.2.3" is not split.
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(split.digits), IsDigit);
    if (point != std::string_view::npos)
        split.fraction = magnitude.substr(point + 1);
    if (!IsDigitsOnly(split.fraction))
        return std::nullopt;
    return split;
}

enum class Cents { Exact, Down, Up, MoreThanCents };

// Decided on the digits, never in binary floating point: the amount is floating-point noise of
// a cent value when it lies less than 0.000001 from it.
Cents CentsOf(std::string_view fraction)
{
    // Beyond the cents, all zeros are exact; "0000" and then any non-zero digit rounds down;
    // "9999" and then a non-zero digit rounds up; anything else is refused. "12.340000001" rounds
    // down to 12.34, "12.99999999" rounds up, and "12.125" is refused.
    if (fraction.size() <= 2)
        return Cents::Exact;
    const std::string_view beyond = fraction.substr(2);
    if (beyond.find_first_not_of('0') == std::string_view::npos)
        return Cents::Exact;
    const std::string_view rest = beyond.size() > 4 ? beyond.substr(4) : std::string_view();
    if (beyond.starts_with("0000"))
        return Cents::Down;
    if (beyond.starts_with("9999") && rest.find_first_not_of('0') != std::string_view::npos)
        return Cents::Up;
    return Cents::MoreThanCents;
}

// The amount in cents as digits, rounded as cents says.
std::string CentDigits(const SplitAmount& split, Cents cents)
{
    // An empty whole part becomes "0", and a short fraction is padded, so ".5" gives the cent
    // digits "050".
    std::string digits = split.digits.empty() ? std::string("0") : split.digits;
    digits.append(split.fraction.substr(0, 2));
    digits.append(2 - std::min<std::size_t>(2, split.fraction.size()), '0');
    // The carry runs through trailing nines: "99.9999999" gives "9999", then "10000", which is
    // later shown as "100.00".
    if (cents == Cents::Up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    return digits;
}

bool IsZero(std::string_view magnitude)
{
    // Only the digits are looked at, so "-0.00" and "(0.00)" count as zero and lose their sign.
    return magnitude.find_first_of("123456789") == std::string_view::npos;
}

CellVerdict SignedAmount(const ShownNumber& shown, std::string magnitude, CellFate fate, bool nonNegative)
{
    if (shown.negative && !IsZero(magnitude)) {
        if (nonNegative)
            return Refused(NegativeAmountRefusal());
        // A leading minus with exact cents is left as written, but parentheses or a trailing minus
        // are rewritten, so "(150.00)" becomes "-150.00".
        if (fate == CellFate::AsWritten && !shown.signUnread)
            return {};
        return Verdict(fate == CellFate::AsWritten ? CellFate::Rewritten : fate, "-" + magnitude);
    }
    if (fate == CellFate::AsWritten && !shown.signUnread)
        return {};
    return Verdict(fate == CellFate::AsWritten ? CellFate::Rewritten : fate, std::move(magnitude));
}

} // namespace

bool IsPlainNumber(std::string_view text, bool minusAllowed, bool anyDecimals)
{
    std::size_t i = 0;
    // The minus must come after any "$" and "+": "$-5" passes but "-$5" does not.
    while (i < text.size() && (text[i] == '$' || text[i] == '+'))
        ++i;
    if (minusAllowed && i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == digits)
        return false;
    // An amount's US grouping, "1,234,567": a comma before every three digits, no decimal comma.
    if (!anyDecimals && i - digits <= 3) {
        while (i + 3 < text.size() && text[i] == ',' && IsDigit(text[i + 1]) && IsDigit(text[i + 2])
            && IsDigit(text[i + 3]) && (i + 4 == text.size() || !IsDigit(text[i + 4])))
            i += 4;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // Without anyDecimals, "1.234" fails while "1." and "1.23" pass.
        if (!anyDecimals && i - fraction > 2)
            return false;
    }
    return i == text.size();
}

bool IsScientific(std::string_view text)
{
    const std::size_t e = text.find_first_of("Ee");
    if (e == std::string_view::npos)
        return false;
    std::string_view mantissa = text.substr(0, e), exponent = text.substr(e + 1);
    // Leading "(", "$", "-" and "+" are stripped in any order, and one ")" is stripped from the
    // end, so "($1.5E+03)" leaves the mantissa "1.5" and the exponent "03".
    while (!mantissa.empty() && std::string_view("($-+").find(mantissa.front()) != std::string_view::npos)
        mantissa.remove_prefix(1);
    if (!exponent.empty() && exponent.back() == ')')
        exponent.remove_suffix(1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
    return IsPlainDecimal(mantissa) && IsAllDigits(exponent);
}

bool IsShownLongNumber(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    // Only an upper-case "E+" with at least two exponent digits counts: "1.23457E+11" and "5E+08"
    // pass, while "1E+5" and "1.2e+11" do not.
    if (text.empty() || text[0] < '1' || text[0] > '9')
        return false;
    const std::size_t e = text.find("E+");
    if (e == std::string_view::npos)
        return false;
    const std::string_view mantissa = text.substr(1, e - 1), exponent = text.substr(e + 2);
    const bool fraction = mantissa.empty() || (mantissa[0] == '.' && IsAllDigits(mantissa.substr(1)));
    return fraction && exponent.size() >= 2 && IsAllDigits(exponent);
}

CellVerdict JudgeAmount(std::string_view text, bool nonNegative)
{
    if (text.empty())
        return {};
    if (IsScientific(text))
        return Refused(ScientificAmountRefusal());
    const std::optional<ShownNumber> shown = ReadShownNumber(text);
    if (!shown)
        return {};
    // Decided before splitting, since SplitAtPoint would drop the comma and read "600,00" as
    // 60000.
    if (ShowsDecimalComma(shown->magnitude))
        return Verdict(CellFate::DecimalComma);
    const std::optional<SplitAmount> split = SplitAtPoint(shown->magnitude);
    // A magnitude that does not split, such as "1.2.3", is left to the value rules.
    if (!split)
        return {};
    const Cents cents = CentsOf(split->fraction);
    if (cents == Cents::MoreThanCents)
        return Refused(MoreThanCentsRefusal());
    if (cents == Cents::Exact)
        return SignedAmount(*shown, std::string(shown->magnitude), CellFate::AsWritten, nonNegative);
    std::string digits = CentDigits(*split, cents);
    // digits holds whole cents, with no commas, so the point goes two from the end: "1234" becomes
    // "12.34".
    digits.insert(digits.size() - 2, ".");
    return SignedAmount(*shown, std::move(digits), CellFate::RoundedToCents, nonNegative);
}

CellVerdict JudgeNumber(std::string_view text)
{
    if (text.empty())
        return {};
    if (IsScientific(text))
        return Refused(ScientificNumberRefusal());
    const bool percent = text.ends_with('%');
    // Blanks between the number and "%" are trimmed: "17.50 %" reads as "17.50".
    const std::string_view number = percent ? Trim(text.substr(0, text.size() - 1)) : text;
    const std::optional<ShownNumber> shown = ReadShownNumber(number);
    if (shown && ShowsDecimalComma(shown->magnitude))
        return Verdict(CellFate::DecimalComma);
    // The sheet shows the percentage itself ("17.50%" for 17.5): that is the number meant.
    if (percent && shown && !shown->signUnread && SplitAtPoint(shown->magnitude))
        return Verdict(CellFate::Rewritten, std::string(number));
    return {};
}

CellVerdict JudgeIdentifier(std::string_view text)
{
    if (IsScientific(text))
        return Refused(ScientificIdentifierRefusal());
    // All-digit identifiers of eight digits or fewer are refused with their length: "12345678" is
    // refused, while "123456789" and any text with a non-digit pass.
    if (IsAllDigits(text) && text.size() < 9)
        return Refused(ShortIdentifierRefusal(text.size()));
    return {};
}

CellVerdict JudgeZip(std::string_view text, CellKind kind)
{
    if (IsScientific(text))
        return Refused(ScientificIdentifierRefusal());
    // A ZIP with a dash or other non-digit, such as "12345-6789", is not judged here.
    if (!IsAllDigits(text))
        return {};
    const std::size_t size = text.size();
    if (kind == CellKind::ZipExtension)
        return size < 4 ? Refused(ShortZipExtensionRefusal(size)) : CellVerdict{};
    // ZIP codes start at 00501, so a ZIP (or ZIP+4) can lose one or two zeros.
    if (size == 3 || size == 4 || size == 7 || size == 8)
        return Refused(ShortZipRefusal(size));
    return {};
}

} // namespace tbdm
