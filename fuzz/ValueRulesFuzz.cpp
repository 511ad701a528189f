// Any line for any type code: a rule either stores a value or rejects it with a message.
#include "rules/Readers.h"
#include "rules/ValueRules.h"
#include "support/FixedClock.h"
#include "texts/UserError.h"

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
    // The rule that makes the output and the one that only judges must agree on every value.
    bool normalised = true;
    bool checked = true;
    tbdm::ValueScratch scratch;
    try {
        tbdm::NormaliseValue({line, 1, 0, field}, context, scratch);
    } catch (const tbdm::UserError&) {
        normalised = false;
    }
    try {
        tbdm::CheckValueRule({line, 1, 0, field}, context);
    } catch (const tbdm::UserError&) {
        checked = false;
    }
    if (normalised != checked)
        __builtin_trap();
    tbdm::ParseInteger(line);
    tbdm::ParseNumber(line, ',');
    tbdm::ParseCurrency(line, '.');
    tbdm::ParseDate(line, '-', tbdm::DateOrder::YearMonthDay, clock);
    return 0;
}
