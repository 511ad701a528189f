#pragma once

#include "app/ui/UserInterface.h"

#include <optional>
#include <string>
#include <string_view>

namespace tbdm::app {

// The windows that F1 explains, each at its own section of the user guide.
enum class HelpTopic { MainWindow, TemplateViewer, Problems, Import };

// The id of the topic's section: the guide's heading as the HTML converter names it.
std::string_view HelpSection(HelpTopic topic);

// The HTML guide, looked for where the packages install it beside the program (Windows:
// "doc" in the program's folder; Linux: share/doc/tbdatamerge beside bin) and where the
// build puts it (a "doc" folder up to three levels above the program). UTF-8 paths.
std::optional<std::string> FindUserGuide(std::string_view programFolder);

// "file:///..." with every byte outside a URL's plain characters escaped, then "#" section.
std::string GuideAddress(std::string_view guidePath, HelpTopic topic);

// F1: the guide at the topic's section in the system's browser; the error box when the guide
// is missing or no browser starts.
void ShowHelp(UserInterface& ui, HelpTopic topic, std::string_view programFolder);

} // namespace tbdm::app
