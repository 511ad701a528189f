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

// Every replaceable form that allocates without an alignment is replaced, so that no allocation
// made by one of ours is freed by the library's (or a sanitizer's) own, nor the other way round.
namespace {

void* CountedAllocation(std::size_t size) noexcept
{
    tbdm::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size > 0 ? size : 1);
}

void* CountedAllocationOrThrow(std::size_t size)
{
    if (void* memory = CountedAllocation(size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocationOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocationOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
