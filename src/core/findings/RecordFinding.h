#pragma once

#include "core/messages/ProblemKind.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace tbdm {

// A finding of one record: the value's position in the record, from 0.
struct RecordFinding {
    std::size_t position;
    ProblemKind kind;
};

// Sorts the few findings of one record, keeping equal ones in their order, without the buffer
// that std::stable_sort allocates on every call: most records of a noisy extract have some.
template <typename Iterator, typename Less> void SortFewStably(Iterator first, Iterator last, Less less)
{
    if (first == last)
        return;
    for (Iterator next = std::next(first); next != last; ++next) {
        auto item = std::move(*next);
        Iterator hole = next;
        for (; hole != first && less(item, *std::prev(hole)); --hole)
            *hole = std::move(*std::prev(hole));
        *hole = std::move(item);
    }
}

} // namespace tbdm
