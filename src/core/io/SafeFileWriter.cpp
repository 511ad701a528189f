/*
 * Buffers written bytes into blocks of kReplaceBlockSize and hands them to a FileReplacement
 * started at construction, which Commit finishes after a last flush; also builds the texts shown
 * for create failures and waits.
 */
#include "core/io/SafeFileWriter.h"

#include "core/io/FileReplacement.h"

namespace tbdm {

Text CannotCreateFileMessage(std::string_view path, std::string_view systemText)
{
    Text message("Cannot create file \"");
    message.AppendPath(path).Append("\". ").Append(systemText);
    return message;
}

Text WaitingForWriterText(std::string_view path)
{
    Text message("Waiting for another program that is writing \"");
    message.AppendPath(path).Append("\"...");
    return message;
}

SafeFileWriter::SafeFileWriter(
    const std::string& path, const std::function<void(ReplaceMethod)>& methodChosen)
    : m_replacement(StartFileReplacement(path))
{
    m_buffer.reserve(kReplaceBlockSize);
    if (methodChosen)
        methodChosen(m_replacement->Method());
}

SafeFileWriter::~SafeFileWriter() = default;

void SafeFileWriter::Write(std::string_view bytes)
{
    // An append that would overflow the buffer empties it first, so bytes keep their order; a
    // chunk of at least a whole block then skips the buffer and goes straight through.
    if (m_buffer.size() + bytes.size() > kReplaceBlockSize)
        Flush();
    if (bytes.size() >= kReplaceBlockSize)
        m_replacement->WriteAll(bytes);
    else
        m_buffer.append(bytes);
}

void SafeFileWriter::Commit()
{
    Flush();
    m_replacement->Commit();
}

void SafeFileWriter::Flush()
{
    m_replacement->WriteAll(m_buffer);
    m_buffer.clear();
}

void WriteFileSafely(const std::string& path, std::string_view bytes)
{
    SafeFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

} // namespace tbdm
