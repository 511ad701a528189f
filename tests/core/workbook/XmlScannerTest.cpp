/*
 * Checks XmlScanner's pull interface on in-memory parts that StringByteSource hands over in reads
 * of 1, 2, 7 or 1 MiB bytes. Trace is the shared reader. It calls Next until Eof and renders each
 * event compactly, so it uses up the scanner it is given. Well-formed parts must trace the same at
 * every read size. Malformed parts must throw WorkbookFault carrying the part name and a phrase of
 * its message. Further tests cover DOCTYPE refusal before any entity is expanded, Name, LocalName,
 * Attribute and SkipElement, long text given in pieces, and the bound on a single tag.
 */
#include "core/workbook/XmlScanner.h"

#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbdm {
namespace {

// The events of a part as one line: <name a="..." b="..."> for a start (only the attributes a
// and b, if present), </name> for an end, [text] for a run of text however many events it
// came in.
std::string Trace(XmlScanner& scanner)
{
    std::string trace;
    // inText merges consecutive Text events into one bracket, because the scanner may split a run
    // wherever a read ends; "hi" traces as "[hi]" whether it came as one event or as "h" and "i".
    bool inText = false;
    for (XmlEvent event = scanner.Next(); event != XmlEvent::Eof; event = scanner.Next()) {
        if (event == XmlEvent::Text) {
            trace += inText ? "" : "[";
            trace += scanner.Text();
            inText = true;
            continue;
        }
        // Any event other than Text closes an open bracket before it is written.
        trace += inText ? "]" : "";
        inText = false;
        if (event == XmlEvent::End) {
            trace += "</" + std::string(scanner.Name()) + ">";
            continue;
        }
        // Every event other than Text and End is traced as a start; an empty element such as <a/>
        // yields a Start and then an End, so it traces as <a></a>.
        trace += "<" + std::string(scanner.Name());
        // Only a and b are shown, always in that order whatever their order in the tag, so each
        // case checks just those two attributes.
        for (const char* name : {"a", "b"}) {
            if (const auto value = scanner.Attribute(name))
                trace += " " + std::string(name) + "=\"" + std::string(*value) + "\"";
        }
        trace += ">";
    }
    return trace;
}

// Elements e nested depth deep, as written and as traced.
std::string Nested(int depth)
{
    // Nested(2) is "<e><e></e></e>"; elements with no text or attributes trace exactly as written,
    // so the same string is the expected trace.
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<e>";
    for (int i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

// Each part read a byte at a time, two, seven and all at once, so that every token is cut by
// the end of a read somewhere.
const std::size_t kSteps[] = {1, 2, 7, std::size_t{1} << 20};

// An input part paired with the trace it must give.
struct WellFormed {
    std::string xml;
    std::string trace;
};

TEST(XmlScanner, GivesTheEventsOfWellFormedPartsWhereverTheReadsEnd)
{
    // Among these: the declaration, a byte-order mark and whitespace outside the root give no
    // events; tab, CR LF and lone CR in attribute values become spaces, while &#9;, &#10; and
    // &#13; keep their characters; in text, CR LF and lone CR become LF, but &#13; stays CR; CDATA
    // content is taken literally; comments and processing instructions drop out; Nested(256) is
    // the deepest nesting accepted.
    const std::vector<WellFormed> cases = {
        {"<a/>", "<a></a>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>hi</a>\n", "<a>[hi]</a>"},
        {"\xEF\xBB\xBF<a></a >", "<a></a>"},
        {"<x:r a=\"1\" b='two words'/>", "<x:r a=\"1\" b=\"two words\"></x:r>"},
        {"<r a = \"x\ty\r\nz\rw\" b=\"&#9;&#10;&#13;\"/>", "<r a=\"x y z w\" b=\"\t\n\r\"></r>"},
        {"<r a=\"&lt;&amp;&quot;'\" b='\"&apos;'/>", "<r a=\"<&\"'\" b=\"\"'\"></r>"},
        {"<r>&lt;&gt;&amp;&quot;&apos;</r>", "<r>[<>&\"']</r>"},
        {"<r>&#65;&#x42;&#xe9;&#x20AC;&#x1F600;</r>", "<r>[AB\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80]</r>"},
        {"<r>a<![CDATA[<b>&amp;]]]]>c<![CDATA[]]></r>", "<r>[a<b>&amp;]]c]</r>"},
        {"<r>1\r\n2\r3\n4<![CDATA[\r\n]]>&#13;</r>", "<r>[1\n2\n3\n4\n\r]</r>"},
        {"<r>a<!-- <z> - -->b<?pi <x>?>c</r>", "<r>[abc]</r>"},
        {"<!-- c -->\n<a>\n <b a=\"1\"/>\n</a>\n<!-- d --><?e?> \n", "<a>[\n ]<b a=\"1\"></b>[\n]</a>"},
        // Namespace declarations are no attributes: xmlns:a is not the attribute a.
        {"<a xmlns:a=\"u\" xmlns=\"v\" x:b=\"2\"/>", "<a b=\"2\"></a>"},
        {"<t>\xC3\xA9\xE2\x82\xAC &gt; x</t>", "<t>[\xC3\xA9\xE2\x82\xAC > x]</t>"},
        {Nested(256), Nested(256)},
    };
    for (const WellFormed& c : cases) {
        // A fresh source and scanner for every read size, since Trace consumes the scanner.
        for (const std::size_t step : kSteps) {
            StringByteSource source(c.xml, step);
            XmlScanner scanner(source, "content.xml");
            EXPECT_EQ(Trace(scanner), c.trace) << c.xml << " read " << step << " bytes at a time";
            // Once Eof is given, a further Next must give Eof again.
            EXPECT_EQ(scanner.Next(), XmlEvent::Eof);
        }
    }
}

struct Malformed {
    std::string xml;
    // A substring the fault's message must contain, so a case may quote only part of it.
    std::string phrase;
};

TEST(XmlScanner, RefusesMalformedPartsNamingThePart)
{
    // Nested(257) is one level past the deepest accepted; the NUL case passes its length, 10, so
    // the embedded zero byte stays in the string.
    const std::vector<Malformed> cases = {
        {"<!DOCTYPE a><a/>", "the part declares a DOCTYPE, which a workbook never needs"},
        {"<a>&nbsp;</a>", "the entity &nbsp; is not one of XML's five"},
        {"<a b=\"&x;\"/>", "the entity &x; is not one of"},
        {"<a>&amp</a>", "begins neither an entity nor a character reference"},
        {"<a></b>", "the end tag </b> does not match the open element <a>"},
        {"<a><b></a>", "the end tag </a> does not match the open element <b>"},
        {"<a><b>", "ends before the element <b> is closed"},
        {"<a/></a>", "the end tag </a> closes no element"},
        {"<a/><b/>", "there is content after the root element"},
        {"<a/>x", "there is content after the root element"},
        {"x<a/>", "there is text before the root element"},
        {" <!-- only -->", "the part has no root element"},
        {"<![CDATA[x]]><a/>", "a CDATA section outside the root element"},
        {"<a>&#0;</a>", "the character reference &#0; names no character"},
        {"<a>&#xD800;</a>", "the character reference &#xD800; names no character"},
        {"<a>&#x110000;</a>", "names no character"},
        {"<a>&#99999999999999;</a>", "names no character"},
        {"<a>&#x;</a>", "a character reference is malformed"},
        {"<a>&#12a;</a>", "a character reference is malformed"},
        {"<a b=1/>", "is not quoted"},
        {"<a b=\"1\"c=\"2\"/>", "the start tag <a> is malformed"},
        {"<a b/>", "has no value"},
        {"<a b=\"<\"/>", "holds a '<'"},
        {"<a b=\"1\"", "ends inside the start tag <a>"},
        {"<a b=\"1", "ends inside an attribute value"},
        {"<a/ >", "has a '/' not followed by '>'"},
        {"<1a/>", "no name or a malformed one"},
        {"<a></ a>", "no name or a malformed one"},
        {"<a><![CDATA[x]]</a>", "a CDATA section is not closed"},
        {"<a><!-- x</a>", "a comment is not closed"},
        {"<a><?pi</a>", "a processing instruction is not closed"},
        {"<a><!ENTITY x></a>", "neither a comment, CDATA nor a DOCTYPE"},
        {std::string("<a>x\0y</a>", 10), "NUL byte"},
        {"\xFF\xFE<\0a\0/\0>\0", "not written in UTF-8"},
        {Nested(257), "nested more than 256 deep"},
    };
    for (const Malformed& c : cases) {
        for (const std::size_t step : kSteps) {
            StringByteSource source(c.xml, step);
            XmlScanner scanner(source, "xl/sharedStrings.xml");
            try {
                Trace(scanner);
                // Trace returning normally means the whole part was accepted, which is a failure
                // here.
                ADD_FAILURE() << c.xml << " was read";
            } catch (const WorkbookFault& fault) {
                // The fault carries the part name given to the scanner's constructor, not any name
                // found in the XML.
                EXPECT_EQ(fault.Part(), "xl/sharedStrings.xml");
                EXPECT_NE(std::string(fault.what()).find(c.phrase), std::string::npos)
                    << c.xml << ": " << fault.what();
            }
        }
    }
}

TEST(XmlScanner, RefusesEntityDefinitionsAtTheDoctypeBeforeExpandingAny)
{
    // Builds a DOCTYPE in which each entity lolN is ten references to the one below it; lol1 is
    // ten copies of "lol", so &lol9; would expand to 10^9 copies.
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        xml += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            xml += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        xml += "\">\n";
    }
    xml += "]>\n<lolz>&lol9;</lolz>";
    StringByteSource source(xml);
    XmlScanner scanner(source, "content.xml");
    // The inner try checks the message and rethrows, so EXPECT_THROW still sees the WorkbookFault
    // type.
    EXPECT_THROW(
        {
            try {
                // The very first Next must throw: the refusal comes at the DOCTYPE, before the
                // root's Start and before any expansion.
                scanner.Next();
            } catch (const WorkbookFault& fault) {
                EXPECT_NE(std::string(fault.what()).find("DOCTYPE"), std::string::npos);
                throw;
            }
        },
        WorkbookFault);
}

TEST(XmlScanner, NamesLocalNamesAndSkipsWholeElements)
{
    for (const std::size_t step : kSteps) {
        // Every tag reads the same whichever read size cuts it.
        StringByteSource source("<t:r><t:a x=\"1\"><b/>text<c><d/></c></t:a><e/><f/>x</t:r>", step);
        XmlScanner scanner(source, "content.xml");
        ASSERT_EQ(scanner.Next(), XmlEvent::Start);
        // LocalName drops the prefix "t:" that Name keeps.
        EXPECT_EQ(scanner.LocalName(), "r");
        ASSERT_EQ(scanner.Next(), XmlEvent::Start);
        EXPECT_EQ(scanner.Name(), "t:a");
        EXPECT_EQ(scanner.LocalName(), "a");
        EXPECT_EQ(scanner.Attribute("x"), "1");
        // Attribute returns an optional, so an absent attribute is nullopt rather than an empty
        // string.
        EXPECT_EQ(scanner.Attribute("y"), std::nullopt);
        // Called just after a Start, SkipElement consumes everything through that element's
        // matching End, nested children and text included; the next event is the sibling e.
        scanner.SkipElement();
        ASSERT_EQ(scanner.Next(), XmlEvent::Start);
        EXPECT_EQ(scanner.Name(), "e");
        scanner.SkipElement(); // an empty element: its End only
        ASSERT_EQ(scanner.Next(), XmlEvent::Start);
        EXPECT_EQ(scanner.Name(), "f");
        // Trace resumes after f's Start, so its first event is f's End.
        EXPECT_EQ(Trace(scanner), "</f>[x]</t:r>");
    }
}

TEST(XmlScanner, GivesLongTextInPiecesNeverCutInsideACharacter)
{
    std::string text;
    // Each repetition adds one ASCII byte and two multibyte sequences, so a 7-byte read can end
    // inside a character.
    while (text.size() < 600000)
        text += "a\xE2\x82\xAC\xC3\xA9";
    // A 300000-byte attribute value must come back whole from Attribute, unlike text.
    const std::string value(300000, 'v');
    StringByteSource source("<r a=\"" + value + "\">" + text + "<![CDATA[" + text + "]]></r>", 7);
    XmlScanner scanner(source, "content.xml");
    ASSERT_EQ(scanner.Next(), XmlEvent::Start);
    EXPECT_EQ(scanner.Attribute("a"), value);
    std::string read;
    int pieces = 0;
    // The loop stops at r's End; text and CDATA content arrive as Text events, one after the
    // other.
    while (scanner.Next() == XmlEvent::Text) {
        // A piece must never start with a UTF-8 continuation byte (0x80 to 0xBF), which shows
        // pieces are cut only between characters.
        ASSERT_FALSE(static_cast<unsigned char>(scanner.Text()[0]) >= 0x80
            && static_cast<unsigned char>(scanner.Text()[0]) < 0xC0);
        read += scanner.Text();
        ++pieces;
    }
    EXPECT_EQ(read, text + text);
    // More than two pieces shows that about 1.2 MB of text is not handed over as a single event.
    EXPECT_GT(pieces, 2);
}

TEST(XmlScanner, RefusesATagLongerThanItsBound)
{
    // A value of (16 << 20) + 1 = 16777217 bytes makes one start tag longer than 16 MiB, and
    // reading it must fail.
    StringByteSource source("<r a=\"" + std::string((std::size_t{16} << 20) + 1, 'v') + "\"/>");
    XmlScanner scanner(source, "content.xml");
    EXPECT_THROW(scanner.Next(), WorkbookFault);
}

} // namespace
} // namespace tbdm
