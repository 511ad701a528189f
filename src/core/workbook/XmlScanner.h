#pragma once

#include "core/workbook/ByteSource.h"

#include <cstddef>
#include <memory>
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
    // A name with a prefix ("calcext:value-type") is matched as written, for the attributes
    // that share a local name with another on the same element.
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
    struct AttributeSpan {
        std::size_t name, nameSize, value, valueSize; // into m_tag
        std::size_t local; // where the name's local part begins, into m_tag
        bool declaration; // xmlns or xmlns:*, which no reader asks for
    };

    int RawPeek();
    int Peek();
    int Get();
    bool Fill();
    [[noreturn]] void Fault(const std::string& what) const;
    void SkipBom();
    void Expect(std::string_view literal, const std::string& what);
    bool SkipSpace();
    std::optional<XmlEvent> Markup();
    std::optional<XmlEvent> Bang();
    void SkipUntil(std::string_view end, const char* what);
    void RefuseNul(int c) const;
    XmlEvent StartTag();
    void ReadAttribute();
    void ReadAttributeValue();
    XmlEvent EndTag();
    void ReadName(std::string& out);
    void Reference(std::string& out);
    void CharacterReference(std::string& out);
    bool ScanText();
    void ScanOutsideRoot();
    bool ScanCdata();
    XmlEvent AtEof();
    void CheckTokenSize(std::size_t size) const;

    ByteSource& m_source;
    std::string m_part;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_sourceDone = false;
    bool m_started = false;
    bool m_rootSeen = false;
    bool m_pendingEnd = false;
    bool m_inCdata = false;
    std::vector<std::string> m_open; // the open elements, outermost first
    std::string m_name;
    std::size_t m_local = 0; // where m_name's local part begins
    std::string m_tag; // attribute names and values of the last start tag
    std::vector<AttributeSpan> m_attributes;
    std::string m_text;
};

} // namespace tbdm
