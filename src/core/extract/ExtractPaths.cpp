/*
 * Derives names from an extract path: folder and file name split at the platform's separators, an
 * absolute form, and the output place beside the extract. The existence and sameness tests use
 * error-code overloads, so a missing file gives false.
 */
#include "core/extract/ExtractPaths.h"

#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"
#include "core/platform/FolderSeparators.h"

#include <filesystem>

namespace tbdm {

FolderAndName SplitFolderAndName(std::string_view path)
{
    // The folder keeps its trailing separator, so folder + name rebuilds the path; e.g. "/d/x.txt"
    // gives "/d/" and "x.txt".
    const auto cut = path.find_last_of(FolderSeparators());
    if (cut == std::string_view::npos)
        return {"", std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string MakeAbsolute(std::string_view path)
{
    // An empty path stays empty rather than becoming the current folder.
    if (path.empty())
        return {};
    return Utf8FromPath(std::filesystem::absolute(PathFromUtf8(path)));
}

OutputPlace OutputPlaceFor(std::string_view extractPath)
{
    FolderAndName parts = SplitFolderAndName(extractPath);
    OutputPlace place;
    place.name = std::string(kReportingYear) + "DM_" + parts.name;
    place.path = parts.folder + place.name;
    place.folder = std::move(parts.folder);
    return place;
}

bool ExtractFileExists(std::string_view extractPath)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathFromUtf8(extractPath), ignored);
}

bool IsSameFile(std::string_view a, std::string_view b)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path first = PathFromUtf8(a);
    const fs::path second = PathFromUtf8(b);
    // equivalent gives false with ec set when either path is missing, so spellings are compared
    // next; e.g. "a/./b" matches "a/b".
    if (fs::equivalent(first, second, ec))
        return true;
    return first.lexically_normal() == second.lexically_normal();
}

} // namespace tbdm
