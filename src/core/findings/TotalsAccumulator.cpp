/*
 * Sums amount fields for the control totals. TotalsPlan fixes once the positions of the amount
 * fields and of the first Client ID. Each thread's TotalsAccumulator then takes records through
 * Add, which turns each accepted value into 1/10000 units via SummableAmount and adds it to the
 * field's overall sum and to the current client's sum, counting values it cannot sum. Merge folds
 * another accumulator built from the same plan into this one, and Result reports positions from 1
 * and clients sorted by ID.
 */
#include "core/findings/TotalsAccumulator.h"

#include "core/findings/AmountScan.h"
#include "core/rules/Normalisers.h"
#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

constexpr std::size_t kUnitDecimals = 4; // amounts are summed in 1/10000
// In units of 1/10000 a cent is 100: 12.345 becomes 123450, whose remainder of 50 marks digits
// past the cents.
constexpr std::int64_t kCent = 100;

char CodeOf(const Field& field)
{
    return field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
}

} // namespace

std::optional<std::int64_t> SummableAmount(std::string_view rawValue, char code, char decimalSymbol)
{
    return SummableAmount(rawValue, ScanSimpleAmount(Trim(rawValue), decimalSymbol), code, decimalSymbol);
}

std::optional<std::int64_t> SummableAmount(
    std::string_view rawValue, const std::optional<ScannedAmount>& simple, char code, char decimalSymbol)
{
    // A value the fast scan already read needs no further parsing.
    if (simple)
        return OutputUnits(*simple, code);
    const std::string_view value = Trim(rawValue);
    // An empty value sums as zero and is still counted as a value.
    if (value.empty())
        return 0;
    std::string scratch;
    const std::string_view amount = Trim(NormCurrencyView(value, code, scratch));
    // Either of these makes the value unsummed: 1.23456 has digits past the fourth decimal, as
    // HasDigitsPast judges them.
    if (amount.find_first_of("eE") != std::string_view::npos
        || HasDigitsPast(amount, decimalSymbol, kUnitDecimals))
        return std::nullopt;
    // A nothing from ParseCurrency makes Add count the value as unsummed.
    return ParseCurrency(amount, decimalSymbol);
}

TotalsPlan::TotalsPlan(const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
{
    for (std::size_t position = 0; position < selected.size(); ++position) {
        const Field& field = fields[selected[position]];
        const char code = CodeOf(field);
        if (code == 'C' || code == 'c')
            m_amounts.push_back({position, code, field.label});
        else if (code == '$' && field.label == "Client ID" && !m_client)
            m_client = position;
    }
}

TotalsAccumulator::TotalsAccumulator(const TotalsPlan& plan, char decimalSymbol)
    : m_plan(&plan)
    , m_decimalSymbol(decimalSymbol)
    , m_fields(plan.m_amounts.size())
{
}

std::vector<AmountTotal>& TotalsAccumulator::ClientSums(std::string_view rawClientId)
{
    const std::string_view clientId = Trim(rawClientId);
    // m_lastClient is null at first and after Merge, so the first record always takes the look-up.
    if (m_lastClient && clientId == m_lastClientId)
        return *m_lastClient;
    // The ID is copied, because clientId views into a record that will be gone; the copy also
    // serves as the map key.
    m_lastClientId.assign(clientId);
    auto [entry, added] = m_byClient.try_emplace(m_lastClientId);
    // A new client gets one AmountTotal per amount field, so index i lines up with m_fields.
    if (added)
        entry->second.resize(m_fields.size());
    // The pointer stays valid as the map grows, since unordered_map never moves its elements on
    // rehash.
    m_lastClient = &entry->second;
    return entry->second;
}

void TotalsAccumulator::Add(std::span<const std::string_view> values, std::span<const char> rejected,
    std::uint64_t record, std::uint64_t firstLine, RecordAmounts* amounts)
{
    // Without a Client ID field, only the overall sums are kept.
    std::vector<AmountTotal>* client = m_plan->m_client ? &ClientSums(values[*m_plan->m_client]) : nullptr;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TotalsPlan::AmountField& planned = m_plan->m_amounts[i];
        // Rejected values are neither summed nor counted as unsummed.
        if (rejected[planned.position]) [[unlikely]]
            continue;
        const std::string_view value = values[planned.position];
        FieldSums& sums = m_fields[i];
        const std::optional<std::int64_t> amount = amounts
            ? SummableAmount(value, amounts->Simple(planned.position), planned.code, m_decimalSymbol)
            : SummableAmount(value, planned.code, m_decimalSymbol);
        if (!amount) [[unlikely]] {
            AddUnsummed(sums, value, record, firstLine + planned.position);
            continue;
        }
        ++sums.all.values;
        sums.all.total.Add(*amount);
        sums.beyondCents = sums.beyondCents || *amount % kCent != 0;
        // Unsummable values reach no client sum.
        if (client) {
            AmountTotal& clientSum = (*client)[i];
            ++clientSum.values;
            clientSum.total.Add(*amount);
        }
    }
}

void TotalsAccumulator::AddUnsummed(
    FieldSums& sums, std::string_view value, std::uint64_t record, std::uint64_t line)
{
    ++sums.unsummed;
    // Keeping the lowest line makes the result the same whatever order threads add or merge in.
    if (!sums.firstUnsummed || line < sums.firstUnsummed->line)
        sums.firstUnsummed = UnsummedAmount{record, line, std::string(value)};
}

void TotalsAccumulator::Merge(const TotalsAccumulator& other)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldSums& theirs = other.m_fields[i];
        FieldSums& ours = m_fields[i];
        ours.all.values += theirs.all.values;
        ours.all.total.Add(theirs.all.total);
        ours.beyondCents = ours.beyondCents || theirs.beyondCents;
        if (theirs.firstUnsummed)
            AddUnsummed(
                ours, theirs.firstUnsummed->value, theirs.firstUnsummed->record, theirs.firstUnsummed->line);
        // AddUnsummed above already counted their first value once. For example, with 3 unsummed
        // and a first, 1 comes from there and 2 from here, giving 3.
        ours.unsummed += theirs.unsummed - (theirs.firstUnsummed ? 1 : 0);
    }
    // other.m_fields is indexed by our size, so other must come from the same plan.
    for (const auto& [clientId, theirs] : other.m_byClient) {
        auto [entry, added] = m_byClient.try_emplace(clientId);
        if (added)
            entry->second.resize(m_fields.size());
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            entry->second[i].values += theirs[i].values;
            entry->second[i].total.Add(theirs[i].total);
        }
    }
    // The next Add looks its client up afresh.
    m_lastClient = nullptr;
}

ControlTotals TotalsAccumulator::Result() const
{
    ControlTotals totals;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TotalsPlan::AmountField& planned = m_plan->m_amounts[i];
        const FieldSums& sums = m_fields[i];
        // Positions are reported from 1: position 0 becomes field 1.
        totals.fields.push_back({planned.position + 1, planned.label, sums.beyondCents, sums.all,
            sums.unsummed, sums.firstUnsummed});
    }
    if (m_plan->m_client)
        totals.clientField = *m_plan->m_client + 1;
    for (const auto& [clientId, sums] : m_byClient)
        totals.byClient.push_back({clientId, sums});
    // unordered_map has no order, so the clients are sorted here. Client IDs are unique keys, so
    // no ties can occur.
    std::ranges::sort(totals.byClient,
        [](const ClientTotals& a, const ClientTotals& b) { return a.clientId < b.clientId; });
    return totals;
}

} // namespace tbdm
