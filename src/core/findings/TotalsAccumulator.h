#pragma once

#include "core/findings/AmountScan.h"
#include "core/findings/ControlTotals.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tbdm {

// The fields the control totals look at, worked out once per run from the selected fields:
// every amount field ("C", "c") and the Client ID. Read-only, so worker threads share it.
class TotalsPlan {
public:
    TotalsPlan(const std::vector<Field>& fields, const std::vector<std::size_t>& selected);

    // No amount field is selected: nothing to total.
    bool Empty() const
    {
        return m_amounts.empty();
    }

private:
    friend class TotalsAccumulator;
    struct AmountField {
        std::size_t position;
        char code;
        std::string label;
    };
    std::vector<AmountField> m_amounts;
    std::optional<std::size_t> m_client;
};

// Sums the amounts of the records one thread meets, overall and per Client ID; the sums of
// several threads merge into the same totals in any order, since integer sums do not depend
// on it and the first value left out is the one of the lowest line. Memory grows with the
// distinct Client IDs, not with the records.
class TotalsAccumulator {
public:
    TotalsAccumulator(const TotalsPlan& plan, char decimalSymbol);
    // It remembers where the last client's sums are in its own map.
    TotalsAccumulator(const TotalsAccumulator&) = delete;
    TotalsAccumulator& operator=(const TotalsAccumulator&) = delete;

    // One record: values, its lines as the file holds them; rejected, the positions the rules
    // rejected, which an error reports and the totals leave out. record from 1; firstLine:
    // the line of the extract of its first value, from 1.
    // amounts: the record's amounts read once, shared with the other checks; none reads them here.
    void Add(std::span<const std::string_view> values, std::span<const char> rejected, std::uint64_t record,
        std::uint64_t firstLine, RecordAmounts* amounts = nullptr);
    void Merge(const TotalsAccumulator& other);
    // The totals, the clients in sorted order of their IDs.
    ControlTotals Result() const;

private:
    struct FieldSums {
        AmountTotal all;
        bool beyondCents = false;
        std::uint64_t unsummed = 0;
        std::optional<UnsummedAmount> firstUnsummed;
    };

    std::vector<AmountTotal>& ClientSums(std::string_view rawClientId);
    void AddUnsummed(FieldSums& sums, std::string_view value, std::uint64_t record, std::uint64_t line);

    const TotalsPlan* m_plan;
    char m_decimalSymbol;
    std::vector<FieldSums> m_fields; // in the order of the plan's amounts
    std::unordered_map<std::string, std::vector<AmountTotal>> m_byClient;
    // Records of one client mostly come together: the last one's sums are found without a look-up.
    std::vector<AmountTotal>* m_lastClient = nullptr;
    std::string m_lastClientId;
};

// The amount the output carries for an accepted amount value, in units of 1/10000, when its
// text is a plain decimal of at most four decimals; nothing for scientific notation or
// further digits, which a sum in 1/10000 would not hold as the text says.
std::optional<std::int64_t> SummableAmount(std::string_view rawValue, char code, char decimalSymbol);

// The same with the value already read by ScanSimpleAmount (RecordAmounts).
std::optional<std::int64_t> SummableAmount(
    std::string_view rawValue, const std::optional<ScannedAmount>& simple, char code, char decimalSymbol);

} // namespace tbdm
