#pragma once

#include "core/messages/Text.h"

#include <exception>
#include <string>

namespace tbdm {

// A failure whose message is complete, byte for byte, as the user is to see it. Whoever
// shows it adds nothing but the error box's final period. The message is held once, moved
// in where it can be: it may quote a line of any length.
class UserError : public std::exception {
public:
    explicit UserError(Text message)
        : m_message(std::move(message))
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

    const char* what() const noexcept override
    {
        return m_message.Bytes().c_str();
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
