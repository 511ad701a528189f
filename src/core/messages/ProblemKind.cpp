/*
 * A problem kind's report code is its catalogue entry's code.
 */
#include "core/messages/ProblemKind.h"

#include "core/findings/FindingCatalogue.h"

namespace tbdm {

std::string_view ProblemKindName(ProblemKind kind)
{
    return CatalogueEntry(kind).code;
}

} // namespace tbdm
