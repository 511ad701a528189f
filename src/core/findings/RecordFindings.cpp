/*
 * Plans once per form which check each selected field gets, then runs those checks over every
 * record. The constructor hands each selected field to Plan. Plan either remembers where the TIN
 * type and the two indicators sit, or queues a PlannedCheck chosen by the field's one-letter type
 * code. Find scans for UTF-8, runs the amount relations, reads the record's facts from the
 * remembered positions and runs the queued checks on accepted values. It then compares the
 * supplied and derived TIN types and sorts the new findings by position. FindInTin fills
 * derivedTinType while the checks run, so the TIN-type comparison has to come after them.
 */
#include "core/findings/RecordFindings.h"

#include "core/findings/ValueFindings.h"
#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <string>

namespace tbdm {
namespace {

char CodeOf(const Field& field)
{
    // A type code of any other length gives '\0', which matches no branch in Plan, so that field
    // gets no check.
    return field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
}

bool IsState(std::string_view label)
{
    return label == "State" || label == "State 1" || label == "State 2";
}

bool IsZipLabel(std::string_view label)
{
    // The extension's label matches too; Plan tells the two apart by the "extension" ending.
    return label.find("Zip code") != std::string_view::npos;
}

} // namespace

RecordFindings::RecordFindings(
    std::string_view formName, const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
    : m_relations(formName, fields, selected)
    , m_largestAmount(LargestFiledAmount(formName))
    , m_ssnUse(formName == "W-2" || formName == "W-2C" ? SsnUse::EmployeeOnW2 : SsnUse::AnyTin)
{
    // position indexes selected, and so the record's values, not fields.
    for (std::size_t position = 0; position < selected.size(); ++position)
        Plan(position, fields[selected[position]]);
}

void RecordFindings::Plan(std::size_t position, const Field& field)
{
    const char code = CodeOf(field);
    const auto check = [&](Check what) { m_checks.push_back({position, what, code}); };
    // The first matching branch wins, so a 'T' or indicator field is only remembered, never
    // checked. An 'I' field with another label gets nothing. Of several 'T' fields, the last one's
    // position is kept.
    if (code == 'T')
        m_tinType = position;
    else if (code == 'I' && field.label == "Foreign address indicator")
        m_foreignAddress = position;
    else if (code == 'I' && field.label == "Applied for SSN indicator")
        m_appliedForSsn = position;
    else if (code == 'd' || code == 'b')
        check(Check::Date);
    else if (code == 'C' || code == 'c')
        check(Check::Amount);
    else if (code == 'n')
        check(Check::Ssn);
    else if (code == 'N')
        check(Check::Tin);
    else if (code == '$' && IsState(field.label))
        check(Check::State);
    else if (code == '$' && IsZipLabel(field.label))
        check(field.label.ends_with("extension") ? Check::ZipExtension : Check::ZipCode);
}

RecordFindings::RecordFacts RecordFindings::FactsOf(
    std::span<const std::string_view> values, std::span<const char> rejected) const
{
    // A fact counts only if its field is in the form and the rules accepted its value, so a
    // rejected indicator reads as not set.
    const auto accepted
        = [&](const std::optional<std::size_t>& position) { return position && !rejected[*position]; };
    RecordFacts facts;
    facts.foreignAddress = accepted(m_foreignAddress) && IsIndicatorSet(values[*m_foreignAddress]);
    facts.appliedForSsn = accepted(m_appliedForSsn) && IsIndicatorSet(values[*m_appliedForSsn]);
    // suppliedTinType views into the record's value, so facts must not outlive values.
    if (accepted(m_tinType))
        facts.suppliedTinType = Trim(values[*m_tinType]);
    return facts;
}

void RecordFindings::Find(std::span<const std::string_view> values, std::span<const char> rejected,
    const ValueRuleContext& context, bool& utf8Found, std::vector<RecordFinding>& found,
    RecordAmounts* amounts) const
{
    // Marks where this record's findings begin, so that the sort below leaves earlier records'
    // findings alone.
    const std::size_t first = found.size();
    // The condition stops at the first hit in this record and skips the scan entirely once an
    // earlier record has set the shared flag.
    for (std::size_t position = 0; !utf8Found && position < values.size(); ++position) {
        if (LooksLikeUtf8(values[position])) [[unlikely]] {
            utf8Found = true;
            found.push_back({position, ProblemKind::Utf8Extract});
        }
    }
    if (!m_relations.Empty())
        m_relations.Find(values, rejected, context.regional.decimalSymbol, found, amounts);
    if (m_checks.empty())
        return;
    // Not const, because FindInTin writes derivedTinType into it.
    RecordFacts facts = FactsOf(values, rejected);
    for (const PlannedCheck& planned : m_checks) {
        if (rejected[planned.position])
            continue;
        if (const auto kind = FindInValue(planned, values[planned.position], context, facts, amounts))
            [[unlikely]]
            found.push_back({planned.position, *kind});
    }
    // Must run after the loop, since derivedTinType is only set while a Tin check runs.
    FindTinTypeReplaced(rejected, facts, found);
    // Stable by position: findings at 3, 1, 3 become 1, 3, 3, with the two at 3 kept in the order
    // they were added.
    SortFewStably(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
        [](const RecordFinding& a, const RecordFinding& b) { return a.position < b.position; });
}

std::optional<ProblemKind> RecordFindings::FindInValue(const PlannedCheck& planned, std::string_view value,
    const ValueRuleContext& context, RecordFacts& facts, RecordAmounts* amounts) const
{
    switch (planned.check) {
    case Check::Date:
        if (IsDateLeftEmpty(value, context.regional, context.clock))
            return ProblemKind::UnreadableDateLeftEmpty;
        return std::nullopt;
    case Check::Amount:
        // With amounts, the scan already made once for the record is reused; without it,
        // AmountFinding scans the value itself.
        if (amounts)
            return AmountFinding(value, amounts->Simple(planned.position), planned.code,
                context.regional.decimalSymbol, m_largestAmount);
        return AmountFinding(value, planned.code, context.regional.decimalSymbol, m_largestAmount);
    case Check::State:
        // A foreign address skips the state and ZIP checks, and an empty value always passes them.
        if (facts.foreignAddress || IsStateCodeOrEmpty(value))
            return std::nullopt;
        return ProblemKind::StateCode;
    case Check::ZipCode:
        if (facts.foreignAddress || IsZipCodeOrEmpty(value))
            return std::nullopt;
        return ProblemKind::ZipCode;
    case Check::ZipExtension:
        if (facts.foreignAddress || IsZipExtensionOrEmpty(value))
            return std::nullopt;
        return ProblemKind::ZipExtension;
    case Check::Ssn: {
        // scratch may back the view NormSsnView returns, so it has to live as long as digits does.
        std::string scratch;
        const std::string_view digits = NormSsnView(Trim(value), scratch);
        // Any length other than nine after normalising gives no finding here, and an SSN marked as
        // applied for gets none either.
        if (facts.appliedForSsn || digits.size() != 9)
            return std::nullopt;
        return SsnFinding(digits, m_ssnUse);
    }
    case Check::Tin:
        return FindInTin(value, facts);
    }
    // Reached only for a Check value outside the named ones.
    return std::nullopt;
}

// The type the TIN's dashes tell wins over the one supplied, as the conversion has it.
std::optional<ProblemKind> RecordFindings::FindInTin(std::string_view value, RecordFacts& facts) const
{
    std::string scratch;
    const NormalisedTinView tin = NormTinView(Trim(value), scratch);
    // The derived type is recorded even when the value is not nine digits, so FindTinTypeReplaced
    // can still compare it.
    if (!tin.tinType.empty())
        facts.derivedTinType = tin.tinType;
    // Without a derived type, the supplied one, normalised, decides. With neither, type is empty
    // and no finding follows.
    const std::string_view type = tin.tinType.empty() ? NormTinTypeView(facts.suppliedTinType) : tin.tinType;
    if (tin.value.size() != 9)
        return std::nullopt;
    if (EqualsIgnoreAsciiCase(type, kTinTypeSsn) && !facts.appliedForSsn)
        return SsnFinding(tin.value, m_ssnUse);
    if (EqualsIgnoreAsciiCase(type, kTinTypeEin))
        return EinFinding(tin.value);
    return std::nullopt;
}

void RecordFindings::FindTinTypeReplaced(
    std::span<const char> rejected, const RecordFacts& facts, std::vector<RecordFinding>& found) const
{
    // A comparison needs an accepted TIN type field and both types known; otherwise there is
    // nothing to report.
    if (!m_tinType || rejected[*m_tinType] || facts.suppliedTinType.empty() || facts.derivedTinType.empty())
        return;
    // The supplied type is normalised first, so spellings NormTinTypeView maps to the derived type
    // do not count as replaced. The finding is placed at the TIN type field's position.
    if (!EqualsIgnoreAsciiCase(NormTinTypeView(facts.suppliedTinType), facts.derivedTinType))
        found.push_back({*m_tinType, ProblemKind::TinTypeReplaced});
}

} // namespace tbdm
