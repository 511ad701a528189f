#pragma once

#include <span>
#include <string>
#include <vector>

namespace tbdm::app {

// The chosen printer's page as the template's fixed-pitch font fills it, in printer pixels.
struct PageMetrics {
    int pageHeight = 0;
    // The font's character height: what an empty line advances.
    int textHeight = 0;
    // How many characters fit side by side (at least one is always printed).
    int charactersPerLine = 1;
};

// One printed line: its top on the page and its characters (Windows-1252, one byte each).
struct PrintedLine {
    int top = 0;
    std::string text;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

struct PrintedPage {
    std::vector<PrintedLine> lines;
    friend bool operator==(const PrintedPage&, const PrintedPage&) = default;
};

// Pages lines as a plain text device does: from the top of the printable area; a line too
// wide is broken where the next character would not fit; each printed line advances by the
// text height plus 2 pixels, an empty one by the text height; a new page begins, with the
// next printed line, when less than two line heights remain.
std::vector<PrintedPage> PageTemplateLines(std::span<const std::string> lines, const PageMetrics& page);

} // namespace tbdm::app
