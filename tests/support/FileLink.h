#pragma once

#include "core/io/Utf8Path.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace tbdm::test {

enum class LinkKind { Symbolic, Hard };

inline const char* LinkKindName(LinkKind kind)
{
    return kind == LinkKind::Symbolic ? "symbolic link" : "hard link";
}

// Makes link a second name of the file target. False only where Windows makes no symbolic
// link (without the privilege, or under Wine): the one case a test may pass over; every
// other failure throws.
inline bool MakeLink(LinkKind kind, const std::string& target, const std::string& link)
{
    namespace fs = std::filesystem;
    if (kind == LinkKind::Hard) {
        fs::create_hard_link(PathFromUtf8(target), PathFromUtf8(link));
        return true;
    }
#ifdef _WIN32
    std::error_code ec;
    fs::create_symlink(PathFromUtf8(target), PathFromUtf8(link), ec);
    return !ec;
#else
    fs::create_symlink(PathFromUtf8(target), PathFromUtf8(link));
    return true;
#endif
}

} // namespace tbdm::test
