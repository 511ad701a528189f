#include "CliCommands.h"

#include "Cli.h"
#include "schema/FieldSchema.h"
#include "schema/FormCatalogue.h"
#include "text/TextHelpers.h"

#include <string>

namespace tbdm::cli {

int RunForms(std::ostream& out)
{
    for (int i = 0; i < kSelectableFormCount; ++i)
        out << kFormCatalogue[static_cast<std::size_t>(kFirstSelectableForm + i)] << '\n';
    return kExitOk;
}

int RunFields(std::string_view formName, std::ostream& out, std::ostream& err)
{
    const auto formNumber = FindFormByExtractName(formName);
    if (!formNumber) {
        PrintMessage(err, "FORM " + UpperAscii(formName) + " not found.");
        return kExitFailure;
    }
    const auto fields = LoadFields(static_cast<std::uint8_t>(*formNumber));
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += ZeroPad(3, std::to_string(i));
        text += '\t';
        text += fields[i].typeCode;
        text += '\t';
        text += fields[i].label;
        text += '\n';
    }
    out << text;
    return kExitOk;
}

} // namespace tbdm::cli
