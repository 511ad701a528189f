#pragma once

#include "core/io/SafeFileWriter.h"
#include "core/messages/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tbdm {

// Where converted output lines go, in large blocks.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void Append(std::string_view bytes) = 0;
    // False when the bytes would be thrown away, so that they need not be made at all.
    virtual bool WantsBytes() const
    {
        return true;
    }
};

// Keeps the output until the user decides whether to save it.
class MemoryOutput final : public OutputSink {
public:
    void Append(std::string_view bytes) override
    {
        m_bytes.append(bytes);
    }
    const std::string& Bytes() const
    {
        return m_bytes;
    }

private:
    std::string m_bytes;
};

// Checks and counts, keeps nothing.
class DiscardOutput final : public OutputSink {
public:
    void Append(std::string_view) override { }
    bool WantsBytes() const override
    {
        return false;
    }
};

// Streams the output into the temporary file of a safe replace of path. The file is made
// only when the first block arrives, and a failure to write is held back until Commit, so
// that any complaint about the extract itself is still reported first.
class FileOutput final : public OutputSink {
public:
    explicit FileOutput(std::string path);
    void Append(std::string_view bytes) override;
    // Replaces the target, or throws the create error met on the way.
    void Commit();
    // True when the temporary file could not be made or written: Commit will throw.
    bool Failed() const
    {
        return m_failure.has_value();
    }

private:
    std::string m_path;
    std::unique_ptr<SafeFileWriter> m_writer;
    std::optional<Text> m_failure;
};

} // namespace tbdm
