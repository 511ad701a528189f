#pragma once

#include <string>
#include <string_view>

namespace tbdm::app {

// How the selector's text last changed at the keyboard.
enum class SelectorEdit {
    // A character was typed or pasted: the first matching form completes the text.
    Typed,
    // Backspace or Delete shortened it: completing it again would undo the key.
    Deleted,
};

// What the form selector shows: its text, the entry that is selected (-1 for none), and the
// completed part of the text that is highlighted so that the next keystroke replaces it.
struct SelectorState {
    std::string text;
    int position = -1;
    std::size_t highlightStart = 0;
    std::size_t highlightLength = 0;
    friend bool operator==(const SelectorState&, const SelectorState&) = default;
};

// Position of the first selectable form whose name begins with text, ignoring ASCII case;
// -1 when none does or the text is empty.
int FirstFormStartingWith(std::string_view text);

// The selector after the person edited its text.
SelectorState SelectorAfterEdit(std::string_view text, SelectorEdit edit);

// The selector as a run sets it from an extract's FORM line: upper-cased, the first match
// selected, nothing completed.
SelectorState SelectorSetTo(std::string_view text);

// The selector after the person picked an entry from its list.
SelectorState SelectorPicked(int position);

} // namespace tbdm::app
