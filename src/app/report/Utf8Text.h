#pragma once

#include "core/messages/Text.h"

#include <string>
#include <string_view>

namespace tbdm::app {

// The extract's texts are 8-bit Windows ANSI (code page 1252); reports are UTF-8. The five
// bytes the code page leaves undefined become the control character of the same value.
std::string Windows1252ToUtf8(std::string_view bytes);

// A path or system text as the system names it: valid UTF-8 passes unchanged, any byte that
// is not part of a valid sequence becomes U+FFFD, so the report stays valid UTF-8.
std::string SystemTextToUtf8(std::string_view bytes);

// Each part of text as its encoding says.
std::string TextToUtf8(const Text& text);

} // namespace tbdm::app
