/*
 * The Windows build: no character gets a backslash inside double quotes.
 */
#include "cli/CommandWord.h"

namespace tbdm::cli {

bool EscapedInQuotes(char)
{
    return false;
}

} // namespace tbdm::cli
