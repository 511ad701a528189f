#pragma once

#include <string_view>

// What the progress window's button says, the same in every front end. Its caption is the
// program's, kMainWindowCaption.
namespace tbdm::app {

inline constexpr std::string_view kCancelProgressButtonText = "Cancel";

} // namespace tbdm::app
