/*
 * Closes the stream a constructor opened and turns an open failure into a UserError with the
 * system's reason.
 */
#include "core/extract/ExtractFile.h"

#include "core/extract/ExtractMessages.h"
#include "core/messages/UserError.h"

namespace tbdm {

void ExtractFile::FailToOpen(const std::string& path, std::string_view reason)
{
    throw UserError(CannotOpenFileMessage(path, reason));
}

ExtractFile::~ExtractFile()
{
    if (m_file)
        std::fclose(m_file);
}

} // namespace tbdm
