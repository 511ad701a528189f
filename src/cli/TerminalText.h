#pragma once

#include "core/messages/Text.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tbdm::cli {

// Marks stream as read by a person on a terminal, where a control byte from a value could
// retitle, clear or otherwise steer the screen. The tool marks its standard output and error
// when they are terminals; a file or a pipe keeps every byte exact.
void MarkAsTerminal(std::ostream& stream);
bool IsTerminal(std::ostream& stream);

// text with every byte that steers a terminal shown as a visible escape ("\x1B"): the C0
// control bytes and DEL. Tab, line feed and a carriage return just before a line feed lay out
// the lines and stay; a lone carriage return, which would let a value write over its line, is
// shown too. Every other byte stays, so UTF-8 and Windows-1252 texts keep their characters.
std::string VisibleControls(std::string_view text);
// The same for each part of a message, each keeping its encoding.
Text VisibleControls(const Text& text);

} // namespace tbdm::cli
