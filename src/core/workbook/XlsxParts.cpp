/*
 * Reads the small parts of an .xlsx book, each in one pass of an XmlScanner: the workbook's sheet
 * list and date system, a part's relationships with their targets resolved to names in the
 * archive, the number shape of each cell format, and the shared strings into one flat text. Each
 * reader enters the root element and walks its children with ForEachChild. The callbacks return
 * true after reading a child's own children and false otherwise. Malformed numbers and oversized
 * shared strings throw WorkbookFault, naming the part.
 */
#include "core/workbook/XlsxParts.h"

#include "core/workbook/NumberFormats.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XmlElements.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

namespace tbdm {
namespace {

std::string AttributeText(const XmlScanner& scanner, std::string_view name)
{
    // An absent attribute gives an empty string.
    const auto value = scanner.Attribute(name);
    return value ? std::string(*value) : std::string();
}

// A whole number attribute; a part that writes something else for it is broken.
int IntegerAttribute(const XmlScanner& scanner, std::string_view name)
{
    // An absent attribute reads as "0". "12" gives 12, while "-1", "1.5" and "12a" each throw,
    // naming the attribute and its text.
    const std::string_view text = scanner.Attribute(name).value_or("0");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw WorkbookFault(
            scanner.Part(), "the " + std::string(name) + " \"" + std::string(text) + "\" is not a number");
    return value;
}

// A target relative to folder, or from the archive's root when it starts with '/'; ".." and "."
// segments resolved.
std::string ResolveTarget(std::string_view folder, std::string_view target)
{
    // Folder "xl/" with target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; a target
    // of "/xl/styles.xml" ignores the folder and gives "xl/styles.xml".
    std::string path = target.starts_with('/') ? std::string() : std::string(folder);
    std::string_view rest = target;
    while (!rest.empty()) {
        // Without a further slash the rest of the target is the last segment.
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        const std::string_view segment = rest.substr(0, slash);
        rest.remove_prefix(std::min(slash + 1, rest.size()));
        if (segment == "..") {
            // A ".." drops the last folder of path: with "xl/worksheets/" the search from before
            // the trailing slash finds the slash after "xl", leaving "xl/".
            const std::size_t cut = path.empty() ? 0 : path.rfind('/', path.size() - 2);
            path.erase(cut == std::string::npos ? 0 : cut + 1);
        } else if (!segment.empty() && segment != ".") {
            path.append(segment);
            if (!rest.empty())
                path += '/';
        }
    }
    return path;
}

} // namespace

XlsxWorkbook ReadXlsxWorkbook(ByteSource& source, const std::string& part)
{
    XmlScanner scanner(source, part);
    EnterRoot(scanner);
    XlsxWorkbook workbook;
    ForEachChild(scanner, [&workbook](XmlScanner& child) {
        // date1904 sets the date system, an absent attribute reading as "".
        if (child.LocalName() == "workbookPr") {
            workbook.uses1904Dates = IsTrue(child.Attribute("date1904").value_or(""));
            return false;
        }
        // Every child other than workbookPr and sheets is left unread.
        if (child.LocalName() != "sheets")
            return false;
        ForEachChild(child, [&workbook](XmlScanner& sheet) {
            if (sheet.LocalName() == "sheet") {
                // With no state the sheet is visible; both hidden and veryHidden count as hidden.
                // The sheet's part is found later through the relationship named by its id.
                const std::string_view state = sheet.Attribute("state").value_or("visible");
                workbook.sheets.push_back(
                    {{AttributeText(sheet, "name"), state == "hidden" || state == "veryHidden"},
                        AttributeText(sheet, "id")});
            }
            return false;
        });
        return true;
    });
    return workbook;
}

std::vector<XlsxRelationship> ReadXlsxRelationships(
    ByteSource& source, const std::string& part, std::string_view folder)
{
    XmlScanner scanner(source, part);
    EnterRoot(scanner);
    std::vector<XlsxRelationship> relationships;
    ForEachChild(scanner, [&](XmlScanner& child) {
        // External targets are dropped; every kept target is resolved against folder into a name
        // inside the archive.
        if (child.LocalName() == "Relationship" && child.Attribute("TargetMode").value_or("") != "External") {
            relationships.push_back({AttributeText(child, "Id"), AttributeText(child, "Type"),
                ResolveTarget(folder, child.Attribute("Target").value_or(""))});
        }
        return false;
    });
    return relationships;
}

const NumberShape* XlsxStyles::ShapeOf(std::size_t style) const
{
    // An index past the formats, or one whose format is General, gives null, as a cell with no
    // shape.
    if (style >= m_shapes.size() || m_shapes[style].kind == NumberShape::Kind::General)
        return nullptr;
    return &m_shapes[style];
}

XlsxStyles ReadXlsxStyles(ByteSource& source, const std::string& part)
{
    XmlScanner scanner(source, part);
    EnterRoot(scanner);
    // cellXfs looks its ids up here as it is read, so only formats listed before it in the part
    // are found.
    std::map<int, std::string> codes; // the workbook's own formats by id
    std::vector<NumberShape> shapes;
    ForEachChild(scanner, [&](XmlScanner& child) {
        if (child.LocalName() == "numFmts") {
            ForEachChild(child, [&codes](XmlScanner& format) {
                if (format.LocalName() == "numFmt")
                    codes[IntegerAttribute(format, "numFmtId")] = AttributeText(format, "formatCode");
                return false;
            });
            return true;
        }
        if (child.LocalName() != "cellXfs")
            return false; // cellStyleXfs and dxfs are no cell's own format
        ForEachChild(child, [&](XmlScanner& xf) {
            if (xf.LocalName() == "xf") {
                const int id = IntegerAttribute(xf, "numFmtId");
                const auto code = codes.find(id);
                // An id the workbook defines itself takes its own format code; any other id is a
                // built-in format. A format's position in shapes is the style index cells refer
                // to.
                shapes.push_back(
                    code != codes.end() ? ShapeOfFormatCode(code->second) : ShapeOfBuiltinFormat(id));
            }
            return false;
        });
        return true;
    });
    return XlsxStyles(std::move(shapes));
}

std::string_view XlsxSharedStrings::At(std::size_t index) const
{
    // With ends {3, 3, 7}, index 0 is bytes 0 to 3, index 1 is empty and index 2 is bytes 3 to 7;
    // index must be below Size().
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_chars).substr(begin, m_ends[index] - begin);
}

XlsxSharedStrings ReadXlsxSharedStrings(ByteSource& source, const std::string& part, std::uint64_t limit)
{
    // The cap keeps every end within the 32-bit ends the table stores.
    limit = std::min<std::uint64_t>(limit, UINT32_MAX);
    XmlScanner scanner(source, part);
    EnterRoot(scanner);
    XlsxSharedStrings strings;
    ForEachChild(scanner, [&](XmlScanner& child) {
        if (child.LocalName() != "si")
            return false;
        // The check follows the append, so the string that crosses the limit throws: with a limit
        // of 10, strings of 6 and 5 bytes throw at the second.
        AppendRichText(child, strings.Chars());
        if (strings.Chars().size() > limit)
            throw WorkbookFault(
                part, "the shared strings hold more than " + std::to_string(limit) + " bytes of text");
        // An end is recorded even for an empty si, so each later string keeps the index cells use
        // for it.
        strings.EndString();
        return true;
    });
    return strings;
}

} // namespace tbdm
