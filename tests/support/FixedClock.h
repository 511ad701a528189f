#pragma once

#include "core/rules/Clock.h"

namespace tbdm {

// A clock stopped in one year, so that two-digit years and dates without a year are
// judged the same on every run.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int year)
        : m_year(year)
    {
    }

    int CurrentYear() const override
    {
        return m_year;
    }

private:
    int m_year;
};

} // namespace tbdm
