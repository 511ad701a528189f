#include "core/messages/ProblemKind.h"

#include <array>

namespace tbdm {

std::string_view ProblemKindName(ProblemKind kind)
{
    static constexpr std::array<std::string_view, kProblemKindCount> kNames = {
        "invalid-indicator",
        "invalid-currency",
        "invalid-whole-number",
        "invalid-floating-point",
        "invalid-ssn",
        "invalid-tin",
        "invalid-required-year",
        "invalid-required-date",
        "invalid-delivery-point",
        "invalid-code",
        "form-not-found",
        "key-not-found",
        "key-checksum",
        "begin-not-found",
        "end-not-found",
        "no-fields-selected",
        "field-allocation",
        "cannot-open",
    };
    return kNames[static_cast<std::size_t>(kind)];
}

} // namespace tbdm
