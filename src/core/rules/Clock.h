#pragma once

namespace tbdm {

// The local clock, as far as reading two-digit years needs it; tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int CurrentYear() const = 0;
};

// The computer's local clock.
class SystemClock final : public Clock {
public:
    int CurrentYear() const override;
};

} // namespace tbdm
