#pragma once

#include <string_view>

// What the main window's controls say, the same in every front end; Windows-1252, and "&"
// marks a button's access key. The window's caption is the program's, kMainWindowCaption.
namespace tbdm::app {

// The field list's column header before any form has been chosen, and once one has.
inline constexpr std::string_view kHeaderBeforeFirstLoad
    = "TO CREATE A NEW TEMPLATE, SELECT A TAX FORM FROM THE DROP DOWN LIST";
inline constexpr std::string_view kHeaderAfterLoad = "CHECK ALL FIELDS FOR WHICH YOU WILL BE SUPPLYING DATA";

inline constexpr std::string_view kDisplayButtonText = "&Display Template";
inline constexpr std::string_view kVerifyButtonText = "&Verify an Extract";
inline constexpr std::string_view kProblemsButtonText = "List All &Problems...";
inline constexpr std::string_view kImportButtonText = "Import &Spreadsheet...";

// "Import Spreadsheet..." with no form in the selector: the import maps columns to a form's
// fields, so it needs one first.
inline constexpr std::string_view kImportNeedsFormText
    = "Select the tax form of the spreadsheet's data from the drop down list first.";
inline constexpr std::string_view kImportOpenTitle = "Import Spreadsheet";

} // namespace tbdm::app
