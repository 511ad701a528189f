/*
 * Judges nine-digit numbers by their parts read as small integers. SsnFinding splits the digits
 * into area, group and serial, sets ITINs apart first and then tests the parts in a fixed order,
 * giving only the first failure. EinFinding looks up the first two digits in a sorted table.
 */
#include "core/findings/IdentificationNumbers.h"

#include <algorithm>
#include <array>

namespace tbdm {
namespace {

int TwoDigits(std::string_view digits, std::size_t at)
{
    // Assumes both characters are decimal digits, which is the callers' precondition and is not
    // checked here: "12" at position 0 gives 1*10+2 = 12.
    return (digits[at] - '0') * 10 + (digits[at + 1] - '0');
}

// Digits 4 and 5 of an ITIN: the ranges the IRS issues.
bool IsItinGroup(int group)
{
    return (group >= 50 && group <= 65) || (group >= 70 && group <= 88) || (group >= 90 && group <= 92)
        || group >= 94;
}

} // namespace

// The parts as numbers rather than texts: one comparison each.
std::optional<ProblemKind> SsnFinding(std::string_view digits, SsnUse use)
{
    const int area = (digits[0] - '0') * 100 + TwoDigits(digits, 1);
    const int group = TwoDigits(digits, 3);
    const int serial = TwoDigits(digits, 5) * 100 + TwoDigits(digits, 7);
    // This must come before the area test, or every number starting with 9 would become SsnArea.
    // For example, 912-70-1234 has group 70, an ITIN group, so it passes except on a W-2.
    if (digits[0] == '9' && IsItinGroup(group)) {
        if (use == SsnUse::EmployeeOnW2)
            return ProblemKind::ItinOnW2;
        return std::nullopt;
    }
    // Only the first failing part is reported: 000-00-0000 gives SsnArea, not also SsnGroup or
    // SsnSerial.
    if (area == 0 || area == 666 || digits[0] == '9')
        return ProblemKind::SsnArea;
    if (group == 0)
        return ProblemKind::SsnGroup;
    if (serial == 0)
        return ProblemKind::SsnSerial;
    // 078-05-1120 and 219-09-9999, the two numbers known to be misused.
    if ((area == 78 && group == 5 && serial == 1120) || (area == 219 && group == 9 && serial == 9999))
        return ProblemKind::SsnKnownMisused;
    return std::nullopt;
}

std::optional<ProblemKind> EinFinding(std::string_view digits)
{
    static constexpr std::array<int, 17> kUnassigned
        = {0, 7, 8, 9, 17, 18, 19, 28, 29, 49, 69, 70, 78, 79, 89, 96, 97};
    // binary_search needs kUnassigned sorted ascending, so keep that order when editing the table.
    if (std::ranges::binary_search(kUnassigned, TwoDigits(digits, 0)))
        return ProblemKind::EinPrefix;
    return std::nullopt;
}

} // namespace tbdm
