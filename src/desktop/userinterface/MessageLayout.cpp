/*
 * Rewrites a message so that lines cannot break inside double-quoted text. In each quoted run,
 * quotes included, spaces become no-break spaces. A run longer than 30 characters also gets
 * zero-width spaces between its other characters, so it can still wrap.
 */
#include "desktop/userinterface/MessageLayout.h"

namespace tbdm::desktop {
namespace {

constexpr QChar kNoBreakSpace(0x00A0);
constexpr QChar kZeroWidthSpace(0x200B);
// Shorter quoted texts move to the next line whole.
constexpr qsizetype kLongQuotedText = 30;

QString Unbreakable(const QString& quoted)
{
    QString shown;
    const bool mayBreak = quoted.size() > kLongQuotedText;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted[i] == QLatin1Char(' ') ? kNoBreakSpace : quoted[i];
        // No zero-width space goes next to a no-break space. For a long run, the part ab c becomes
        // a, ZWSP, b, NBSP, c, so a break never separates a blank from its neighbours.
        if (mayBreak && i > 0 && c != kNoBreakSpace && shown.back() != kNoBreakSpace)
            shown.append(kZeroWidthSpace);
        shown.append(c);
    }
    return shown;
}

} // namespace

QString KeepQuotedTextTogether(const QString& message)
{
    QString shown;
    qsizetype done = 0;
    while (done < message.size()) {
        const qsizetype open = message.indexOf(QLatin1Char('"'), done);
        const qsizetype lineEnd = message.indexOf(QLatin1Char('\n'), open + 1);
        const qsizetype close = open < 0 ? -1 : message.indexOf(QLatin1Char('"'), open + 1);
        // A quote with no partner before the next line end is copied as plain text up to that line
        // end, so quotes never pair across lines.
        if (open < 0 || close < 0 || (lineEnd >= 0 && close > lineEnd)) {
            // With no quote left, the rest of the message is copied and the loop ends.
            const qsizetype next = open < 0 ? message.size() : (lineEnd < 0 ? message.size() : lineEnd);
            shown.append(message.mid(done, next - done));
            done = next;
            continue;
        }
        shown.append(message.mid(done, open - done));
        shown.append(Unbreakable(message.mid(open, close - open + 1)));
        done = close + 1;
    }
    return shown;
}

} // namespace tbdm::desktop
