/*
 * Holds the type code table, with the hint shown for each code and the default an output column
 * starts with, and looks codes up in it by their text. Both look-ups go through the same linear
 * search. A code that is not in the table therefore yields no hint and an empty default alike.
 */
#include "core/schema/TypeCodes.h"

namespace tbdm {

// Only the codes C, c, w, # and T have a non-empty default; every other code starts its column
// empty. Each code appears once, so the search order never changes which entry is found.
const TypeCodeInfo kTypeCodes[21] = {
    {'C', "CURRENCY - Negative amounts reflect losses", "0.00"},
    {'c', "CURRENCY - Cannot be negative", "0.00"},
    {'u', "USPS DELIVERY POINT - Enter as 2 digits (00-99)", ""},
    {'w', "WHOLE NUMBER (no decimals, no negative signs)", "0"},
    {'#', "FLOATING POINT NUMBER (can contain a decimal)", "0.00"},
    {'E', "Identifiable Event Code -- Refer to Instructions for Form 1099-C", ""},
    {'O', "REQUIRED - Origin of Health Coverage Code (A-F)", ""},
    {'o', "Offer of Coverage Code (1A - 1K)", ""},
    {'h', "Sec 4980H Safe Harbor Code (2A - 2I)", ""},
    {'p', "2-digit month (01-12), or 00 = No Plan", ""},
    {'I', "INDICATOR: { Y, YES, T, TRUE, 1 }=TRUE, { N, NO, F, FALSE, 0 }=FALSE", ""},
    {'b', "Date of Birth - (Format as MM/DD/YY, MM/DD/YYYY, MMDDYY, MMDDYYYY)", ""},
    {'D', "DATE - Required (Format as MM/DD/YY, MM/DD/YYYY, MMDDYY, MMDDYYYY)", ""},
    {'d', "DATE - Not Required (Format as MM/DD/YY, MM/DD/YYYY, MMDDYY, MMDDYYYY)", ""},
    {'$', "STRING DATA - No special formatting required", ""},
    {'n', "SOCIAL SECURITY NUMBER - Enter as 9 digits or XXX-XX-XXXX", ""},
    {'N', "TAXPAYER ID NUMBER - Enter as 9 digits, XX-XXXXXX, or XXX-XX-XXXX", ""},
    {'T', "TIN TYPE: { 1, EIN }=Employer ID, { 2, SSN }=Social Security, { Blank, N/A }=Not available",
        "N/A"},
    {'Y', "2-DIGIT (YY) OR 4-DIGIT YEAR (YYYY) - Required", ""},
    {'y', "2-DIGIT (YY) OR 4-DIGIT YEAR (YYYY) - Not Required", ""},
    {'g', "1=Horses, 2=Dogs, 3=Jai-alai, 4=Lottery, 5=Keno, 6=Bingo, 7=Slots, 8=Poker, 9=Other", ""},
};

namespace {

const TypeCodeInfo* FindTypeCode(std::string_view code)
{
    // A code text of any other length, including empty, matches nothing, so "CC" is unknown rather
    // than read as "C".
    if (code.size() != 1)
        return nullptr;
    for (const TypeCodeInfo& info : kTypeCodes) {
        if (info.code == code.front())
            return &info;
    }
    return nullptr;
}

} // namespace

std::optional<std::string_view> TypeCodeHint(std::string_view code)
{
    if (const TypeCodeInfo* info = FindTypeCode(code))
        return info->hint;
    return std::nullopt;
}

std::string_view RecordDefault(std::string_view code)
{
    if (const TypeCodeInfo* info = FindTypeCode(code))
        return info->recordDefault;
    return {};
}

} // namespace tbdm
