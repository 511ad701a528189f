#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace tbdm {

// Bytes on the heap that, unlike a string's, are never zero-filled when made or grown: a
// buffer sized for the largest input costs only what a run fills. Growing keeps the bytes,
// for large buffers in place where the system can, so a long line needs no second copy.
class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size)
    {
        Resize(size);
    }

    char* Data() const
    {
        return m_bytes.get();
    }
    std::size_t Size() const
    {
        return m_size;
    }
    // The first min(old, new) bytes stay; the rest is undefined until written.
    void Resize(std::size_t size)
    {
        char* resized = static_cast<char*>(std::realloc(m_bytes.get(), size > 0 ? size : 1));
        if (!resized)
            throw std::bad_alloc();
        static_cast<void>(m_bytes.release());
        m_bytes.reset(resized);
        m_size = size;
    }

private:
    struct FreeMemory {
        void operator()(char* memory) const
        {
            std::free(memory);
        }
    };

    std::unique_ptr<char, FreeMemory> m_bytes;
    std::size_t m_size = 0;
};

} // namespace tbdm
