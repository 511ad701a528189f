#pragma once

#include "core/workbook/ByteSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

enum class XmlEvent {
    Start, // an element's start tag; an empty element <a/> gives Start, then End
    End,
    Text, // character data: the five entities, numeric character references and CDATA decoded
    Eof,
};

// A pull scanner for the XML the parts of a workbook are written in, UTF-8: elements,
// attributes, text, the five predefined entities, numeric character references and CDATA.
// The declaration, comments and processing instructions are skipped. A DOCTYPE (and with it
// every entity definition), an unknown entity, mismatched tags, text after the root or
// anything else malformed throws WorkbookFault naming the part. Reads through one buffer:
// memory does not grow with the part, only with its longest token (bounded).
class XmlScanner {
public:
    XmlScanner(ByteSource& source, std::string part);

    XmlEvent Next();

    // Start and End: the name as written ("table:table-cell") and without its prefix
    // ("table-cell"). Workbooks are matched by local names.
    std::string_view Name() const;
    std::string_view LocalName() const;

    // Start: the decoded value of the attribute of that local name, or none. Valid until Next.
    std::optional<std::string_view> Attribute(std::string_view localName) const;

    // Text: the decoded characters. A run of text may come as several Text events (CDATA, a
    // buffer's end); a reader appends them. Valid until Next.
    std::string_view Text() const;

    // After a Start: skips everything up to and including its End.
    void SkipElement();

    const std::string& Part() const
    {
        return m_part;
    }

private:
    ByteSource& m_source;
    std::string m_part;
};

} // namespace tbdm
