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
    const std::vector<tbdm::Field> fields = {{"TIN Type", "T"}, {"Value", code}};
    std::vector<std::string> values = {"N/A", ""};
    const tbdm::ValueRuleContext context{"/tmp/extract.txt", tbdm::RegionalSettings{}, &clock};
    try {
        tbdm::ApplyValueRule(line, 1, 0, 1, fields, values, 0, context);
    } catch (const tbdm::UserError&) {
    }
    tbdm::ParseInteger(line);
    tbdm::ParseNumber(line, ',');
    tbdm::ParseCurrency(line, '.');
    tbdm::ParseDate(line, '-', tbdm::DateOrder::YearMonthDay, clock);
    return 0;
}
