// Any line for any type code: a rule either stores a value or rejects it with a message.
#include "core/messages/UserError.h"
#include "core/rules/Readers.h"
#include "core/rules/ValueRules.h"
#include "support/FixedClock.h"
#include "support/NoShortcut.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kTypeCodes = "CcuwE#OohpIbDd$nNTYyg?";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string code(1, kTypeCodes[data[0] % kTypeCodes.size()]);
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

    static const tbdm::FixedClock clock(2016);
    const tbdm::Field field{"Value", code};
    const tbdm::ValueRuleContext context{"/tmp/extract.txt", tbdm::RegionalSettings{}, clock};
    // The rule that makes the output and the one that only judges must agree on every value,
    // and the common shapes' fast path with the full readers on verdict, text and message.
    std::string outcomes[3];
    tbdm::ValueScratch scratch;
    tbdm::ValueScratch fullScratch;
    try {
        const tbdm::NormalisedValue fast = tbdm::NormaliseValue({line, 1, 0, field}, context, scratch);
        outcomes[0] = "ok " + std::string(fast.value) + "|" + std::string(fast.tinType);
    } catch (const tbdm::UserError& error) {
        outcomes[0] = error.what();
    }
    try {
        const tbdm::NormalisedValue full
            = tbdm::NormaliseValue({line, 1, 0, field}, context, fullScratch, tbdm::NoShortcut);
        outcomes[1] = "ok " + std::string(full.value) + "|" + std::string(full.tinType);
    } catch (const tbdm::UserError& error) {
        outcomes[1] = error.what();
    }
    try {
        tbdm::CheckValueRule({line, 1, 0, field}, context);
        outcomes[2] = "ok";
    } catch (const tbdm::UserError& error) {
        outcomes[2] = error.what();
    }
    if (outcomes[0] != outcomes[1] || outcomes[0].starts_with("ok ") != (outcomes[2] == "ok"))
        __builtin_trap();
    tbdm::ParseInteger(line);
    tbdm::ParseNumber(line, ',');
    tbdm::ParseCurrency(line, '.');
    tbdm::ParseDate(line, '-', tbdm::DateOrder::YearMonthDay, clock);
    return 0;
}
