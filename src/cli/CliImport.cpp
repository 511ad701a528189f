#include "cli/CliImport.h"

#include "cli/Cli.h"
#include "cli/CliCommands.h"
#include "cli/CliConvert.h"
#include "core/csv/CsvImport.h"
#include "core/extract/ExtractPaths.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tbdm::cli {
namespace {

enum class VerifyAfterImport { No, Yes };

struct ImportArguments {
    std::vector<std::string_view> positional; // FORM and DATA.csv
    std::optional<std::string_view> output;
    std::optional<std::string_view> map;
    CsvFormat format;
    UnknownColumns unknownColumns = UnknownColumns::Refuse;
    VerifyAfterImport verify = VerifyAfterImport::No;
};

std::optional<char> ParseDelimiter(std::string_view value)
{
    if (value == "," || value == ";")
        return value.front();
    if (EqualsIgnoreAsciiCase(value, "tab") || value == "\t")
        return '\t';
    return std::nullopt;
}

std::optional<CsvEncoding> ParseEncoding(std::string_view value)
{
    if (EqualsIgnoreAsciiCase(value, "utf-8"))
        return CsvEncoding::Utf8;
    if (EqualsIgnoreAsciiCase(value, "windows-1252"))
        return CsvEncoding::Windows1252;
    return std::nullopt;
}

// Takes the value of an option that has one; an empty error means it was taken.
std::string TakeValue(std::string_view option, std::string_view value, ImportArguments& parsed)
{
    if (option == "-o")
        parsed.output = value;
    else if (option == "--map")
        parsed.map = value;
    else if (option == "--delimiter") {
        parsed.format.delimiter = ParseDelimiter(value);
        if (!parsed.format.delimiter)
            return "--delimiter takes , or ; or tab";
    } else if (option == "--encoding") {
        parsed.format.encoding = ParseEncoding(value);
        if (!parsed.format.encoding)
            return "--encoding takes utf-8 or windows-1252";
    }
    return "";
}

// On failure `error` holds a one-line reason.
std::optional<ImportArguments> ParseImportArguments(
    std::span<const std::string_view> args, std::string& error)
{
    ImportArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--ignore-unknown")
            parsed.unknownColumns = UnknownColumns::Skip;
        else if (arg == "--verify")
            parsed.verify = VerifyAfterImport::Yes;
        else if (arg == "-o" || arg == "--map" || arg == "--delimiter" || arg == "--encoding") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            error = TakeValue(arg, args[++i], parsed);
            if (!error.empty())
                return std::nullopt;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    if (parsed.positional.size() != 2 || parsed.positional[1].empty()) {
        error = "import takes a FORM and a CSV file";
        return std::nullopt;
    }
    return parsed;
}

// A path as one word of a command to type: quoted when it holds anything but plain characters.
std::string CommandWord(std::string_view path)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::string_view("/\\._-:+,").find(c) != std::string_view::npos;
    };
    if (!path.empty() && std::all_of(path.begin(), path.end(), plain))
        return std::string(path);
    std::string word = "\"";
    for (char c : path) {
#ifndef _WIN32
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            word.push_back('\\');
#endif
        word.push_back(c);
    }
    return word + "\"";
}

std::string WrittenText(std::uint64_t records, std::string_view extractPath)
{
    return std::to_string(records) + (records == 1 ? " record" : " records") + " written to "
        + std::string(extractPath);
}

} // namespace

int RunImport(
    std::span<const std::string_view> args, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    std::string error;
    const auto parsed = ParseImportArguments(args, error);
    if (!parsed) {
        err << "tbdatamerge-cli: " << error << '\n';
        return kExitUsage;
    }
    const auto formNumber = FindFormNumber(parsed->positional[0], err);
    if (!formNumber)
        return kExitFailure;
    CsvImportRequest request;
    request.formNumber = *formNumber;
    request.csvPath = MakeAbsolute(parsed->positional[1]);
    request.extractPath = parsed->output ? MakeAbsolute(*parsed->output) : ExtractNameForCsv(request.csvPath);
    if (parsed->map)
        request.mapPath = MakeAbsolute(*parsed->map);
    request.format = parsed->format;
    request.unknownColumns = parsed->unknownColumns;
    CsvImportResult result;
    try {
        result = ImportCsv(request);
    } catch (const UserError& failure) {
        PrintMessage(err, ErrorBoxText(failure.Message()));
        return kExitFailure;
    }
    for (const std::string& note : result.skippedNotes)
        PrintMessage(err, note);
    PrintMessage(out, WrittenText(result.recordCount, request.extractPath));
    std::string_view next = "verify";
    if (parsed->verify == VerifyAfterImport::Yes) {
        out << '\n';
        if (RunVerify(request.extractPath, out, err, progressLine) != kExitOk)
            return kExitFailure;
        next = "convert";
    }
    out << "\nNext: tbdatamerge-cli " << next << ' ' << CommandWord(request.extractPath) << '\n';
    return kExitOk;
}

} // namespace tbdm::cli
