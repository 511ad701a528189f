#pragma once

#include "texts/Text.h"

#include <stdexcept>
#include <string>

namespace tbdm {

// A failure whose message is complete, byte for byte, as the user is to see it. Whoever
// shows it adds nothing but the error box's final period.
class UserError : public std::runtime_error {
public:
    explicit UserError(const Text& message)
        : std::runtime_error(message.Bytes())
        , m_message(message)
    {
    }
    explicit UserError(const std::string& message)
        : UserError(Text(message))
    {
    }
    explicit UserError(const char* message)
        : UserError(Text(message))
    {
    }

    // The message with its paths told apart from its values, for display.
    const Text& Message() const
    {
        return m_message;
    }

private:
    Text m_message;
};

} // namespace tbdm
