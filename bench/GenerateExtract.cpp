// Writes a valid data extract of a chosen form with every field supplied, for benchmarks; with
// --csv, the same records as a CSV file whose header row holds the form's labels, as a
// spreadsheet would export them; with BAD_EVERY, an extract with a bad value in every so many
// records. The values are drawn from a fixed seed, so the same arguments
// always give the same file, and they spell real-world values in every way the converter accepts.
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/template/TemplateText.h"
#include "core/text/TextHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Random = std::mt19937_64;

// N is deduced from the array's type, so each call site passes a plain array and never a count.
template <std::size_t N> const char* Pick(Random& random, const char* const (&choices)[N])
{
    return choices[random() % N];
}

// Each digit is drawn separately, so leading zeros are kept: a draw of 0, 0, 7 gives "007".
std::string Digits(Random& random, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits.push_back(static_cast<char>('0' + random() % 10));
    return digits;
}

// cents runs from 0 to 99,999,999, so whole is 0 to 999999 and fraction always has two digits: 5
// cents gives "0" + "5" = "05".
std::string Amount(Random& random, bool mayBeNegative)
{
    const unsigned long long cents = random() % 100000000;
    const std::string whole = std::to_string(cents / 100);
    const std::string fraction = (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    // Six cases, of which 4 and 5 both fall to the plain "whole.fraction" spelling, so that one
    // comes twice as often as the others.
    switch (random() % 6) {
    case 0: {
        std::string grouped;
        // A comma goes before each digit whose count of digits left is a multiple of three:
        // "1234567" gets commas before indexes 1 and 4, giving "1,234,567".
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0)
                grouped.push_back(',');
            grouped.push_back(whole[i]);
        }
        return "$" + grouped + "." + fraction;
    }
    case 1:
        return whole;
    case 2:
        // An amount that may not be negative gets an explicit "+" sign instead.
        return mayBeNegative ? "-" + whole + "." + fraction : "+" + whole + "." + fraction;
    case 3:
        return "";
    default:
        return whole + "." + fraction;
    }
}

// The day stops at 28 so every month and day pair is a real date, and years run 1950 to 2015;
// month 3, day 7, year 2004 gives "03/07/2004", "3/7/04", "03072004" or "030704".
std::string Date(Random& random)
{
    const int month = static_cast<int>(random() % 12) + 1;
    const int day = static_cast<int>(random() % 28) + 1;
    const int year = 1950 + static_cast<int>(random() % 66);
    char text[32];
    switch (random() % 4) {
    case 0:
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
        break;
    case 1:
        std::snprintf(text, sizeof text, "%d/%d/%02d", month, day, year % 100);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%02d%02d%04d", month, day, year);
        break;
    default:
        std::snprintf(text, sizeof text, "%02d%02d%02d", month, day, year % 100);
        break;
    }
    return text;
}

// The word list holds apostrophes, quotes, commas and ampersands so that CSV quoting and escaping
// are exercised; one value in eight gets two blanks before and one after.
std::string FreeText(Random& random)
{
    static const char* const kWords[]
        = {"Smith", "Anna", "Garcia", "Lee", "O'Brien", "Main St", "Apt 4", "Springfield", "Blue \"Sky\" LLC",
            "Suite 100, Floor 2", "PO Box 77", "Johnson & Sons", "North", "Ave."};
    std::string text = Pick(random, kWords);
    if (random() % 2)
        text += std::string(" ") + Pick(random, kWords);
    if (random() % 8 == 0)
        text = "  " + text + " ";
    return text;
}

// Only the type code decides the value; any code without a case gets free text. 'C' amounts may be
// negative and 'c' amounts may not.
std::string ValueFor(char typeCode, Random& random)
{
    static const char* const kIndicators[]
        = {"Y", "YES", "T", "TRUE", "1", "N", "NO", "F", "FALSE", "0", "", "x"};
    static const char* const kTinTypes[] = {"1", "2", "EIN", "SSN", "", "N/A"};
    static const char* const kOffers[] = {"1A", "1B", "1C", "1E", "1H", "1K"};
    static const char* const kHarbors[] = {"2A", "2B", "2C", "2F", "2H", "2I"};
    switch (typeCode) {
    case 'C':
        return Amount(random, true);
    case 'c':
        return Amount(random, false);
    case 'w':
        // Two times in three a plain count below 5000, otherwise the grouped text "1,234".
        return random() % 3 ? std::to_string(random() % 5000) : "1,234";
    case '#':
        // The fraction always has three digits, including leading zeros, as in "42.007".
        return std::to_string(random() % 1000) + "." + Digits(random, 3);
    case 'u':
        return Digits(random, 2);
    case 'I':
        return Pick(random, kIndicators);
    case 'T':
        return Pick(random, kTinTypes);
    case 'N':
        switch (random() % 3) {
        case 0:
            return Digits(random, 2) + "-" + Digits(random, 7);
        case 1:
            return Digits(random, 3) + "-" + Digits(random, 2) + "-" + Digits(random, 4);
        default:
            return Digits(random, 9);
        }
    case 'n':
        return random() % 2 ? Digits(random, 3) + "-" + Digits(random, 2) + "-" + Digits(random, 4)
                            : Digits(random, 9);
    case 'Y':
    case 'y':
        return random() % 2 ? "2015" : "15";
    case 'D':
    case 'd':
    case 'b':
        return Date(random);
    case 'g':
        return std::to_string(random() % 9 + 1);
    case 'O':
        return std::string(1, static_cast<char>('a' + random() % 6));
    case 'o':
        return Pick(random, kOffers);
    case 'h':
        return Pick(random, kHarbors);
    case 'p':
        // The drawn digit only picks the branch: one time in ten "00", otherwise "0" followed by 1
        // to 9.
        return Digits(random, 1) == "0" ? "00" : "0" + std::to_string(random() % 9 + 1);
    default:
        return FreeText(random);
    }
}

// A value that its rule must rewrite: amounts with "$" and thousands separators, dates with
// "/", TINs and SSNs with "-", indicators as words; free text with blanks around it.
std::string NormalisingValueFor(char typeCode, Random& random)
{
    // Indicators spelled as lower-case words, so that each one differs from its rewritten form.
    static const char* const kIndicators[] = {"yes", "no", "true", "false", "y", "n"};
    switch (typeCode) {
    case 'C':
    case 'c': {
        // Adding 100000 keeps the whole part at 1000 or more, so there is always a separator to
        // strip; the top draw gives 1,000,999.99.
        const unsigned long long cents = random() % 100000000 + 100000;
        std::string whole = std::to_string(cents / 100);
        // Commas are inserted from the right every three digits and stop once three or fewer
        // digits remain ahead: "1234567" becomes "1234,567" and then "1,234,567".
        for (std::size_t at = whole.size(); at > 3; at -= 3)
            whole.insert(at - 3, ",");
        const std::string fraction = (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
        return "$" + whole + "." + fraction;
    }
    case 'D':
    case 'd':
    case 'b': {
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", static_cast<int>(random() % 12) + 1,
            static_cast<int>(random() % 28) + 1, 1950 + static_cast<int>(random() % 66));
        return text;
    }
    case 'N':
        return random() % 2 ? Digits(random, 2) + "-" + Digits(random, 7)
                            : Digits(random, 3) + "-" + Digits(random, 2) + "-" + Digits(random, 4);
    case 'n':
        return Digits(random, 3) + "-" + Digits(random, 2) + "-" + Digits(random, 4);
    case 'I':
        return Pick(random, kIndicators);
    case 'w':
        return "1," + Digits(random, 3);
    default:
        // Every other code gets an ordinary value with a blank on each side for trimming to
        // remove.
        return " " + ValueFor(typeCode, random) + " ";
    }
}

// A value the field's rule rejects, or nothing for a field that rejects no value.
std::optional<std::string> BadValueFor(char typeCode)
{
    // A code that returns nothing here is never chosen for a bad value; main gathers only the
    // fields that do into rejecting.
    switch (typeCode) {
    case 'I':
        return "maybe";
    case 'C':
    case 'c':
    case '#':
        return "12%";
    case 'w':
        return "5.5";
    case 'N':
    case 'n':
        return "12-34";
    case 'Y':
        return "216";
    case 'D':
        return "02/30/2016";
    case 'u':
        return "100";
    case 'g':
        return "10";
    default:
        return std::nullopt;
    }
}

// A cell is quoted when it holds a comma or quote or differs from its trimmed form; inside quotes
// each quote is doubled, so Blue "Sky" LLC becomes "Blue ""Sky"" LLC".
std::string CsvCell(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos && text == std::string(tbdm::Trim(text)))
        return text;
    std::string cell = "\"";
    for (char c : text)
        cell.append(c == '"' ? "\"\"" : std::string(1, c));
    return cell + "\"";
}

enum class Layout { Extract, Csv };

// All output gathers in block; main writes it out and clears it once it passes 1 MiB, so Head must
// run first and Tail last.
struct Writer {
    Layout layout;
    std::string block;

    // An extract begins with the FORM line, the key line built from the labels and the data
    // marker; a CSV begins instead with one line of the quoted labels joined by commas.
    void Head(std::string_view formName, const std::vector<tbdm::Field>& fields)
    {
        std::vector<tbdm::TemplateField> rows;
        for (const auto& field : fields) {
            rows.push_back({field.label, true});
            if (layout == Layout::Csv)
                block.append(block.empty() ? "" : ",").append(CsvCell(field.label));
        }
        if (layout == Layout::Csv)
            block.append("\r\n");
        else
            block = "FORM " + std::string(formName) + "\r\n" + tbdm::BuildKeyLine(rows)
                + "\r\n{BEGIN DATA}\r\n";
    }
    // In an extract each value is its own CRLF line; in CSV each cell is followed by a comma,
    // which EndRecord then swaps for the line end.
    void Value(const std::string& value)
    {
        if (layout == Layout::Extract)
            block.append(value).append("\r\n");
        else
            block.append(CsvCell(value)).append(",");
    }
    // A CSV row ends where its last cell does.
    void EndRecord()
    {
        if (layout == Layout::Csv) {
            // Drops the comma written after the record's last cell.
            block.pop_back();
            block.append("\r\n");
        }
    }
    void Tail()
    {
        if (layout == Layout::Extract)
            block.append("{END DATA}\r\n");
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // --csv must come before --normalising; each option shifts argv, so FORM is always argv[1]
    // afterwards.
    const Layout layout = argc > 1 && std::string_view(argv[1]) == "--csv" ? Layout::Csv : Layout::Extract;
    if (layout == Layout::Csv) {
        --argc;
        ++argv;
    }
    // With --normalising, every value is one its rule must rewrite.
    const bool normalising = argc > 1 && std::string_view(argv[1]) == "--normalising";
    if (normalising) {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr, "usage: generate-extract [--csv] [--normalising] FORM RECORDS OUTPUT [BAD_EVERY]\n");
        return 2;
    }
    const auto formNumber = tbdm::FindFormByExtractName(argv[1]);
    if (!formNumber) {
        std::fprintf(stderr, "unknown form %s\n", argv[1]);
        return 2;
    }
    const auto fields = tbdm::LoadFields(static_cast<std::uint8_t>(*formNumber));
    // strtoull gives 0 for text that is not a number, which writes only the head and tail.
    const unsigned long long records = std::strtoull(argv[2], nullptr, 10);
    // With BAD_EVERY, every BAD_EVERY-th record gets one value its rule rejects, in each
    // field that can have one in turn.
    const unsigned long long badEvery = argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 0;
    std::vector<std::size_t> rejecting;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only the first character of a type code decides its rule, both here and when writing
        // values.
        if (BadValueFor(fields[i].typeCode.front()))
            rejecting.push_back(i);
    }
    std::FILE* out = std::fopen(argv[3], "wb");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    Writer writer{layout, {}};
    writer.Head(tbdm::kFormCatalogue[static_cast<std::size_t>(*formNumber)], fields);
    // A bad value draws nothing from random, so with BAD_EVERY the good values that follow differ
    // from those of the same run without it.
    Random random(20161231);
    for (unsigned long long r = 0; r < records; ++r) {
        // With BAD_EVERY 10 and rejecting fields at indexes 2 and 5, zero-based records 9, 19 and
        // 29 spoil fields 2, 5 and 2. For any other record badField is fields.size(), which
        // matches no field.
        const bool bad = badEvery > 0 && !rejecting.empty() && r % badEvery == badEvery - 1;
        const std::size_t badField = bad ? rejecting[(r / badEvery) % rejecting.size()] : fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const char code = fields[i].typeCode.front();
            if (i == badField)
                writer.Value(*BadValueFor(code));
            else
                writer.Value(normalising ? NormalisingValueFor(code, random) : ValueFor(code, random));
        }
        writer.EndRecord();
        // Writing out every 1 MiB keeps memory flat whatever RECORDS is.
        if (writer.block.size() > (1u << 20)) {
            std::fwrite(writer.block.data(), 1, writer.block.size(), out);
            writer.block.clear();
        }
    }
    writer.Tail();
    std::fwrite(writer.block.data(), 1, writer.block.size(), out);
    // The exit code depends on whether closing the file succeeds.
    return std::fclose(out) == 0 ? 0 : 1;
}
