#pragma once

#include "core/messages/ProblemKind.h"

#include <cstddef>

namespace tbdm {

// A finding of one record: the value's position in the record, from 0.
struct RecordFinding {
    std::size_t position;
    ProblemKind kind;
};

} // namespace tbdm
