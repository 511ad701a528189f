/*
 * Checks how the default extension is applied to a typed file name when opening and when saving.
 */
#include <gtest/gtest.h>

#include "app/ui/DefaultExtension.h"

namespace tbdm::app {
namespace {

TEST(DefaultExtensionTest, OpeningFindsTheTypedNameWithTheExtensionInAnyCase)
{
    const std::vector<std::string> folder = {"good-w2.txt", "UPPER.TXT", "plain", "plain.txt", "a.txt.bak"};
    struct Case {
        const char* typed;
        std::optional<std::string> opened;
    };
    // As these cases show, the name as typed wins when it exists; the extension matches in any
    // case but the base name only exactly; and a name found only with some other suffix is not
    // opened.
    const Case cases[] = {
        {"good-w2", "good-w2.txt"},
        {"UPPER", "UPPER.TXT"},
        {"plain", "plain"},
        {"good-w2.txt", "good-w2.txt"},
        {"GOOD-W2", std::nullopt},
        {"missing", std::nullopt},
        {"a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NameToOpen(c.typed, "TXT", folder), c.opened);
    }
}

TEST(DefaultExtensionTest, SavingAddsTheExtensionInLowerCaseOnlyWhereThereIsNone)
{
    EXPECT_EQ(NameToSave("noext", "TXT"), "noext.txt");
    EXPECT_EQ(NameToSave("w2.TXT", "TXT"), "w2.TXT");
    EXPECT_EQ(NameToSave("report.csv", "TXT"), "report.csv");
    // A leading dot alone does not count as an extension.
    EXPECT_EQ(NameToSave(".hidden", "TXT"), ".hidden.txt");
    EXPECT_EQ(NameToSave("", "TXT"), "");
}

} // namespace
} // namespace tbdm::app
