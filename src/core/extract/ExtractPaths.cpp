#include "core/extract/ExtractPaths.h"

#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"

#include <filesystem>

namespace tbdm {

FolderAndName SplitFolderAndName(std::string_view path)
{
#ifdef _WIN32
    const auto cut = path.find_last_of("\\/:");
#else
    const auto cut = path.find_last_of('/');
#endif
    if (cut == std::string_view::npos)
        return {"", std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string MakeAbsolute(std::string_view path)
{
    if (path.empty())
        return {};
    return Utf8FromPath(std::filesystem::absolute(PathFromUtf8(path)));
}

std::string OutputNameFor(std::string_view extractPath)
{
    const FolderAndName parts = SplitFolderAndName(extractPath);
    return parts.folder + std::string(kReportingYear) + "DM_" + parts.name;
}

} // namespace tbdm
