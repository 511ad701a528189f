#pragma once

#include <cstdint>

namespace tbdm::test {

// Allocations made so far through operator new, from any thread, in a test program that links
// support/CountingAllocations.cpp (which replaces operator new and delete).
std::uint64_t AllocationsSoFar();

} // namespace tbdm::test
