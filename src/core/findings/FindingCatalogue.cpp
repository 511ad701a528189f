/*
 * Holds the fixed description of every problem the check can report: for each ProblemKind, its
 * code text, its severity, a title, an explanation of the rule broken and what to do about it. The
 * table is constexpr and lives in static storage. It is read in three ways: whole through
 * FindingCatalogue, by kind through an index taken from the enum's value, and by code text through
 * a linear search. The index lookup trusts position, so the entries follow the order of the
 * ProblemKind enumerators. Each code text differs from every other, which the search by code
 * relies on.
 */
#include "core/findings/FindingCatalogue.h"

#include <array>

namespace tbdm {
namespace {

using enum ProblemKind;
using enum Severity;

// Serves as the advice for both BeginNotFound and EndNotFound, where the data markers are missing
// or misplaced. It is a string_view of a literal, so both entries refer to the same static text,
// and changing it here changes the advice for both.
constexpr std::string_view kRewrite = "Write the extract again from the program that made it, or correct "
                                      "the line named, and check again.";

// Each entry gives, in this order, the kind, the code FindProblemCode matches, the severity, a
// title, the explanation and the advice. Error marks values and structure that stop the extract
// from being converted. Warning marks values that are converted but probably wrong or partly lost.
// Notice marks records that may well be right, such as tax off the usual rate or a TIN met before
// under the same name; the same TIN under another name is a Warning. The code texts are not the
// enum names rewritten: UnreadableDateLeftEmpty is date-left-empty, and W2AmountsAllZero is
// w2-amounts-zero.
constexpr std::array<FindingEntry, kProblemKindCount> kEntries = {{
    {InvalidIndicator, "invalid-indicator", Error, "An indicator that is neither set nor empty",
        "An indicator field holds \"X\" (or a word such as Yes, True or 1) or nothing. This value is none "
        "of those, so the extract cannot be converted.",
        "Write X (or leave the value empty) for the indicator."},
    {InvalidCurrency, "invalid-currency", Error, "An amount that cannot be read",
        "An amount field holds a number such as 1234.50, with an optional $, thousands separators and "
        "sign. This value is not a number, or is negative where the field cannot be.",
        "Write the amount as a plain number, such as 1234.50."},
    {InvalidWholeNumber, "invalid-whole-number", Error, "A whole number that cannot be read",
        "The field holds a count or another whole number; this value is not one, or is too large.",
        "Write a whole number without decimals, such as 12."},
    {InvalidFloatingPoint, "invalid-floating-point", Error, "A number that cannot be read",
        "The field holds a number, which may have decimals; this value is not a number.",
        "Write the number in plain digits, such as 12.5."},
    {InvalidSsn, "invalid-ssn", Error, "A social security number that is not nine digits",
        "A social security number is nine digits, written 123456789 or 123-45-6789. This value is neither.",
        "Write the nine digits of the number, or leave the value empty when there is none."},
    {InvalidTin, "invalid-tin", Error, "A taxpayer identification number that is not nine digits",
        "A TIN is nine digits: an SSN written 123-45-6789, an EIN written 12-3456789, or nine digits alone. "
        "This value is none of those.",
        "Write the nine digits of the number, with the dashes that tell its type."},
    {InvalidRequiredYear, "invalid-required-year", Error, "A required year that cannot be read",
        "The field needs a year, written with two or four digits; this value is not one.",
        "Write the year, such as 2016."},
    {InvalidRequiredDate, "invalid-required-date", Error, "A required date that cannot be read",
        "The field needs a date, such as 12/31/2016; this value is not a date of the calendar.",
        "Write the date as month/day/year, such as 12/31/2016."},
    {InvalidDeliveryPoint, "invalid-delivery-point", Error, "A USPS delivery point that is not 0 to 99",
        "A delivery point is a number from 0 to 99, or nothing.", "Write a number from 0 to 99, or nothing."},
    {InvalidCode, "invalid-code", Error, "A code that is not one of the form's codes",
        "The field takes one of a fixed set of codes (the type of wager is 1 to 9); this value is none.",
        "Write one of the codes the form lists."},
    {FormNotFound, "form-not-found", Error, "The FORM line is missing or names no known form",
        "The first line of an extract is FORM and the name of a form, such as FORM 1099-MISC. A file that "
        "starts with a UTF-8 byte order mark (the bytes EF BB BF, which some editors put before "
        "the text and most do not show) fails here too: it was saved as UTF-8, and the extract must be "
        "Windows-1252 (ANSI).",
        "Start the file with the FORM line of one of the forms; save it as Windows-1252 (ANSI), not UTF-8."},
    {KeyNotFound, "key-not-found", Error, "The KEY line is missing",
        "The second line of an extract is KEY followed by the selection of fields it holds.",
        "Write the extract again from its template, which holds the KEY line."},
    {KeyChecksum, "key-checksum", Error, "The KEY line was changed or belongs to another form",
        "The KEY line carries a checksum of the fields selected for this form; it does not match.",
        "Make a new template for the form and fields you need, and write the extract from it."},
    {BeginNotFound, "begin-not-found", Error, "The {BEGIN DATA} line is missing",
        "The values of an extract stand between {BEGIN DATA} and {END DATA}.", kRewrite},
    {EndNotFound, "end-not-found", Error, "The {END DATA} line is missing or misplaced",
        "The values of an extract stand between {BEGIN DATA} and {END DATA}; the end line is missing or "
        "comes first.",
        kRewrite},
    {NoFieldsSelected, "no-fields-selected", Error, "The KEY line selects no field",
        "An extract must hold at least one field of its form.", "Make a template with the fields you need."},
    {FieldAllocation, "field-allocation", Error, "The values do not fill whole records",
        "Each record has one line per selected field; the number of data lines is not a multiple of it, "
        "so a value is missing or one too many somewhere.",
        "Find the record where a line is missing or extra (often an empty value or a line break inside a "
        "value) and correct it."},
    {CannotOpen, "cannot-open", Error, "The extract cannot be opened or read",
        "The file does not exist, is locked by another program, or could not be read to its end.",
        "Check the file's name and that no other program holds it, and check again."},
    {UnreadableDateLeftEmpty, "date-left-empty", Warning, "A date that cannot be read is left empty",
        "A date that is not required, or a date of birth, which the rules cannot read is converted to an "
        "empty date without a word, so the date supplied is lost. Zeros alone (00000000), which programs "
        "write for no date, are not reported.",
        "Write the date as month/day/year, such as 12/31/2016, or leave the value empty."},
    {MinusDropped, "minus-dropped", Warning, "A minus sign dropped from an amount that cannot be negative",
        "The field cannot hold a negative amount, so the rules drop a leading minus: -12.50 is converted as "
        "12.50. The amount is almost surely a refund or a correction that needs another treatment.",
        "Check the amount; write it without the minus if it is right, or correct the record."},
    {TinTypeReplaced, "tin-type-replaced", Warning, "A TIN type supplied is replaced by the TIN's dashes",
        "The dashes of the taxpayer id tell its type (123-45-6789 an SSN, 12-3456789 an EIN, an empty one "
        "none), and that type replaces the TIN type the record supplies, which says otherwise.",
        "Make the TIN type and the dashes of the taxpayer id agree."},
    {AmountInScientificNotation, "amount-scientific-notation", Warning, "An amount in scientific notation",
        "An amount such as 1.5E3 is read as 1500, but spreadsheets write amounts this way when a cell was "
        "too narrow or held a formula, so digits are often lost.",
        "Write the amount in plain digits, such as 1500.00, from the original figure."},
    {AmountBeyondCents, "amount-beyond-cents", Warning, "An amount with more than two decimals",
        "Returns carry dollars and cents; an amount such as 12.505 has digits past the cents (zeros there "
        "are not reported), usually the unrounded result of a calculation.",
        "Round the amount to cents where it is calculated."},
    {Utf8Extract, "utf8-extract", Warning, "The extract is written in UTF-8",
        "Extracts are Windows-1252 (ANSI). This one holds letters written in UTF-8: an accented letter "
        "such as the i of Maria with an acute accent is two bytes there, which the output would carry as two "
        "wrong letters. Only the first such line is reported.",
        "Save the extract as Windows-1252 (ANSI) in the program that wrote it."},
    {SsnArea, "ssn-area", Warning, "An SSN with an area number never issued",
        "The first three digits of an SSN are never 000, 666 or 900 to 999 (numbers starting with 9 "
        "are ITINs, which have 50-65, 70-88, 90-92 or 94-99 in digits 4 and 5).",
        "Check the number against the person's card or records."},
    {SsnGroup, "ssn-group", Warning, "An SSN with group number 00", "Digits 4 and 5 of an SSN are never 00.",
        "Check the number against the person's card or records."},
    {SsnSerial, "ssn-serial", Warning, "An SSN with serial number 0000",
        "The last four digits of an SSN are never 0000.",
        "Check the number against the person's card or records."},
    {SsnKnownMisused, "ssn-known-misused", Warning, "An SSN printed on sample cards",
        "078-05-1120 and 219-09-9999 were printed on sample cards and advertisements and are known to be "
        "misused; they belong to nobody who files.",
        "Ask the person for their own number."},
    {ItinOnW2, "itin-on-w2", Warning, "An ITIN where an employee's SSN is required",
        "The number is an ITIN (9XX-XX-XXXX with digits 4-5 in 50-65, 70-88, 90-92 or 94-99). An ITIN is a "
        "valid TIN on 1099 forms, but a W-2 needs the employee's social security number.",
        "Ask the employee for their SSN; when one was applied for, set the Applied for SSN indicator."},
    {EinPrefix, "ein-prefix", Warning, "An EIN with a prefix the IRS does not assign",
        "The first two digits of an EIN are never 00, 07, 08, 09, 17, 18, 19, 28, 29, 49, 69, 70, 78, 79, "
        "89, 96 or 97.",
        "Check the number against the payer's or recipient's records, and the TIN type."},
    {StateCode, "state-code", Warning, "A state that is not a USPS two-letter code",
        "A State field holds the two-letter USPS code of a state, DC, a territory (AS, GU, MP, PR, VI, FM, "
        "MH, PW) or a military post (AA, AE, AP). Not reported when the foreign address indicator is set.",
        "Write the two-letter code, such as NY; set the foreign address indicator for an address abroad."},
    {ZipCode, "zip-code", Warning, "A ZIP code that is not 5 or 9 digits",
        "A ZIP code is 12345, 12345-6789 or 123456789. Not reported when the foreign address indicator is "
        "set.",
        "Write the ZIP code with 5 or 9 digits; set the foreign address indicator for an address abroad."},
    {ZipExtension, "zip-extension", Warning, "A ZIP code extension that is not 4 digits",
        "The extension of a ZIP code is 4 digits. Not reported when the foreign address indicator is set.",
        "Write the 4 digits, or leave the value empty."},
    {AmountTooLarge, "amount-too-large", Warning, "An amount too large for the filing format",
        "The e-file formats give amounts a fixed number of digits: up to 9,999,999,999.99 on 1098, 1099, "
        "3921, 3922, 5498 and W-2G, up to 999,999,999.99 on W-2. A larger amount is cut or refused.",
        "Check the amount; a larger one is usually a misplaced decimal point or two values run together."},
    {SocialSecurityWagesAboveBase, "ss-wages-above-base", Warning,
        "Social security wages and tips above the 2016 wage base",
        "Social security tax is due on wages and tips up to 118,500.00 in 2016; Social security wages plus "
        "Social security tips of one employee cannot be more. Not reported when the Not subject to FICA "
        "indicator is set.",
        "Report at most 118,500.00 in the two boxes together; the wages above it belong in Medicare wages "
        "and tips only."},
    {SocialSecurityTaxAboveMaximum, "ss-tax-above-maximum", Warning,
        "Social security tax above the 2016 maximum",
        "6.2% of the 118,500.00 wage base is 7,347.00, the most social security tax withheld from one "
        "employee in 2016. More was withheld in error, or the amount is wrong.",
        "Check the amount; refund what was withheld above 7,347.00 and report what is left."},
    {SocialSecurityTaxRate, "ss-tax-rate", Notice, "Social security tax that is not 6.2% of the wages",
        "Social security tax is 6.2% of Social security wages plus Social security tips; this record's tax "
        "differs from that by more than 1.00, more than the rounding of each pay period explains.",
        "Check the tax against the payroll, and the wages and tips it was taken from."},
    {MedicareWagesBelowSocialSecurity, "medicare-wages-below-ss", Warning,
        "Medicare wages below social security wages",
        "Medicare wages and tips have no wage base, so they are at least Social security wages plus Social "
        "security tips; less means one of the boxes is wrong.",
        "Check the boxes against the payroll; usually Medicare wages and tips leave out the tips."},
    {MedicareTaxRate, "medicare-tax-rate", Notice, "Medicare tax that is not 1.45% of the wages",
        "Medicare tax is 1.45% of Medicare wages and tips, and 0.9% more of the part above 200,000.00. This "
        "record's tax is below the first or above both by more than 1.00.",
        "Check the tax against the payroll, and the wages it was taken from."},
    {SocialSecurityTaxWithoutWages, "ss-tax-without-wages", Warning,
        "Social security tax without social security wages or tips",
        "The record withholds social security tax, but its Social security wages and Social security tips "
        "are zero, so the tax has no wages to be taken from.",
        "Fill in the social security wages and tips the tax was taken from."},
    {W2AmountsAllZero, "w2-amounts-zero", Warning, "A W-2 whose every amount is zero",
        "Every amount the extract supplies for this employee is zero or empty, so the form reports nothing; "
        "it is usually a record made for an employee who was not paid, or amounts that went missing.",
        "Remove the record, or fill in the amounts."},
    {BelowFilingThreshold, "below-filing-threshold", Notice, "A 1099-MISC payment below the filing threshold",
        "Nonemployee compensation or Rents below 600.00, or Royalties below 10.00, need no 1099-MISC of "
        "their own. Filing one is allowed, but the amount may be a part of the payee's payments only.",
        "Check that the amount is the payee's total for the year; remove the record if no return is due."},
    {DuplicateTin, "duplicate-tin", Notice, "A taxpayer id met before in the extract",
        "An earlier record of the same client (the same Client ID, where the form has one) holds the same "
        "SSN or TIN under the same name. One payee usually gets one return of a form a year, with the "
        "year's totals; two records may be the same payments twice.",
        "Merge the records into one with the year's totals, or remove the copy; keep both only for two "
        "accounts that need returns of their own."},
    {DuplicateTinOtherName, "duplicate-tin-other-name", Warning,
        "A taxpayer id met before in the extract under another name",
        "An earlier record of the same client holds the same SSN or TIN with another name. Two people do "
        "not share a number: one of the two numbers is almost surely mistyped, and the filing authority "
        "matches the number against the name.",
        "Compare both records with the payees' forms W-9 or W-4 and correct the number or the name."},
}};

} // namespace

// Returns the whole table in enum order, one entry per kind. The span points at static storage, so
// it stays valid for the life of the program and may be kept by the caller.
std::span<const FindingEntry> FindingCatalogue()
{
    // The std::array converts to the span without a copy. Because kEntries is constexpr, the
    // entries are built at compile time and no call pays for constructing them.
    return kEntries;
}

// Looks up by position alone: the entry at index N is taken to be the one for the kind whose value
// is N. The entry's own kind field is never compared and the index is not range-checked, so kind
// must be a real enumerator below kProblemKindCount.
const FindingEntry& CatalogueEntry(ProblemKind kind)
{
    // For example, DuplicateTin is the forty-third entry in the table, so this returns its entry
    // only while its enum value is 42. A kind added to the enum needs its entry at the same place
    // in the table.
    return kEntries[static_cast<std::size_t>(kind)];
}

// Turns a code text back into its kind. The match is exact and case-sensitive, so DUPLICATE-TIN,
// or a code with spaces around it, gives nothing rather than the nearest kind.
std::optional<ProblemKind> FindProblemCode(std::string_view code)
{
    // A plain scan in table order, enough for a short, fixed table. The first entry with the code
    // wins, which with distinct codes is the only one.
    for (const FindingEntry& entry : kEntries) {
        // Compares the contents of the two string_views, not their pointers, so any buffer holding
        // the same characters matches; for example, "ss-tax-rate" yields SocialSecurityTaxRate.
        if (entry.code == code)
            return entry.kind;
    }
    // Reached when no entry carries the code; nothing is returned rather than a default kind, so
    // the caller must handle the empty result.
    return std::nullopt;
}

} // namespace tbdm
