/*
 * A pull scanner over a ByteSource. Each call to Next() yields Start, End, Text or Eof; after a
 * Start the caller reads Name, LocalName and Attribute, and after a Text it reads Text. Bytes pass
 * through one fixed buffer that Fill refills, so memory is bounded by a tag (16 MiB), a text piece
 * (about 64 KiB) and the nesting depth (256), not by the size of the part. A self-closing tag
 * yields Start and then End through m_pendingEnd, and one CDATA section may span several calls
 * through m_inCdata. Any malformation throws WorkbookFault naming the part.
 */
#include "core/workbook/XmlScanner.h"

#include "core/workbook/WorkbookFault.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tbdm {

namespace {

// One read buffer for the whole part; a content.xml of gigabytes streams through it.
constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
// A start tag with its attributes is held whole; nothing a workbook writes comes near this, and
// a hostile part cannot make the scanner hold more.
constexpr std::size_t kMaxToken = std::size_t{16} * 1024 * 1024;
// Text is handed on in pieces of about this size, so a long run of text needs no bound.
constexpr std::size_t kTextPiece = std::size_t{64} * 1024;
// Workbooks nest a handful of levels; the bound keeps the stack of open names small.
constexpr std::size_t kMaxDepth = 256;
// Longer than any of the five entity names or any character reference worth reading.
constexpr std::size_t kMaxReference = 16;

constexpr bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool IsNameByte(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '-' || c == '.' || c >= 0x80;
}

constexpr bool IsNameStart(int c)
{
    // Digits, '-' and '.' may continue a name but may not start one. Any byte of 0x80 or above is
    // accepted without decoding the character.
    return IsNameByte(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.';
}

// A byte inside a UTF-8 sequence: text is never cut in front of one.
constexpr bool IsContinuation(int c)
{
    return c >= 0x80 && c < 0xC0;
}

// Names are a few bytes: a plain loop, where a library search would cost its call.
std::string_view LocalPart(std::string_view name)
{
    // For example, "x:sheet" gives "sheet", and a name with no colon is its own local part.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':')
            return name.substr(i + 1);
    }
    return name;
}

// Encodes cp as one to four UTF-8 bytes. For example, 0xE9 falls in the two-byte range and gives
// 0xC0|(233>>6) = 0xC3, then 0x80|(233&0x3F) = 0xA9. CharacterReference rejects zero, surrogates
// and values above 0x10FFFF before calling this.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::optional<char> PredefinedEntity(std::string_view name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return std::nullopt;
}

} // namespace

XmlScanner::XmlScanner(ByteSource& source, std::string part)
    : m_source(source)
    , m_part(std::move(part))
    , m_buffer(new char[kBufferSize])
{
}

bool XmlScanner::Fill()
{
    // A Read that returns 0 marks the source done, and from then on Fill returns false without
    // reading again.
    if (m_sourceDone)
        return false;
    // Resetting m_pos drops the bytes already consumed, so names, tags and text are copied out of
    // the buffer and never viewed in it.
    m_pos = 0;
    m_end = m_source.Read(m_buffer.get(), kBufferSize);
    m_sourceDone = m_end == 0;
    return !m_sourceDone;
}

int XmlScanner::RawPeek()
{
    if (m_pos == m_end && !Fill())
        return -1;
    // The byte is cast through unsigned char, so a byte of 0x80 or above is never mistaken for the
    // -1 end marker.
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

// XML's line ends: CR LF and a lone CR read as LF everywhere, before anything else is decoded.
int XmlScanner::Peek()
{
    const int c = RawPeek();
    return c == '\r' ? '\n' : c;
}

int XmlScanner::Get()
{
    const int c = RawPeek();
    if (c < 0)
        return c;
    ++m_pos;
    if (c != '\r')
        return c;
    // A "\r\n" pair is consumed as one '\n', even when the '\n' is the first byte of the next
    // buffer, because RawPeek refills.
    if (RawPeek() == '\n')
        ++m_pos;
    return '\n';
}

void XmlScanner::Fault(const std::string& what) const
{
    throw WorkbookFault(m_part, what);
}

void XmlScanner::RefuseNul(int c) const
{
    if (c == 0)
        Fault("the part holds a NUL byte, which XML does not allow");
}

void XmlScanner::CheckTokenSize(std::size_t size) const
{
    if (size > kMaxToken)
        Fault("a tag is longer than 16 MiB");
}

void XmlScanner::SkipBom()
{
    const int c = RawPeek();
    // A first byte of 0xFE or 0xFF would begin a UTF-16 byte order mark. A first byte of 0xEF must
    // begin the full UTF-8 mark.
    if (c == 0xFE || c == 0xFF)
        Fault("the part is not written in UTF-8");
    if (c == 0xEF)
        Expect("\xEF\xBB\xBF", "the part does not begin with XML");
}

void XmlScanner::Expect(std::string_view literal, const std::string& what)
{
    for (const char c : literal) {
        if (Get() != static_cast<unsigned char>(c))
            Fault(what);
    }
}

bool XmlScanner::SkipSpace()
{
    bool any = false;
    while (IsSpace(Peek())) {
        Get();
        any = true;
    }
    return any;
}

XmlEvent XmlScanner::Next()
{
    if (!m_started) {
        m_started = true;
        SkipBom();
    }
    // This call reports the End of the self-closing tag read last time. The name is restored from
    // the open stack, so Name() still matches the tag.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_name = std::move(m_open.back());
        m_local = m_name.size() - LocalPart(m_name).size();
        m_open.pop_back();
        return XmlEvent::End;
    }
    // A CDATA section cut into pieces continues here. When nothing but its closing "]]>" was left,
    // scanning falls through to the normal loop.
    if (m_inCdata && ScanCdata())
        return XmlEvent::Text;
    for (;;) {
        // Between top-level items only blanks are allowed, so text there faults at once.
        if (m_open.empty())
            ScanOutsideRoot();
        const int c = Peek();
        if (c < 0)
            return AtEof();
        if (c == '<') {
            Get();
            // Markup returns nullopt for comments, processing instructions and an empty CDATA
            // section, and the loop then scans on.
            if (const std::optional<XmlEvent> event = Markup())
                return *event;
        } else if (ScanText()) {
            return XmlEvent::Text;
        }
    }
}

XmlEvent XmlScanner::AtEof()
{
    if (!m_open.empty())
        Fault("the part ends before the element <" + m_open.back() + "> is closed");
    if (!m_rootSeen)
        Fault("the part has no root element");
    return XmlEvent::Eof;
}

void XmlScanner::ScanOutsideRoot()
{
    while (IsSpace(Peek()))
        Get();
    const int c = Peek();
    if (c >= 0 && c != '<')
        Fault(
            m_rootSeen ? "there is content after the root element" : "there is text before the root element");
}

std::optional<XmlEvent> XmlScanner::Markup()
{
    const int c = Peek();
    if (c == '?') {
        SkipUntil("?>", "a processing instruction is not closed");
        return std::nullopt;
    }
    if (c == '!') {
        Get();
        return Bang();
    }
    if (c == '/') {
        Get();
        return EndTag();
    }
    // A start tag after the root element has closed would be a second root, so it faults.
    if (m_rootSeen && m_open.empty())
        Fault("there is content after the root element");
    return StartTag();
}

std::optional<XmlEvent> XmlScanner::Bang()
{
    const int c = Peek();
    if (c == '-') {
        Expect("--", "a '<!' begins neither a comment, CDATA nor a DOCTYPE");
        SkipUntil("-->", "a comment is not closed");
        return std::nullopt;
    }
    if (c == 'D') {
        Expect("DOCTYPE", "a '<!' begins neither a comment, CDATA nor a DOCTYPE");
        Fault("the part declares a DOCTYPE, which a workbook never needs; it is refused so that "
              "no entity is expanded");
    }
    // Anything after "<!" that is neither a comment nor a DOCTYPE must be "[CDATA[", or Expect
    // faults.
    Expect("[CDATA[", "a '<!' begins neither a comment, CDATA nor a DOCTYPE");
    if (m_open.empty())
        Fault("there is a CDATA section outside the root element");
    m_inCdata = true;
    if (ScanCdata())
        return XmlEvent::Text;
    return std::nullopt;
}

void XmlScanner::SkipUntil(std::string_view end, const char* what)
{
    // Keeps only the last end.size() bytes read. For "-->", the input "a-->" builds "a", "a-",
    // "a--", then "a-->", which is trimmed to "-->" and stops.
    std::string tail;
    while (tail != end) {
        const int c = Get();
        if (c < 0)
            Fault(what);
        tail.push_back(static_cast<char>(c));
        if (tail.size() > end.size())
            tail.erase(0, 1);
    }
}

XmlEvent XmlScanner::StartTag()
{
    m_name.clear();
    ReadName(m_name);
    m_local = m_name.size() - LocalPart(m_name).size();
    // Attributes are stored as spans into the single buffer m_tag. Both are cleared on each start
    // tag, so Attribute() sees only the latest start tag.
    m_tag.clear();
    m_attributes.clear();
    for (;;) {
        const bool space = SkipSpace();
        const int c = Peek();
        if (c < 0)
            Fault("the part ends inside the start tag <" + m_name + ">");
        if (c == '>' || c == '/') {
            Get();
            if (c == '/')
                if (Get() != '>')
                    Fault("the start tag <" + m_name + "> has a '/' not followed by '>'");
            m_pendingEnd = c == '/';
            break;
        }
        // An attribute must follow whitespace, so <a b="1"c="2"> faults at c.
        if (!space)
            Fault("the start tag <" + m_name + "> is malformed");
        ReadAttribute();
    }
    // The depth check comes after the tag is read, and a self-closing tag counts as well, since it
    // is pushed here and popped by the pending End.
    if (m_open.size() >= kMaxDepth)
        Fault("elements are nested more than 256 deep");
    m_open.push_back(m_name);
    m_rootSeen = true;
    return XmlEvent::Start;
}

void XmlScanner::ReadAttribute()
{
    // For r:id="x" read into an empty m_tag, m_tag becomes "r:idx" with name 0, nameSize 4, local
    // 2, value 4 and valueSize 1.
    AttributeSpan span{};
    span.name = m_tag.size();
    ReadName(m_tag);
    span.nameSize = m_tag.size() - span.name;
    const std::string_view name = std::string_view(m_tag).substr(span.name);
    span.local = span.name + name.size() - LocalPart(name).size();
    // Namespace declarations are flagged, so Attribute() never returns them.
    span.declaration = name == "xmlns" || name.starts_with("xmlns:");
    SkipSpace();
    if (Get() != '=')
        Fault("the attribute " + m_tag.substr(span.name) + " of <" + m_name + "> has no value");
    SkipSpace();
    span.value = m_tag.size();
    ReadAttributeValue();
    span.valueSize = m_tag.size() - span.value;
    m_attributes.push_back(span);
}

// XML's normalisation of an attribute value: a literal tab or line end is a space; a
// character reference keeps the character it names.
void XmlScanner::ReadAttributeValue()
{
    const int quote = Get();
    if (quote != '"' && quote != '\'')
        Fault("an attribute value of <" + m_name + "> is not quoted");
    for (;;) {
        // The bytes that need no decoding go across in one piece.
        const std::size_t from = m_pos;
        // The fast loop also stops at the end of the buffer, and Get() below then refills the
        // buffer.
        while (m_pos < m_end) {
            const char b = m_buffer[m_pos];
            if (b == quote || b == '&' || b == '<' || b == '\0' || b == '\t' || b == '\n' || b == '\r')
                break;
            ++m_pos;
        }
        m_tag.append(m_buffer.get() + from, m_pos - from);
        CheckTokenSize(m_tag.size());
        const int c = Get();
        if (c < 0)
            Fault("the part ends inside an attribute value of <" + m_name + ">");
        if (c == quote)
            return;
        RefuseNul(c);
        if (c == '<')
            Fault("an attribute value of <" + m_name + "> holds a '<'");
        if (c == '&')
            Reference(m_tag);
        else
            m_tag.push_back(IsSpace(c) ? ' ' : static_cast<char>(c));
        CheckTokenSize(m_tag.size());
    }
}

XmlEvent XmlScanner::EndTag()
{
    m_name.clear();
    ReadName(m_name);
    m_local = m_name.size() - LocalPart(m_name).size();
    SkipSpace();
    if (Get() != '>') // the message is made only for a fault: end tags are half of every part
        Fault("the end tag </" + m_name + "> is malformed");
    if (m_open.empty())
        Fault("the end tag </" + m_name + "> closes no element");
    // The whole qualified name must match, so </x:a> does not close <a>.
    if (m_open.back() != m_name)
        Fault("the end tag </" + m_name + "> does not match the open element <" + m_open.back() + ">");
    m_open.pop_back();
    return XmlEvent::End;
}

void XmlScanner::ReadName(std::string& out)
{
    if (!IsNameStart(Peek()))
        Fault("a tag or an attribute has no name or a malformed one");
    const std::size_t start = out.size();
    for (;;) {
        // A name's bytes within the buffer go across in one piece; it may go on in the next.
        const std::size_t from = m_pos;
        while (m_pos < m_end && IsNameByte(static_cast<unsigned char>(m_buffer[m_pos])))
            ++m_pos;
        out.append(m_buffer.get() + from, m_pos - from);
        CheckTokenSize(out.size() - start);
        // The name ended inside the buffer. Only when the buffer ran out does Peek refill it, and
        // the name may then go on.
        if (m_pos < m_end || !IsNameByte(Peek()))
            return;
    }
}

void XmlScanner::Reference(std::string& out)
{
    if (Peek() == '#') {
        Get();
        CharacterReference(out);
        return;
    }
    std::string name;
    // A name is cut at 16 bytes, so a longer one fails the ';' check below.
    while (IsNameByte(Peek()) && name.size() < kMaxReference)
        name.push_back(static_cast<char>(Get()));
    if (Get() != ';')
        Fault("an '&' begins neither an entity nor a character reference");
    const std::optional<char> c = PredefinedEntity(name);
    if (!c)
        Fault("the entity &" + name + "; is not one of XML's five predefined ones");
    out.push_back(*c);
}

void XmlScanner::CharacterReference(std::string& out)
{
    const bool hex = Peek() == 'x';
    if (hex)
        Get();
    std::string digits;
    std::uint32_t value = 0;
    for (int c = Peek(); digits.size() < kMaxReference; c = Peek()) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        digits.push_back(static_cast<char>(Get()));
        // Clamping at 0x110000 keeps a long run of digits from overflowing while still failing the
        // range check. Both "&#x110000;" and "&#99999999;" end at 0x110000 and fault.
        value = std::min<std::uint32_t>(
            value * (hex ? 16U : 10U) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // This is built before the ';' is read, so the fault message can quote the reference as
    // written.
    const std::string written = std::string("&#") + (hex ? "x" : "") + digits + ";";
    if (digits.empty() || Get() != ';')
        Fault("a character reference is malformed");
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        Fault("the character reference " + written + " names no character XML allows");
    AppendUtf8(out, value);
}

bool XmlScanner::ScanText()
{
    m_text.clear();
    for (;;) {
        // The bytes that need no decoding go across in one piece.
        const std::size_t start = m_pos;
        while (m_pos < m_end) {
            const char b = m_buffer[m_pos];
            if (b == '<' || b == '&' || b == '\r' || b == '\0')
                break;
            ++m_pos;
        }
        m_text.append(m_buffer.get() + start, m_pos - start);
        const int c = Peek();
        // A piece ends at '<', at the end of input, or once at least 64 KiB is held and the next
        // byte does not continue a UTF-8 character. The check only runs after the fast loop, so a
        // piece may run somewhat past 64 KiB.
        if (c < 0 || c == '<' || (m_text.size() >= kTextPiece && !IsContinuation(c)))
            break;
        RefuseNul(c);
        if (c == '&') {
            Get();
            Reference(m_text);
        } else {
            // The byte here is '\r', which Get turns into '\n', or a byte left at the end of the
            // buffer.
            m_text.push_back(static_cast<char>(Get()));
        }
    }
    // The result is false when '<' follows at once; Next then loops on to the markup.
    return !m_text.empty();
}

// A CDATA section's text as it stands, up to "]]>"; a long one comes in pieces, cut only where
// no ']' is pending.
bool XmlScanner::ScanCdata()
{
    m_text.clear();
    int brackets = 0;
    for (;;) {
        const int c = Get();
        if (c < 0)
            Fault("a CDATA section is not closed");
        if (c == ']') {
            // The count stops at two pending brackets. A third bracket pushes the oldest one out
            // as text, so "]]]>" yields "]".
            if (brackets == 2)
                m_text.push_back(']');
            else
                ++brackets;
            continue;
        }
        if (c == '>' && brackets == 2) {
            m_inCdata = false;
            break;
        }
        m_text.append(static_cast<std::size_t>(brackets), ']');
        brackets = 0;
        RefuseNul(c);
        m_text.push_back(static_cast<char>(c));
        if (m_text.size() >= kTextPiece && !IsContinuation(Peek()))
            break;
    }
    // The result is false for an empty section; Next then goes on scanning past it.
    return !m_text.empty();
}

std::string_view XmlScanner::Name() const
{
    return m_name;
}

std::string_view XmlScanner::Text() const
{
    return m_text;
}

std::string_view XmlScanner::LocalName() const
{
    return std::string_view(m_name).substr(m_local);
}

std::optional<std::string_view> XmlScanner::Attribute(std::string_view localName) const
{
    // A localName with a colon is matched against the full attribute name, and any other localName
    // against the local part. So "id" matches "r:id", while "r:id" matches only that prefix. The
    // first match wins, and the returned view stays valid only until the next start tag.
    const std::string_view tag = m_tag;
    const bool qualified = localName.find(':') != std::string_view::npos;
    for (const AttributeSpan& span : m_attributes) {
        if (span.declaration)
            continue;
        const std::size_t from = qualified ? span.name : span.local;
        if (tag.substr(from, span.name + span.nameSize - from) == localName)
            return tag.substr(span.value, span.valueSize);
    }
    return std::nullopt;
}

void XmlScanner::SkipElement()
{
    // Must be called right after a Start event. The loop counts nested Start and End events until
    // this element's own End is consumed.
    std::size_t depth = 1;
    while (depth > 0) {
        switch (Next()) {
        case XmlEvent::Start:
            ++depth;
            break;
        case XmlEvent::End:
            --depth;
            break;
        case XmlEvent::Eof:
            return;
        case XmlEvent::Text:
            break;
        }
    }
}

} // namespace tbdm
