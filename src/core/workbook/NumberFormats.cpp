#include "core/workbook/NumberFormats.h"

#include "core/text/TextHelpers.h"

#include <algorithm>
#include <string>

namespace tbdm {
namespace {

NumberShape ShapeOf(NumberShape::Kind kind, std::string pattern = {})
{
    NumberShape shape;
    shape.kind = kind;
    shape.pattern = std::move(pattern);
    return shape;
}

// The section for positive numbers: the code up to its first ';' outside quotes.
std::string_view FirstSection(std::string_view code)
{
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"')
            quoted = !quoted;
        else if (code[i] == '\\' && !quoted)
            ++i;
        else if (code[i] == ';' && !quoted)
            return code.substr(0, i);
    }
    return code;
}

// A section split into what formats the number (its codes) and what it shows (its codes with
// the literal text among them). Colours, conditions and locales in brackets, a space's width
// (_x) and a fill (*x) show no characters of the number.
struct Section {
    std::string codes; // unquoted, unescaped characters
    std::string shown; // codes and literal text, in order
    bool literalZero = false; // a '0' that is text, which a digit pattern cannot hold
};

Section SplitSection(std::string_view section)
{
    Section split;
    auto literal = [&split](char c) {
        split.shown += c;
        split.literalZero = split.literalZero || c == '0';
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {
            const std::size_t end = std::min(section.find('"', i + 1), section.size());
            for (const char q : section.substr(i + 1, end - i - 1))
                literal(q);
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(section[++i]);
        } else if ((c == '_' || c == '*') && i + 1 < section.size()) {
            ++i;
        } else if (c == '[') {
            i = std::min(section.find(']', i), section.size());
        } else {
            split.codes += c;
            split.shown += c;
        }
    }
    return split;
}

bool IsDateCode(std::string codes)
{
    UpperAsciiInPlace(codes);
    for (std::size_t at = codes.find("GENERAL"); at != std::string::npos; at = codes.find("GENERAL"))
        codes.erase(at, 7);
    // m, h and s alone are a time ("h:mm", "[h]:mm"), with no day to show.
    return codes.find_first_of("YD") != std::string::npos;
}

// Only '0' places and the literal characters of a pattern such as 000-00-0000 or (000) 000.
bool IsDigitsPattern(const Section& split)
{
    std::size_t zeros = 0;
    for (const char c : split.codes) {
        if (c == '0')
            ++zeros;
        else if (c != '-' && c != ' ' && c != '(' && c != ')' && c != '/')
            return false;
    }
    return zeros >= 2 && !split.literalZero;
}

} // namespace

NumberShape ShapeOfFormatCode(std::string_view code)
{
    const Section split = SplitSection(FirstSection(code));
    if (split.codes.find('%') != std::string::npos)
        return ShapeOf(NumberShape::Kind::Percent);
    if (IsDateCode(split.codes))
        return ShapeOf(NumberShape::Kind::Date);
    if (IsDigitsPattern(split))
        return ShapeOf(NumberShape::Kind::Digits, split.shown);
    return ShapeOf(NumberShape::Kind::General);
}

NumberShape ShapeOfBuiltinFormat(int numFmtId)
{
    const auto within = [numFmtId](int first, int last) { return numFmtId >= first && numFmtId <= last; };
    if (numFmtId == 9 || numFmtId == 10)
        return ShapeOf(NumberShape::Kind::Percent);
    // 14-17 and 22 are m/d/yyyy, d-mmm-yy, d-mmm, mmm-yy and m/d/yyyy h:mm; 27-36 and 50-58 the
    // dates of East Asian locales. Times (18-21, 45-47), scientific (11, 48) and text (49) show
    // the number itself or nothing the import reads differently.
    if (within(14, 17) || numFmtId == 22 || within(27, 36) || within(50, 58))
        return ShapeOf(NumberShape::Kind::Date);
    return ShapeOf(NumberShape::Kind::General);
}

} // namespace tbdm
