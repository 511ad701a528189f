#pragma once

#include "core/findings/AmountScan.h"
#include "core/findings/RecordFinding.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tbdm {

// The amount the output carries for an amount value the rules accept, in units of 1/10000
// (an empty value is 0, a "c" amount without its minus); nothing for one they reject.
std::optional<std::int64_t> OutputAmount(std::string_view rawValue, char code, char decimalSymbol);

// The same with the value already read by ScanSimpleAmount (RecordAmounts).
std::optional<std::int64_t> OutputAmount(
    std::string_view rawValue, const std::optional<ScannedAmount>& simple, char code, char decimalSymbol);

// What a record's amounts say taken together, for the forms where the law ties them: the
// W-2's social security and Medicare figures of 2016, and the 1099-MISC payments too small to
// make a return due. Worked out once per run from the selected fields; read-only.
class AmountRelations {
public:
    AmountRelations(std::string_view formName, const std::vector<Field>& fields,
        const std::vector<std::size_t>& selected);

    // Nothing to look at: the form has no such amounts among the selected fields.
    bool Empty() const
    {
        return !m_w2 && m_thresholds.empty();
    }

    // Appends the findings of one record. rejected: the positions the rules rejected, whose
    // amounts are unknown, so that no check that needs them is made.
    // amounts: the record's amounts read once, shared with the other checks; none reads them here.
    void Find(std::span<const std::string_view> values, std::span<const char> rejected, char decimalSymbol,
        std::vector<RecordFinding>& found, RecordAmounts* amounts = nullptr) const;

private:
    struct W2Fields {
        std::optional<std::size_t> ssWages;
        std::optional<std::size_t> ssTips;
        std::optional<std::size_t> ssTax;
        std::optional<std::size_t> medicareWages;
        std::optional<std::size_t> medicareTax;
        std::optional<std::size_t> notSubjectToFica;
        std::vector<std::size_t> amounts;
    };
    struct Threshold {
        std::size_t position;
        std::int64_t below;
        char code;
    };
    class Reader;

    void PlanW2(const std::vector<Field>& fields, const std::vector<std::size_t>& selected);
    void FindW2(const Reader& read, std::vector<RecordFinding>& found) const;
    void FindSocialSecurity(const Reader& read, std::vector<RecordFinding>& found) const;
    void FindMedicare(
        const Reader& read, std::optional<std::int64_t> ssBase, std::vector<RecordFinding>& found) const;
    bool AllAmountsZero(const Reader& read) const;

    std::vector<char> m_codes; // by position: the field's one-letter type code
    std::optional<W2Fields> m_w2;
    std::vector<Threshold> m_thresholds;
};

} // namespace tbdm
