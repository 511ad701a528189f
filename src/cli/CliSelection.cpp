/*
 * Turns a field selection into one flag per field: "all" ticks every field, otherwise each
 * comma-separated item is an index or a first-last range whose fields get ticked, and the first
 * bad item ends parsing with an error.
 */
#include "cli/CliSelection.h"

namespace tbdm::cli {
namespace {

// Decimal digits only; values too large for any form simply fail the range check.
std::optional<std::size_t> ParseIndex(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
        // Clamped at every digit so no digit string can overflow; "99999999999999999999" becomes
        // 1000000.
        if (value > 1000000)
            value = 1000000;
    }
    return value;
}

} // namespace

SelectionResult ParseSelection(std::string_view selection, std::size_t fieldCount)
{
    SelectionResult result;
    // All false first, so fields named by no item stay unticked; on an error the flags already set
    // remain.
    result.ticked.assign(fieldCount, false);
    if (selection == "all") {
        result.ticked.assign(fieldCount, true);
        return result;
    }
    const std::string whole(selection);
    std::string_view rest = selection;
    // An empty selection, an empty item as in "1,,2" or a trailing comma fails as an empty item.
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const auto dash = item.find('-');
        const auto first = ParseIndex(item.substr(0, dash));
        // An item without a dash is a range of one; "5-" or "-5" leaves one side empty and fails.
        const auto last = dash == std::string_view::npos ? first : ParseIndex(item.substr(dash + 1));
        if (!first || !last) {
            result.error = "bad selection \"" + whole + "\": use all, or indices and ranges such as 0,2,5-9";
            return result;
        }
        if (*first > *last) {
            result.error
                = "bad selection \"" + whole + "\": the range " + std::string(item) + " runs backwards";
            return result;
        }
        // For example 5-9 with 8 fields fails, since 9 >= 8.
        if (*last >= fieldCount) {
            result.error = "bad selection \"" + whole + "\": the form has fields 0 to "
                + std::to_string(fieldCount - 1);
            return result;
        }
        for (std::size_t i = *first; i <= *last; ++i)
            result.ticked[i] = true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return result;
}

} // namespace tbdm::cli
