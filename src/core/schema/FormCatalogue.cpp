/*
 * Maps selector positions and the FORM names that extracts carry to catalogue numbers.
 */
#include "core/schema/FormCatalogue.h"

#include "core/text/TextHelpers.h"

namespace tbdm {

std::uint8_t SelectorPositionToFormNumber(int position)
{
    // The sum wraps in 8 bits: position 253 gives 253+3=256, which is 0.
    const auto lowByte = static_cast<std::uint8_t>(position & 0xFF);
    return static_cast<std::uint8_t>(lowByte + kFirstSelectableForm);
}

std::optional<int> FindFormByExtractName(std::string_view name)
{
    const std::string upper = UpperAscii(name);
    for (std::size_t i = 0; i < kFormCatalogue.size(); ++i) {
        if (kFormCatalogue[i] == upper)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace tbdm
