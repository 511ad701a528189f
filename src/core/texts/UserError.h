#pragma once

#include <stdexcept>
#include <string>

namespace tbdm {

// A failure whose message is complete, byte for byte, as the user is to see it. Whoever
// shows it adds nothing but the error box's final period.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace tbdm
