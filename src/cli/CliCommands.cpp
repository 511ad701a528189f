/*
 * Implements the forms, fields and template commands against the form catalogue. A form name is
 * resolved to a form number, its fields are loaded, and the command writes its text to out.
 * template also parses a field selection and builds the extract template or a CSV header row,
 * which goes to out or to a file. A form that is not found is told on err, and the command returns
 * the failure code.
 */
#include "cli/CliCommands.h"

#include "app/CsvTemplate.h"
#include "cli/CliArguments.h"
#include "cli/CliOutput.h"
#include "cli/CliSelection.h"
#include "cli/CliUsage.h"
#include "core/extract/ExtractPaths.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/schema/TypeCodes.h"
#include "core/template/TemplateText.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <string>

namespace tbdm::cli {

int RunForms(std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    if (!args.empty())
        return UsageError(err);
    // Lists only the selectable forms: kSelectableFormCount catalogue entries, starting at
    // kFirstSelectableForm.
    for (int i = 0; i < kSelectableFormCount; ++i)
        out << kFormCatalogue[static_cast<std::size_t>(kFirstSelectableForm + i)] << '\n';
    return kExitOk;
}

std::optional<std::uint8_t> FindFormNumber(std::string_view formName, std::ostream& err)
{
    const auto formNumber = FindFormByExtractName(formName);
    if (!formNumber) {
        // The name is shown upper-cased, whatever case was typed.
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

enum class TemplateKind { Extract, CsvHeaderRow };

struct TemplateRequest {
    std::string_view formName;
    std::string_view selection;
    std::optional<std::string_view> outputFile;
    TemplateKind kind = TemplateKind::Extract;
};

// FORM and SELECTION first, whatever they look like, then at most one -o FILE and --csv.
std::optional<TemplateRequest> ReadTemplateRequest(std::span<const std::string_view> args)
{
    if (args.size() < 2)
        return std::nullopt;
    // The first two arguments are taken as form and selection, even when they start with a dash.
    TemplateRequest request{args[0], args[1], std::nullopt};
    const Option options[] = {{"-o", OptionValue::Any,
                                  [&](std::string_view file) -> ArgumentError {
                                      // A second -o is refused, while a repeated --csv just sets
                                      // the same kind again.
                                      if (request.outputFile)
                                          return "-o is given twice";
                                      request.outputFile = file;
                                      return std::nullopt;
                                  }},
        Flag("--csv", request.kind, TemplateKind::CsvHeaderRow)};
    const auto refuse = [](std::string_view operand) -> ArgumentError {
        return "unexpected argument " + std::string(operand);
    };
    // The error text is dropped here; the caller prints usage instead.
    if (ParseArguments(args.subspan(2), {options, refuse}))
        return std::nullopt;
    return request;
}

std::string TemplateBytes(
    std::string_view formName, const std::vector<Field>& fields, const std::vector<bool>& ticked)
{
    std::vector<TemplateField> rows;
    rows.reserve(fields.size());
    // ticked is read at each field index. RunTemplate builds it with ParseSelection, given the
    // field count.
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back({fields[i].label, ticked[i]});
    // The form name is upper-cased, and the template names the desktop program's file as the one
    // other programs call.
    return JoinLinesCrLf(BuildTemplateLines(UpperAscii(formName), rows, kDesktopProgramFileName));
}

// After the field list, a blank line and the codes the form uses with what each accepts, in
// the order the template builder's hints are kept.
std::string TypeCodeLegend(const std::vector<Field>& fields)
{
    std::string text = "\nType codes:\n";
    // Walks kTypeCodes in its own order, not the fields' order. A code appears once however many
    // fields use it.
    for (const TypeCodeInfo& info : kTypeCodes) {
        const auto used
            = [&](const Field& field) { return field.typeCode == std::string_view(&info.code, 1); };
        if (std::any_of(fields.begin(), fields.end(), used))
            text += std::string(1, info.code) + '\t' + std::string(info.hint) + '\n';
    }
    return text;
}

} // namespace

int RunFields(std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    const bool legend = args.size() == 2 && (args[0] == "--legend" || args[1] == "--legend");
    if (args.size() != 1 && !legend)
        return UsageError(err);
    const auto found = FindFormFields(args[0] == "--legend" ? args[1] : args[0], err);
    if (!found)
        return kExitFailure;
    const std::vector<Field>& fields = *found;
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The index is padded to three digits: field 7 prints as 007.
        text += ZeroPad(3, std::to_string(i));
        text += '\t';
        text += fields[i].typeCode;
        text += '\t';
        text += fields[i].label;
        text += '\n';
    }
    if (legend)
        text += TypeCodeLegend(fields);
    out << text;
    return kExitOk;
}

int RunTemplate(
    std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    const auto request = ReadTemplateRequest(args);
    if (!request)
        return UsageError(err);
    const auto found = FindFormFields(request->formName, err);
    if (!found)
        return kExitFailure;
    const SelectionResult parsed = ParseSelection(request->selection, found->size());
    // A bad selection is a misuse, and its own message is shown.
    if (!parsed.error.empty())
        return MisuseError(err, parsed.error);
    const std::string bytes = request->kind == TemplateKind::CsvHeaderRow
        ? app::CsvTemplateBytes(*found, parsed.ticked)
        : TemplateBytes(request->formName, *found, parsed.ticked);
    // Without -o, the bytes go to out unchanged.
    if (!request->outputFile) {
        out << bytes;
        return kExitOk;
    }
    try {
        // The path is made absolute before writing. Only a UserError is handled here; other
        // exceptions reach RunCli.
        WriteFileSafely(MakeAbsolute(*request->outputFile), bytes);
    } catch (const UserError& error) {
        PrintErrorBox(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace tbdm::cli
