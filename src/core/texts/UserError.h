#pragma once

#include <exception>
#include <string>

namespace tbdm {

// A failure whose message is complete, byte for byte, as the user is to see it. Whoever
// shows it adds nothing but the error box's final period.
// The message is held once, moved in: it may quote a line of any length.
class UserError : public std::exception {
public:
    explicit UserError(std::string message)
        : m_message(std::move(message))
    {
    }
    const char* what() const noexcept override
    {
        return m_message.c_str();
    }

private:
    std::string m_message;
};

} // namespace tbdm
