/*
 * Gives the desktop program's file name on POSIX systems, for usage texts.
 */
#include "core/messages/ProgramTexts.h"

namespace tbdm {

const std::string_view kDesktopProgramFileName = "tbdatamerge";

} // namespace tbdm
