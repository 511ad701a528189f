// A file of its own, so that no caller sees these operators inlined beside its own news and
// deletes.
#include "support/CountingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tbdm::test {
namespace {

std::atomic<std::uint64_t> g_allocations{0};

} // namespace

std::uint64_t AllocationsSoFar()
{
    return g_allocations.load();
}

} // namespace tbdm::test

void* operator new(std::size_t size)
{
    tbdm::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
