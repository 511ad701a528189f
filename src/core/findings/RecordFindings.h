#pragma once

#include "core/findings/AmountRelations.h"
#include "core/findings/AmountScan.h"
#include "core/findings/IdentificationNumbers.h"
#include "core/findings/RecordFinding.h"
#include "core/messages/ProblemKind.h"
#include "core/rules/ValueRules.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tbdm {

// What the full check looks at in every record of a form beside the rules' verdicts, worked
// out once per run from the selected fields; read-only, so worker threads share it.
class RecordFindings {
public:
    RecordFindings(std::string_view formName, const std::vector<Field>& fields,
        const std::vector<std::size_t>& selected);

    // Appends the findings of one record in the order of its values. values: the record's
    // lines as the file holds them; rejected: the positions the rules rejected, whose values
    // are not looked at again. utf8Found: whether a value written in UTF-8 was met already,
    // since one finding of that kind tells about the whole extract.
    // amounts: the record's amounts read once, shared with the other checks; none reads them here.
    void Find(std::span<const std::string_view> values, std::span<const char> rejected,
        const ValueRuleContext& context, bool& utf8Found, std::vector<RecordFinding>& found,
        RecordAmounts* amounts = nullptr) const;

private:
    enum class Check : std::uint8_t { Date, Amount, State, ZipCode, ZipExtension, Ssn, Tin };
    struct PlannedCheck {
        std::size_t position;
        Check check;
        char code;
    };
    struct RecordFacts {
        bool foreignAddress = false;
        bool appliedForSsn = false;
        std::string_view suppliedTinType;
        std::string_view derivedTinType;
    };

    void Plan(std::size_t position, const Field& field);
    RecordFacts FactsOf(std::span<const std::string_view> values, std::span<const char> rejected) const;
    std::optional<ProblemKind> FindInValue(const PlannedCheck& planned, std::string_view value,
        const ValueRuleContext& context, RecordFacts& facts, RecordAmounts* amounts) const;
    std::optional<ProblemKind> FindInTin(std::string_view value, RecordFacts& facts) const;
    void FindTinTypeReplaced(
        std::span<const char> rejected, const RecordFacts& facts, std::vector<RecordFinding>& found) const;

    std::vector<PlannedCheck> m_checks;
    AmountRelations m_relations;
    std::optional<std::size_t> m_tinType;
    std::optional<std::size_t> m_foreignAddress;
    std::optional<std::size_t> m_appliedForSsn;
    std::optional<std::int64_t> m_largestAmount;
    SsnUse m_ssnUse;
};

} // namespace tbdm
