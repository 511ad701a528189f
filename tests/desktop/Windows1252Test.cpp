/*
 * Tests DecodeWindows1252 and EncodeWindows1252. The cases check that decoding departs from
 * Latin-1 only in the 0x80–0x9F block, that bytes are never read as UTF-8, that NUL is kept, that
 * all 256 byte values come back unchanged, and that an unencodable character becomes one '?'.
 */
#include <string>

#include <gtest/gtest.h>

#include "QStringPrintTo.h"
#include "desktop/encoding/Windows1252.h"

namespace tbdm::desktop {
namespace {

TEST(Windows1252Test, DecodesTheBytesWhereItDiffersFromLatin1AndUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        QString expected;
    };
    const Case cases[] = {
        {"ascii", "FORM W-2", QStringLiteral("FORM W-2")},
        {"euro sign at 0x80", "\x80", QString(QChar(0x20AC))},
        {"quotes at 0x93 0x94", "\x93x\x94", QString(QChar(0x201C)) + "x" + QChar(0x201D)},
        {"undefined 0x81 stays a control", "\x81", QString(QChar(0x0081))},
        {"last of the block 0x9F", "\x9F", QString(QChar(0x0178))},
        {"latin-1 above the block", "Caf\xE9 \xA0\xFF", QString::fromUtf8("Caf\u00E9 \u00A0\u00FF")},
        {"utf-8 bytes are two characters", "\xC3\xA9", QString::fromUtf8("\u00C3\u00A9")},
        {"nul is kept", std::string("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.expected);
    }
}

TEST(Windows1252Test, EveryByteSurvivesTheWayThereAndBack)
{
    // All 256 byte values in order; a decoded size of 256 shows each byte became exactly one
    // character, undefined ones such as 0x81 included.
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString decoded = DecodeWindows1252(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(EncodeWindows1252(decoded), all);
}

TEST(Windows1252Test, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // U+4E2D lies inside the BMP and U+1F600 outside it, as a surrogate pair in QString; each must
    // give one '?', not one per UTF-16 unit.
    const QString text = QString::fromUtf8("A\u4E2DB\U0001F600C");
    EXPECT_EQ(EncodeWindows1252(text), "A?B?C");
}

} // namespace
} // namespace tbdm::desktop
