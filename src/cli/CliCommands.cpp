#include "cli/CliCommands.h"

#include "cli/Cli.h"
#include "cli/CliSelection.h"
#include "core/extract/ExtractPaths.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/template/TemplateText.h"
#include "core/text/TextHelpers.h"

#include <string>

namespace tbdm::cli {

int RunForms(std::ostream& out)
{
    for (int i = 0; i < kSelectableFormCount; ++i)
        out << kFormCatalogue[static_cast<std::size_t>(kFirstSelectableForm + i)] << '\n';
    return kExitOk;
}

std::optional<std::uint8_t> FindFormNumber(std::string_view formName, std::ostream& err)
{
    const auto formNumber = FindFormByExtractName(formName);
    if (!formNumber) {
        PrintMessage(err, "FORM " + UpperAscii(formName) + " not found.");
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*formNumber);
}

namespace {

std::optional<std::vector<Field>> FindFormFields(std::string_view formName, std::ostream& err)
{
    const auto formNumber = FindFormNumber(formName, err);
    if (!formNumber)
        return std::nullopt;
    return LoadFields(*formNumber);
}

} // namespace

int RunFields(std::string_view formName, std::ostream& out, std::ostream& err)
{
    const auto found = FindFormFields(formName, err);
    if (!found)
        return kExitFailure;
    const std::vector<Field>& fields = *found;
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

int RunTemplate(std::string_view formName, std::string_view selection,
    const std::optional<std::string_view>& outputFile, std::ostream& out, std::ostream& err)
{
    const auto found = FindFormFields(formName, err);
    if (!found)
        return kExitFailure;
    const std::vector<Field>& fields = *found;
    const SelectionResult parsed = ParseSelection(selection, fields.size());
    if (!parsed.error.empty()) {
        err << "tbdatamerge-cli: " << parsed.error << '\n';
        return kExitUsage;
    }
    std::vector<TemplateField> rows;
    rows.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back({fields[i].label, parsed.ticked[i]});
    const std::string bytes
        = JoinLinesCrLf(BuildTemplateLines(UpperAscii(formName), rows, kDesktopProgramFileName));
    if (!outputFile) {
        out << bytes;
        return kExitOk;
    }
    try {
        WriteFileSafely(MakeAbsolute(*outputFile), bytes);
    } catch (const UserError& error) {
        PrintErrorBox(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace tbdm::cli
