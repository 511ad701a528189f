#pragma once

#include "desktop-win32/WinApi.h"

#include <array>
#include <string>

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
    const wchar_t* text;
    DWORD style;
};

inline constexpr DWORD kTableStyle
    = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
inline constexpr DWORD kChoiceStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// In Tab order; a label comes just before the control it names, which gives that control its
// access key and the name screen readers read. Cancel is IDCANCEL, pressed by Escape too.
inline const std::array<ImportControlDesign, 23> kImportControls = {{
    {kSheetLabel, L"STATIC", L"S&heet:", SS_LEFT},
    {kSheet, WC_COMBOBOXW, L"", kChoiceStyle},
    {kHeaderRowLabel, L"STATIC", L"Header &row:", SS_LEFT},
    {kHeaderRow, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_NUMBER},
    {kHeaderRowSpin, UPDOWN_CLASSW, L"",
        UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {kDelimiterLabel, L"STATIC", L"&Delimiter:", SS_LEFT},
    {kDelimiter, WC_COMBOBOXW, L"", kChoiceStyle},
    {kEncodingLabel, L"STATIC", L"&Encoding:", SS_LEFT},
    {kEncoding, WC_COMBOBOXW, L"", kChoiceStyle},
    {kMappingLabel, L"STATIC", L"&Mapping:", SS_LEFT},
    {kMapping, WC_LISTVIEWW, L"", kTableStyle},
    {kFieldLabel, L"STATIC", L"Fie&ld:", SS_LEFT},
    {kField, WC_COMBOBOXW, L"", kChoiceStyle},
    {kForget, L"BUTTON", L"&Forget", WS_TABSTOP | BS_PUSHBUTTON},
    {kPreviewLabel, L"STATIC", L"Pre&view:", SS_LEFT},
    {kPreview, WC_LISTVIEWW, L"", kTableStyle},
    {kProblemsLabel, L"STATIC", L"Pro&blems:", SS_LEFT},
    {kProblems, WC_LISTVIEWW, L"", kTableStyle},
    {kCheck, L"BUTTON", L"&Check", WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveExtract, L"BUTTON", L"Save E&xtract...", WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveAndConvert, L"BUTTON", L"Save and Co&nvert", WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveMap, L"BUTTON", L"Save Ma&p...", WS_TABSTOP | BS_PUSHBUTTON},
    {IDCANCEL, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON},
}};

} // namespace tbdm::win32
