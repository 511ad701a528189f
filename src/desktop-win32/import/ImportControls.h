#pragma once

#include "app/import/ImportTexts.h"
#include "desktop-win32/WinApi.h"

#include <array>
#include <string>
#include <string_view>

namespace tbdm::win32 {

// The import window's controls; none is IDOK, which the dialog manager sends for Enter.
enum ImportControl : int {
    kSheetLabel = 100,
    kSheet,
    kHeaderRowLabel,
    kHeaderRow,
    kHeaderRowSpin,
    kDelimiterLabel,
    kDelimiter,
    kEncodingLabel,
    kEncoding,
    kMappingLabel,
    kMapping,
    kFieldLabel,
    kField,
    kForget,
    kPreviewLabel,
    kPreview,
    kProblemsLabel,
    kProblems,
    kCheck,
    kSaveExtract,
    kSaveAndConvert,
    kSaveMap,
};

struct ImportControlDesign {
    int id;
    const wchar_t* className;
    std::string_view text; // UTF-8
    DWORD style;
};

// Only this front end chooses a column's field in a box of its own, under the mapping table.
inline constexpr std::string_view kFieldCaption = "Fie&ld";

// The window's severity icons are its own, shared by the tables that show them.
inline constexpr DWORD kTableStyle = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS
    | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS;
inline constexpr DWORD kChoiceStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// In Tab order; a label comes just before the control it names, which gives that control its
// access key and the name screen readers read. Cancel is IDCANCEL, pressed by Escape too.
inline const std::array<ImportControlDesign, 23> kImportControls = {{
    {kSheetLabel, L"STATIC", app::kSheetCaption, SS_LEFT},
    {kSheet, WC_COMBOBOXW, "", kChoiceStyle},
    {kHeaderRowLabel, L"STATIC", app::kHeaderRowCaption, SS_LEFT},
    {kHeaderRow, L"EDIT", "", WS_TABSTOP | WS_BORDER | ES_NUMBER},
    {kHeaderRowSpin, UPDOWN_CLASSW, "",
        UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {kDelimiterLabel, L"STATIC", app::kDelimiterCaption, SS_LEFT},
    {kDelimiter, WC_COMBOBOXW, "", kChoiceStyle},
    {kEncodingLabel, L"STATIC", app::kEncodingCaption, SS_LEFT},
    {kEncoding, WC_COMBOBOXW, "", kChoiceStyle},
    {kMappingLabel, L"STATIC", app::kMappingCaption, SS_LEFT},
    {kMapping, WC_LISTVIEWW, "", kTableStyle},
    {kFieldLabel, L"STATIC", kFieldCaption, SS_LEFT},
    {kField, WC_COMBOBOXW, "", kChoiceStyle},
    {kForget, L"BUTTON", app::kForgetButtonText, WS_TABSTOP | BS_PUSHBUTTON},
    {kPreviewLabel, L"STATIC", app::kPreviewCaption, SS_LEFT},
    {kPreview, WC_LISTVIEWW, "", kTableStyle},
    {kProblemsLabel, L"STATIC", app::kProblemsCaption, SS_LEFT},
    {kProblems, WC_LISTVIEWW, "", kTableStyle},
    {kCheck, L"BUTTON", app::kCheckButtonText, WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveExtract, L"BUTTON", app::kSaveExtractButtonText, WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveAndConvert, L"BUTTON", app::kSaveAndConvertButtonText, WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveMap, L"BUTTON", app::kSaveMapButtonText, WS_TABSTOP | BS_PUSHBUTTON},
    {IDCANCEL, L"BUTTON", app::kImportCancelButtonText, WS_TABSTOP | BS_PUSHBUTTON},
}};

} // namespace tbdm::win32
