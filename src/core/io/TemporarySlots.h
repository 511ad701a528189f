#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace tbdm {

// The registered temporary files, each a copy of its path in the system's own characters, so
// that a signal handler can remove them without converting or allocating.
inline constexpr std::size_t kTemporarySlots = 16;
template <typename Char> using TemporarySlots = std::array<std::atomic<Char*>, kTemporarySlots>;

// Puts a copy of path into a free slot; -1 when none is free.
template <typename Char> int TakeSlot(TemporarySlots<Char>& slots, std::basic_string_view<Char> path)
{
    Char* copy = new Char[path.size() + 1];
    std::copy(path.begin(), path.end(), copy);
    copy[path.size()] = Char{};
    for (std::size_t slot = 0; slot < kTemporarySlots; ++slot) {
        Char* expected = nullptr;
        if (slots[slot].compare_exchange_strong(expected, copy))
            return static_cast<int>(slot);
    }
    delete[] copy;
    return -1;
}

template <typename Char> void ReleaseSlot(TemporarySlots<Char>& slots, int slot)
{
    if (slot >= 0)
        delete[] slots[static_cast<std::size_t>(slot)].exchange(nullptr);
}

} // namespace tbdm
