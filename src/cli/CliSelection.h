#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::cli {

// Which fields a template ticks: "all", or indices and ranges such as 0,2,5-9. Items may
// repeat or overlap. On failure `error` holds a one-line reason.
struct SelectionResult {
    std::vector<bool> ticked;
    std::string error;
};

SelectionResult ParseSelection(std::string_view selection, std::size_t fieldCount);

} // namespace tbdm::cli
