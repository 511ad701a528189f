/*
 * Builds lookups from an .ods book's style XML and answers them. Read walks one styles container:
 * table-cell styles are stored with their data style and parent, table styles whose properties set
 * display to false mark that table hidden, percentage styles map to Percent, and number styles
 * become a Digits shape only when DigitsPattern finds padded whole digits. Every map is filled
 * with try_emplace, so the first style read under a name stays. CellShape climbs a cell style's
 * parents to the first one that names a data style.
 */
#include "core/workbook/OdsStyles.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tbdm {

namespace {

// A cell style's parents are followed this far; a loop of parents ends here too.
constexpr int kMaxParents = 8;

// Parses a non-negative decimal, or gives -1 when it is absent, empty or holds a non-digit: "12"
// gives 12, while "1a" and "" give -1. The test before each digit keeps n small, so "10005" still
// passes but "2000" takes no fifth digit and six digits never pass.
int Count(std::optional<std::string_view> value)
{
    int n = 0;
    for (const char c : value.value_or("")) {
        if (c < '0' || c > '9' || n > 1000)
            return -1;
        n = n * 10 + (c - '0');
    }
    return value && !value->empty() ? n : -1;
}

bool HoldsDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number style that pads digits (an SSN's 000-00-0000, a ZIP's 00000): whole digits only,
// at least two of them, texts around or between them but no digit of their own.
struct DigitsPattern {
    // Stays -1 unless min-integer-digits is given, and Pattern refuses anything under 2.
    int minDigits = -1;
    // Cleared by decimals, grouping, a bad embedded position or any element a padded style may not
    // hold; once false it never turns true.
    bool plain = true;
    std::string prefix, suffix;
    std::vector<std::pair<int, std::string>> embedded; // digits from the right, text

    std::optional<std::string> Pattern() const
    {
        if (!plain || minDigits < 2)
            return std::nullopt;
        std::string digits(static_cast<std::size_t>(minDigits), '0');
        auto sorted = embedded;
        // Largest position first: each text goes in counting from the right end, and text placed
        // further left leaves every smaller position's distance from that end unchanged. For
        // 000-00-0000, minDigits is 9 with "-" at 6 and 4: 6 goes in at 9-6=3, giving 000-000000,
        // then 4 at 10-4=6, giving 000-00-0000.
        std::sort(
            sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [position, text] : sorted) {
            // A position equal to minDigits puts the text before every digit; a larger one has no
            // place in the digits and refuses the pattern.
            if (position > minDigits || HoldsDigit(text))
                return std::nullopt;
            digits.insert(digits.size() - static_cast<std::size_t>(position), text);
        }
        if (HoldsDigit(prefix) || HoldsDigit(suffix))
            return std::nullopt;
        return prefix + digits + suffix;
    }
};

// Reads through the current element's End, skipping nested elements; appending stops once 256
// characters are held, though the chunk that crosses that length is kept whole.
std::string ReadText(XmlScanner& scanner)
{
    std::string text;
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event == XmlEvent::Text && text.size() < 256)
            text += scanner.Text();
        else if (event == XmlEvent::Start)
            scanner.SkipElement();
    }
    return text;
}

void ReadNumber(XmlScanner& scanner, DigitsPattern& digits)
{
    // Absent decimal-places gives -1, so absent and 0 both count as no decimals.
    const int places = Count(scanner.Attribute("decimal-places"));
    const std::optional<std::string_view> grouping = scanner.Attribute("grouping");
    digits.minDigits = Count(scanner.Attribute("min-integer-digits"));
    digits.plain = digits.plain && places <= 0 && grouping.value_or("false") != "true";
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        if (scanner.LocalName() != "embedded-text") {
            scanner.SkipElement();
            continue;
        }
        // A missing or non-numeric position gives -1 and clears plain, so Pattern returns before
        // reaching this entry.
        const int position = Count(scanner.Attribute("position"));
        std::string text = ReadText(scanner);
        digits.plain = digits.plain && position >= 0;
        digits.embedded.emplace_back(position, std::move(text));
    }
}

} // namespace

void OdsStyles::Read(XmlScanner& scanner)
{
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        const std::string_view local = scanner.LocalName();
        const std::string name(scanner.Attribute("name").value_or(""));
        if (local == "style") {
            ReadStyle(scanner);
        } else if (local == "percentage-style") {
            m_dataStyles.try_emplace(name, NumberShape{NumberShape::Kind::Percent, {}});
            scanner.SkipElement();
        } else if (local == "number-style") {
            ReadNumberStyle(scanner, name);
        } else {
            scanner.SkipElement();
        }
    }
}

void OdsStyles::ReadStyle(XmlScanner& scanner)
{
    const std::string name(scanner.Attribute("name").value_or(""));
    const std::string_view family = scanner.Attribute("family").value_or("");
    if (family == "table-cell") {
        m_cellStyles.try_emplace(name,
            CellStyle{std::string(scanner.Attribute("data-style-name").value_or("")),
                std::string(scanner.Attribute("parent-style-name").value_or(""))});
        scanner.SkipElement();
        return;
    }
    if (family != "table") {
        scanner.SkipElement();
        return;
    }
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        // The optional compares unequal when display is absent, so only an explicit false hides
        // the table.
        if (scanner.LocalName() == "table-properties" && scanner.Attribute("display") == "false")
            m_hiddenTables.insert(name);
        scanner.SkipElement();
    }
}

void OdsStyles::ReadNumberStyle(XmlScanner& scanner, const std::string& name)
{
    DigitsPattern digits;
    bool numberSeen = false;
    for (XmlEvent event = scanner.Next(); event != XmlEvent::End; event = scanner.Next()) {
        if (event != XmlEvent::Start)
            continue;
        const std::string_view local = scanner.LocalName();
        // Only the first number element is read; a second one falls to the last branch and clears
        // plain. Text before it becomes the prefix, text after it the suffix.
        if (local == "number" && !numberSeen) {
            numberSeen = true;
            ReadNumber(scanner, digits);
        } else if (local == "text") {
            (numberSeen ? digits.suffix : digits.prefix) += ReadText(scanner);
        } else if (local == "map") {
            scanner.SkipElement(); // another style for some values; this one's own shape stands
        } else {
            digits.plain = false;
            scanner.SkipElement();
        }
    }
    // Rejected styles are not stored, so cells using them read as General.
    if (const std::optional<std::string> pattern = digits.Pattern())
        m_dataStyles.try_emplace(name, NumberShape{NumberShape::Kind::Digits, *pattern});
}

bool OdsStyles::HiddenTable(std::string_view tableStyle) const
{
    return m_hiddenTables.find(tableStyle) != m_hiddenTables.end();
}

const NumberShape* OdsStyles::CellShape(std::string_view cellStyle) const
{
    // The first style up the chain that names a data style decides, and gives null if that data
    // style was not stored, without trying its parents. An unknown name, an empty parent or eight
    // steps without a data style also give null.
    for (int i = 0; i < kMaxParents && !cellStyle.empty(); ++i) {
        const auto style = m_cellStyles.find(cellStyle);
        if (style == m_cellStyles.end())
            return nullptr;
        if (!style->second.dataStyle.empty()) {
            const auto shape = m_dataStyles.find(style->second.dataStyle);
            return shape == m_dataStyles.end() ? nullptr : &shape->second;
        }
        cellStyle = style->second.parent;
    }
    return nullptr;
}

} // namespace tbdm
