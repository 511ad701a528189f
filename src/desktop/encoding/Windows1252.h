#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "core/messages/Text.h"

namespace tbdm::desktop {

// The program's texts are 8-bit Windows ANSI (code page 1252): labels, values, paths and
// messages are decoded with it before they reach the screen, never taken as UTF-8.
// The five bytes the code page leaves undefined become the control character of the same
// value, as Windows does.
QString DecodeWindows1252(std::string_view bytes);

// Each part as its encoding says: paths as UTF-8 (bad bytes show as U+FFFD), the rest as above.
QString DecodeText(const Text& text);

// The way back, for text the user typed; a character the code page cannot hold becomes "?".
std::string EncodeWindows1252(const QString& text);

} // namespace tbdm::desktop
