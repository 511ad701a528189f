#include "core/findings/IdentificationNumbers.h"

#include <algorithm>
#include <array>

namespace tbdm {
namespace {

int TwoDigits(std::string_view digits, std::size_t at)
{
    return (digits[at] - '0') * 10 + (digits[at + 1] - '0');
}

// Digits 4 and 5 of an ITIN: the ranges the IRS issues.
bool IsItinGroup(int group)
{
    return (group >= 50 && group <= 65) || (group >= 70 && group <= 88) || (group >= 90 && group <= 92)
        || group >= 94;
}

} // namespace

std::optional<ProblemKind> SsnFinding(std::string_view digits, SsnUse use)
{
    const std::string_view area = digits.substr(0, 3);
    if (digits[0] == '9' && IsItinGroup(TwoDigits(digits, 3))) {
        if (use == SsnUse::EmployeeOnW2)
            return ProblemKind::ItinOnW2;
        return std::nullopt;
    }
    if (area == "000" || area == "666" || digits[0] == '9')
        return ProblemKind::SsnArea;
    if (digits.substr(3, 2) == "00")
        return ProblemKind::SsnGroup;
    if (digits.substr(5) == "0000")
        return ProblemKind::SsnSerial;
    if (digits == "078051120" || digits == "219099999")
        return ProblemKind::SsnKnownMisused;
    return std::nullopt;
}

std::optional<ProblemKind> EinFinding(std::string_view digits)
{
    static constexpr std::array<int, 17> kUnassigned
        = {0, 7, 8, 9, 17, 18, 19, 28, 29, 49, 69, 70, 78, 79, 89, 96, 97};
    if (std::ranges::binary_search(kUnassigned, TwoDigits(digits, 0)))
        return ProblemKind::EinPrefix;
    return std::nullopt;
}

} // namespace tbdm
