/*
 * Prints the explanation of one problem code, or with --all every code as Markdown.
 */
#include "cli/CliExplain.h"

#include "app/report/FindingTexts.h"
#include "cli/CliOutput.h"
#include "cli/CliUsage.h"
#include "core/findings/FindingCatalogue.h"

#include <string>

namespace tbdm::cli {

int RunExplain(
    std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return UsageError(err);
    if (args[0] == "--all") {
        out << app::ProblemCodesMarkdown();
        return kExitOk;
    }
    // An unknown code is a misuse, and its message points to explain --all, which lists the codes.
    const auto kind = FindProblemCode(args[0]);
    if (!kind)
        return MisuseError(err,
            "unknown problem code \"" + std::string(args[0])
                + "\" (tbdatamerge-cli explain --all lists them)");
    // The explanation text comes from the catalogue entry for the code that was found.
    out << app::FindingExplanationText(CatalogueEntry(*kind));
    return kExitOk;
}

} // namespace tbdm::cli
