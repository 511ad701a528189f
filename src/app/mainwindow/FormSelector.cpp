/*
 * Turns the selector's text, or a position picked from its list, into a SelectorState by matching
 * the text against the catalogue's selectable forms as a case-insensitive prefix. Typing completes
 * the text to the first matching name and highlights the added tail, so the next keystroke
 * replaces it. Deleting a character and setting the text from a run only select the match.
 */
#include "app/mainwindow/FormSelector.h"

#include "core/schema/FormCatalogue.h"
#include "core/text/TextHelpers.h"

namespace tbdm::app {
namespace {

std::string_view EntryName(int position)
{
    // Positions count from kFirstSelectableForm, so position 0 is the catalogue entry at that
    // index.
    return kFormCatalogue[static_cast<std::size_t>(kFirstSelectableForm + position)];
}

} // namespace

int FirstFormStartingWith(std::string_view text)
{
    if (text.empty())
        return -1;
    for (int position = 0; position < kSelectableFormCount; ++position) {
        const std::string_view name = EntryName(position);
        if (name.size() >= text.size() && EqualsIgnoreAsciiCase(name.substr(0, text.size()), text))
            return position;
    }
    return -1;
}

SelectorState SelectorAfterEdit(std::string_view text, SelectorEdit edit)
{
    SelectorState state{std::string(text), FirstFormStartingWith(text)};
    if (state.position >= 0 && edit == SelectorEdit::Typed) {
        // The entry's full name fills the selector; the part not typed stays highlighted.
        state.text = EntryName(state.position);
        state.highlightStart = text.size();
        // Typing two characters of a five-letter name gives highlightStart 2 and highlightLength
        // 3.
        state.highlightLength = state.text.size() - text.size();
    }
    return state;
}

SelectorState SelectorSetTo(std::string_view text)
{
    const std::string shown = UpperAscii(text);
    return {shown, FirstFormStartingWith(shown)};
}

SelectorState SelectorPicked(int position)
{
    // An out-of-range position gives the default state: empty text and position -1.
    if (position < 0 || position >= kSelectableFormCount)
        return {};
    return {std::string(EntryName(position)), position};
}

} // namespace tbdm::app
