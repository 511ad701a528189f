#include "extract/ExtractFile.h"

#include "extract/ExtractMessages.h"
#include "io/SafeFileWriter.h"
#include "texts/UserError.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <share.h>
#endif

namespace tbdm {

ExtractFile::ExtractFile(const std::string& path)
{
#ifdef _WIN32
    m_file = _fsopen(path.c_str(), "rb", _SH_DENYWR);
#else
    m_file = std::fopen(path.c_str(), "rb");
#endif
    if (!m_file)
        throw UserError(CannotOpenFileMessage(path, SystemErrorText(errno)));
    std::error_code ignored;
    const auto size = std::filesystem::file_size(path, ignored);
    m_size = ignored ? 0 : size;
}

ExtractFile::~ExtractFile()
{
    std::fclose(m_file);
}

} // namespace tbdm
