#pragma once

#include "core/messages/Text.h"
#include "core/workbook/WorkbookCell.h"

#include <string_view>
#include <vector>

// The texts of a workbook's import that a CSV file's import does not have: which file it is,
// which sheet, and what to do with a workbook the import cannot read.
namespace tbdm {

// CR LF CR LF "WORKBOOK = " and the path; with a sheet, CR LF "SHEET = " and its name.
Text WorkbookTrailer(std::string_view path);
Text WorkbookTrailer(std::string_view path, std::string_view sheet);

Text EncryptedWorkbookMessage(std::string_view path);
Text LegacyWorkbookMessage(std::string_view path);
Text OtherZipMessage(std::string_view path);
// A part of the workbook that does not hold together; part empty for the archive itself.
Text BrokenWorkbookMessage(std::string_view part, std::string_view what, const Text& trailer);

// --sheet given with a CSV file, which has one sheet and no names.
Text SheetOfCsvMessage(std::string_view path);
Text SheetNotFoundMessage(
    std::string_view wanted, const std::vector<SheetEntry>& sheets, const Text& trailer);
Text EverySheetHiddenMessage(const std::vector<SheetEntry>& sheets, const Text& trailer);
// No row of the sheet names a field of the form: it may be the wrong sheet.
Text NoHeaderInSheetMessage(std::string_view sheet, std::string_view formName,
    const std::vector<SheetEntry>& sheets, const Text& trailer);

} // namespace tbdm
