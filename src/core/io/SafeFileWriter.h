#pragma once

#include <string>
#include <string_view>

namespace tbdm {

// Replaces the file at path with bytes so that the old file survives any failure: the
// bytes go to a temporary file in the same folder, are flushed to disk, and only then is
// the temporary renamed over the target. A replaced file keeps its permissions; a target
// that is a symbolic link is written through, the link stays. A target the user may not
// write fails, as a plain replace would.
// Throws UserError "Cannot create file "<path>". <system text>" on failure.
void WriteFileSafely(const std::string& path, std::string_view bytes);

} // namespace tbdm
