/*
 * Suggests field labels for a text that matched none by scoring every label on two measures: how
 * many telling words of the text the label contains, and the edit distance between the whole
 * texts. Both sides are upper-cased first and split into runs of ASCII letters and digits, so case
 * and punctuation do not affect word matching. A label is kept only when IsClose accepts its Rank.
 * The kept ranks sort by missing words, then distance, then schema index, and the first count of
 * them give the labels.
 */
#include "core/csv/ClosestLabels.h"

#include "core/csv/CsvMessages.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <numeric>

namespace tbdm {
namespace {

// Levenshtein distance kept in two rows: previous is row i-1 and current is row i. The swap after
// each row leaves the finished row in previous, so an empty a returns b.size() from the starting
// row. "TAX" to "TAXES" is 2.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::vector<std::string> Words(std::string_view upperText)
{
    std::vector<std::string> words;
    std::string word;
    // The appended space ends the last word, so a word at the text's end is pushed too. Only
    // upper-case letters and digits count, so the text must be upper-cased first.
    for (char c : std::string(upperText) + " ") {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

// Words that say nothing of a field: "Tax to pay" is not close to "Paid to an attorney".
bool IsTellingWord(std::string_view word)
{
    static constexpr std::string_view kLittleWords[]
        = {"AN", "AND", "DO", "FOR", "IN", "NOT", "OF", "OR", "THE", "TO"};
    const bool hasLetter = std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // A word needs two or more characters and at least one letter: "A", "10" and the little words
    // never count as shared.
    return word.size() >= 2 && hasLetter
        && std::find(std::begin(kLittleWords), std::end(kLittleWords), word) == std::end(kLittleWords);
}

// A word of the text in the label, or the start of one ("Fed" for "Federal").
bool NamesWordOf(const std::string& word, const std::vector<std::string>& labelWords)
{
    return std::any_of(labelWords.begin(), labelWords.end(), [&](const std::string& labelWord) {
        // A prefix needs three characters, so "FE" does not name "FEDERAL" while "FED" does.
        return labelWord == word || (word.size() >= 3 && labelWord.starts_with(word));
    });
}

std::size_t SharedWords(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return static_cast<std::size_t>(std::count_if(
        a.begin(), a.end(), [&](const std::string& w) { return IsTellingWord(w) && NamesWordOf(w, b); }));
}

struct Rank {
    std::size_t missingWords, distance, index;
    // The defaulted comparison orders by missingWords, then distance, then index, which is exactly
    // the ranking: more shared words first, schema order on a full tie.
    auto operator<=>(const Rank&) const = default;
};

// Close enough to be what was meant: a telling word shared, or a few typing slips.
bool IsClose(const Rank& rank, std::size_t wordCount, std::size_t longer)
{
    // A missingWords below wordCount means at least one telling word is shared. Otherwise the
    // edits allowed grow with the longer text: for 12 characters, 1 + 12/5 = 3.
    return rank.missingWords < wordCount || rank.distance <= 1 + longer / 5;
}

} // namespace

std::vector<std::string> ClosestLabels(
    std::string_view text, const std::vector<Field>& fields, std::size_t count)
{
    // Truncating before comparing bounds EditDistance's work by kQuotedTextLimit times the label's
    // length.
    const std::string wanted = UpperAscii(Trim(text).substr(0, kQuotedTextLimit));
    const std::vector<std::string> wantedWords = Words(wanted);
    std::vector<Rank> ranked;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string label = UpperAscii(fields[i].label);
        const std::size_t shared = SharedWords(wantedWords, Words(label));
        // shared counts only words of the text, so it never exceeds wantedWords.size() and the
        // subtraction cannot wrap.
        const Rank rank{wantedWords.size() - shared, EditDistance(wanted, label), i};
        if (IsClose(rank, wantedWords.size(), std::max(wanted.size(), label.size())))
            ranked.push_back(rank);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        labels.push_back(fields[ranked[i].index].label);
    return labels;
}

} // namespace tbdm
