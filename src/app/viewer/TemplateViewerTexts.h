#pragma once

#include <string_view>

// What the template viewer's caption and buttons say, the same in every front end; "&" marks a
// button's access key.
namespace tbdm::app {

inline constexpr std::string_view kTemplateViewerCaption = "Data Extract Template";
inline constexpr std::string_view kPrintButtonText = "&Print";
inline constexpr std::string_view kSaveButtonText = "&Save";
inline constexpr std::string_view kCloseViewerButtonText = "&Close";

} // namespace tbdm::app
