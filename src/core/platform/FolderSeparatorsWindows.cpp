/*
 * Windows paths end a folder at a backslash, slash or drive colon.
 */
#include "core/platform/FolderSeparators.h"

namespace tbdm {

std::string_view FolderSeparators()
{
    return "\\/:";
}

} // namespace tbdm
