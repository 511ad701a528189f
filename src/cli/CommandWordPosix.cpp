/*
 * Backslash-escapes the four characters a POSIX shell still interprets inside double quotes.
 */
#include "cli/CommandWord.h"

namespace tbdm::cli {

bool EscapedInQuotes(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

} // namespace tbdm::cli
