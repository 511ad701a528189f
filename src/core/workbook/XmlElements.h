#pragma once

#include "core/workbook/XmlScanner.h"

#include <functional>
#include <string>
#include <string_view>

// Walking a part's elements with the scanner: a reader names the elements it takes, and every
// other element, and the blanks that indent them, pass by.
namespace tbdm {

// Reads up to the root's start tag; a part without one is a fault.
void EnterRoot(XmlScanner& scanner);

// For each child of the element just started, up to its end: take(scanner) on the child's
// start tag either reads the child to its end and says true, or says false to have it skipped.
void ForEachChild(XmlScanner& scanner, const std::function<bool(XmlScanner&)>& take);

// The element's text, appended to out; child elements are skipped.
void AppendElementText(XmlScanner& scanner, std::string& out);

// The text of a rich text string (a shared string's si, an inline string's is): its t, or the t
// of each of its runs, one after the other; phonetic runs (rPh) are a reading aid, not text.
void AppendRichText(XmlScanner& scanner, std::string& out);

// Whether an attribute says true: "1" or "true".
bool IsTrue(std::string_view value);

} // namespace tbdm
