/*
 * Checks the amounts of one W-2 or 1099-MISC record against each other and against the legal
 * limits of 2016, appending findings by position. The constructor maps the selected fields once to
 * their type codes and finds by label the positions each check needs; Find then runs per record
 * through a Reader, which turns a position into its output amount or nothing when it is unselected
 * or rejected. A W-2 record is skipped when it is not subject to FICA, flagged once when every
 * amount is zero, and otherwise checked for social security and then Medicare. All arithmetic is
 * in 1/10000 units, capped so no product overflows.
 */
#include "core/findings/AmountRelations.h"

#include "core/findings/AmountScan.h"
#include "core/findings/ValueFindings.h"
#include "core/rules/Normalisers.h"
#include "core/rules/PlainShapes.h"
#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace tbdm {
namespace {

// Amounts in units of 1/10000, as ParseCurrency gives them.
constexpr std::int64_t kCent = 100;
// One dollar is 10000 units, so 118,500.00 is 1,185,000,000 units.
constexpr std::int64_t kDollar = 100 * kCent;
// 2016: the social security wage base, the most social security tax it gives (6.2%), and the
// wages past which Medicare tax grows by 0.9%.
constexpr std::int64_t kSocialSecurityWageBase = 118'500 * kDollar;
constexpr std::int64_t kMostSocialSecurityTax = 7'347 * kDollar;
constexpr std::int64_t kAdditionalMedicareFrom = 200'000 * kDollar;
// Employers round each pay period's tax, so the year's total drifts a little from the rate.
constexpr std::int64_t kRoundingAllowed = kDollar;
// Past ten billion dollars the rate arithmetic below could overflow; such an amount is
// reported as too large for the format anyway.
constexpr std::int64_t kLargestRated = 10'000'000'000 * kDollar;

// 1099-MISC: the amounts below which no return is due for a payee.
constexpr std::int64_t kMiscServicesThreshold = 600 * kDollar;
constexpr std::int64_t kMiscRoyaltiesThreshold = 10 * kDollar;

char CodeOf(const Field& field)
{
    // Type codes longer than one character, or empty, map to '\0' and so never count as amounts.
    return field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
}

bool IsAmountCode(char code)
{
    return code == 'C' || code == 'c';
}

std::optional<std::int64_t> MiscThreshold(std::string_view label)
{
    if (label == "Nonemployee compensation" || label == "Rents")
        return kMiscServicesThreshold;
    if (label == "Royalties")
        return kMiscRoyaltiesThreshold;
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> OutputAmount(std::string_view rawValue, char code, char decimalSymbol)
{
    return OutputAmount(rawValue, ScanSimpleAmount(Trim(rawValue), decimalSymbol), code, decimalSymbol);
}

std::optional<std::int64_t> OutputAmount(
    std::string_view rawValue, const std::optional<ScannedAmount>& simple, char code, char decimalSymbol)
{
    // Three ways in turn: an amount already scanned, then a plain shape rebuilt in a 32-byte
    // buffer without allocating, and only then the full currency normaliser into a scratch string.
    if (simple)
        return OutputUnits(*simple, code);
    const std::string_view value = Trim(rawValue);
    std::array<char, 32> kept;
    if (const std::optional<std::string_view> plain = PlainShapeValue(value, code, decimalSymbol, kept))
        return ParseCurrency(*plain, decimalSymbol);
    std::string scratch;
    return ParseCurrency(Trim(NormCurrencyView(value, code, scratch)), decimalSymbol);
}

// The amounts of one record as the checks need them: nothing for a position that is not
// selected or that the rules rejected.
class AmountRelations::Reader {
public:
    Reader(const std::vector<char>& codes, std::span<const std::string_view> values,
        std::span<const char> rejected, char decimalSymbol, RecordAmounts* amounts)
        : m_codes(codes)
        , m_values(values)
        , m_rejected(rejected)
        , m_decimalSymbol(decimalSymbol)
        , m_amounts(amounts)
    {
    }

    std::optional<std::int64_t> operator()(std::optional<std::size_t> position) const
    {
        if (!position || m_rejected[*position])
            return std::nullopt;
        const std::string_view value = m_values[*position];
        // Uses the record's shared scan when there is one, so the value is not scanned twice.
        if (m_amounts)
            return OutputAmount(value, m_amounts->Simple(*position), m_codes[*position], m_decimalSymbol);
        return OutputAmount(value, m_codes[*position], m_decimalSymbol);
    }

    bool Rejected(std::optional<std::size_t> position) const
    {
        return position && m_rejected[*position];
    }

    std::string_view Value(std::size_t position) const
    {
        return m_values[position];
    }

private:
    const std::vector<char>& m_codes;
    std::span<const std::string_view> m_values;
    std::span<const char> m_rejected;
    char m_decimalSymbol;
    RecordAmounts* m_amounts;
};

AmountRelations::AmountRelations(
    std::string_view formName, const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
{
    for (const std::size_t schemaIndex : selected)
        m_codes.push_back(CodeOf(fields[schemaIndex]));
    // W-2 alone: W-2G holds gambling winnings, and W-2C corrections hold differences.
    if (formName == "W-2")
        PlanW2(fields, selected);
    if (formName != "1099-MISC")
        return;
    for (std::size_t position = 0; position < selected.size(); ++position) {
        const Field& field = fields[selected[position]];
        // Only amount fields with a threshold label are checked; a matching label under another
        // type code is ignored.
        if (const auto below = MiscThreshold(field.label); below && IsAmountCode(m_codes[position]))
            m_thresholds.push_back({position, *below, m_codes[position]});
    }
}

void AmountRelations::PlanW2(const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
{
    W2Fields w2;
    for (std::size_t position = 0; position < selected.size(); ++position) {
        const std::string& label = fields[selected[position]].label;
        // Taken before the amount-code test, since the indicator is not an amount field.
        if (label == "Not subject to FICA indicator")
            w2.notSubjectToFica = position;
        if (!IsAmountCode(m_codes[position]))
            continue;
        w2.amounts.push_back(position);
        if (label == "Social security wages")
            w2.ssWages = position;
        else if (label == "Social security tips")
            w2.ssTips = position;
        else if (label == "Social security tax")
            w2.ssTax = position;
        else if (label == "Medicare wages and tips")
            w2.medicareWages = position;
        else if (label == "Medicare tax")
            w2.medicareTax = position;
    }
    // m_w2 stays empty when no amount field is selected, which keeps Empty() true for such a W-2.
    if (!w2.amounts.empty())
        m_w2 = std::move(w2);
}

void AmountRelations::Find(std::span<const std::string_view> values, std::span<const char> rejected,
    char decimalSymbol, std::vector<RecordFinding>& found, RecordAmounts* amounts) const
{
    const Reader read(m_codes, values, rejected, decimalSymbol, amounts);
    for (const Threshold& threshold : m_thresholds) {
        const std::optional<std::int64_t> amount = read(threshold.position);
        // Zero and negative amounts are not flagged: a royalty of 5.00 (50000 units, under 100000)
        // is, one of 0.00 is not.
        if (amount && *amount > 0 && *amount < threshold.below) [[unlikely]]
            found.push_back({threshold.position, ProblemKind::BelowFilingThreshold});
    }
    if (m_w2)
        FindW2(read, found);
}

void AmountRelations::FindW2(const Reader& read, std::vector<RecordFinding>& found) const
{
    const W2Fields& w2 = *m_w2;
    // A set indicator skips every W-2 check, including the all-zero one.
    if (w2.notSubjectToFica && !read.Rejected(w2.notSubjectToFica)
        && IsIndicatorSet(read.Value(*w2.notSubjectToFica)))
        return;
    if (AllAmountsZero(read)) {
        // Reported once, at the first amount field.
        found.push_back({w2.amounts.front(), ProblemKind::W2AmountsAllZero});
        return;
    }
    FindSocialSecurity(read, found);
}

bool AmountRelations::AllAmountsZero(const Reader& read) const
{
    return std::ranges::all_of(m_w2->amounts, [&](std::size_t position) {
        const std::optional<std::int64_t> amount = read(position);
        // A rejected or unreadable amount counts as not zero, so such a record is never reported
        // as all zero.
        return amount && *amount == 0;
    });
}

// Wages and tips together make the base of social security tax; a record that supplies
// neither has no base to judge by, and one that supplies only wages has no tips.
void AmountRelations::FindSocialSecurity(const Reader& read, std::vector<RecordFinding>& found) const
{
    const W2Fields& w2 = *m_w2;
    std::optional<std::int64_t> base;
    // A missing wages or tips field counts as 0, but a rejected one leaves the base unknown and
    // turns off every check that needs it.
    if ((w2.ssWages || w2.ssTips) && !read.Rejected(w2.ssWages) && !read.Rejected(w2.ssTips))
        base = read(w2.ssWages).value_or(0) + read(w2.ssTips).value_or(0);
    if (base && *base > kSocialSecurityWageBase)
        found.push_back({w2.ssWages.value_or(*w2.ssTips), ProblemKind::SocialSecurityWagesAboveBase});
    const std::optional<std::int64_t> tax = read(w2.ssTax);
    // Tax with a zero base is reported alone; the maximum and rate checks are skipped for it.
    if (tax && base && *base == 0 && *tax > 0) {
        found.push_back({*w2.ssTax, ProblemKind::SocialSecurityTaxWithoutWages});
    } else if (tax) {
        if (*tax > kMostSocialSecurityTax)
            found.push_back({*w2.ssTax, ProblemKind::SocialSecurityTaxAboveMaximum});
        // 6.2%: tax * 1000 against base * 62.
        if (base && *base <= kLargestRated && *tax <= kLargestRated
            && std::abs(*tax * 1000 - *base * 62) > kRoundingAllowed * 1000)
            found.push_back({*w2.ssTax, ProblemKind::SocialSecurityTaxRate});
    }
    FindMedicare(read, base, found);
}

void AmountRelations::FindMedicare(
    const Reader& read, std::optional<std::int64_t> ssBase, std::vector<RecordFinding>& found) const
{
    const W2Fields& w2 = *m_w2;
    const std::optional<std::int64_t> wages = read(w2.medicareWages);
    if (!wages)
        return;
    // Medicare wages include everything the social security base does, so they may not be smaller.
    if (ssBase && *wages < *ssBase)
        found.push_back({*w2.medicareWages, ProblemKind::MedicareWagesBelowSocialSecurity});
    const std::optional<std::int64_t> tax = read(w2.medicareTax);
    if (!tax || *wages > kLargestRated || *tax > kLargestRated)
        return;
    // 1.45% of all wages, and 0.9% more of the part above 200,000.00, all scaled by 10000.
    const std::int64_t least = *wages * 145;
    const std::int64_t most = least + std::max<std::int64_t>(0, *wages - kAdditionalMedicareFrom) * 90;
    const std::int64_t scaledTax = *tax * 10000;
    // Example: wages 250,000.00 allow 3,625.00 to 4,075.00 (1.45% of all, plus 0.9% of the
    // 50,000.00 above the threshold), each widened by one dollar.
    if (scaledTax < least - kRoundingAllowed * 10000 || scaledTax > most + kRoundingAllowed * 10000)
        found.push_back({*w2.medicareTax, ProblemKind::MedicareTaxRate});
}

} // namespace tbdm
