#pragma once

namespace tbdm::app {

// Counts a change of the application layer being shown for as long as the guard lives. A
// front end ignores its controls' notifications while the count is above zero, so that
// showing a change is never taken for a person's action; the count nests.
class ShowingGuard {
public:
    explicit ShowingGuard(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~ShowingGuard()
    {
        --m_depth;
    }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;

private:
    int& m_depth;
};

} // namespace tbdm::app
