/*
 * Streams output through a SafeFileWriter made on the first block. The first UserError is kept and
 * later blocks are dropped, until Commit throws it.
 */
#include "core/extract/OutputSink.h"

#include "core/messages/UserError.h"

namespace tbdm {

FileOutput::FileOutput(std::string path)
    : m_path(std::move(path))
{
}

void FileOutput::Append(std::string_view bytes)
{
    if (m_failure)
        return;
    try {
        if (!m_writer)
            m_writer = std::make_unique<SafeFileWriter>(m_path);
        m_writer->Write(bytes);
    } catch (const UserError& error) {
        m_writer.reset();
        m_failure = error.Message();
    }
}

void FileOutput::Commit()
{
    // When nothing was ever appended, Commit still makes the writer, so an empty output still
    // replaces the target.
    if (!m_failure && !m_writer)
        m_writer = std::make_unique<SafeFileWriter>(m_path);
    if (m_failure)
        throw UserError(*m_failure);
    m_writer->Commit();
    m_writer.reset();
}

} // namespace tbdm
