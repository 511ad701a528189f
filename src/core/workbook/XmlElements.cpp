/*
 * Walks a part's elements on the streaming scanner. EnterRoot moves to the root's start tag, and
 * ForEachChild loops over one element's children until that element's end tag is consumed. The
 * text helpers gather text while skipping unwanted children. Each walker must be called right
 * after a Start event, so that the matching End event ends its loop.
 */
#include "core/workbook/XmlElements.h"

#include "core/workbook/WorkbookFault.h"

namespace tbdm {

void EnterRoot(XmlScanner& scanner)
{
    for (;;) {
        const XmlEvent event = scanner.Next();
        if (event == XmlEvent::Start)
            return;
        if (event == XmlEvent::Eof)
            throw WorkbookFault(scanner.Part(), "the part holds no XML element");
    }
}

void ForEachChild(XmlScanner& scanner, const std::function<bool(XmlScanner&)>& take)
{
    for (;;) {
        const XmlEvent event = scanner.Next();
        // The scanner returns Eof only once every element is closed, so Eof here can only follow
        // the root's end.
        if (event == XmlEvent::End || event == XmlEvent::Eof)
            return;
        if (event == XmlEvent::Start && !take(scanner))
            scanner.SkipElement();
    }
}

void AppendElementText(XmlScanner& scanner, std::string& out)
{
    for (;;) {
        const XmlEvent event = scanner.Next();
        if (event == XmlEvent::Text)
            out += scanner.Text();
        else if (event == XmlEvent::Start)
            scanner.SkipElement();
        else
            return;
    }
}

void AppendRichText(XmlScanner& scanner, std::string& out)
{
    ForEachChild(scanner, [&out](XmlScanner& child) {
        // A run's t is reached by recursing into r. Every other child, such as rPh, returns false
        // and is skipped whole.
        if (child.LocalName() == "t")
            AppendElementText(child, out);
        else if (child.LocalName() == "r")
            AppendRichText(child, out);
        else
            return false;
        return true;
    });
}

bool IsTrue(std::string_view value)
{
    // Only these exact spellings count, so "TRUE" or " 1" read as false.
    return value == "1" || value == "true";
}

} // namespace tbdm
