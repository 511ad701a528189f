#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// A field row as the template builder sees it.
struct TemplateField {
    std::string_view label;
    bool ticked = false;
};

// "KEY ", the field count in three digits, then "1" or "0" for every field in schema order.
std::string BuildKeyLine(std::span<const TemplateField> fields);

// The whole template, one entry per line, without line endings: the FORM line, the KEY
// line, the ticked labels between the data markers, and the instructions that name
// programFileName as the program to call.
std::vector<std::string> BuildTemplateLines(
    std::string_view selectorText, std::span<const TemplateField> fields, std::string_view programFileName);

// The bytes of a saved template: every line followed by CR LF, the last one too.
std::string JoinLinesCrLf(std::span<const std::string> lines);

} // namespace tbdm
