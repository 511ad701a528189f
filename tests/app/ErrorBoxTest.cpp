/*
 * Checks that RunHandler catches whatever a handler throws and shows it as one error box with an
 * OK button, so the caller goes on, while a handler that returns normally shows nothing. The cases
 * give the box's text rules: a user error's message gets a closing period unless it already ends
 * in one, line breaks and 8-bit bytes pass through unchanged, a runtime_error's text is treated
 * the same way, bad_alloc becomes a fixed out-of-memory text, and a throw of a non-exception
 * becomes a generic text.
 */
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/ui/ErrorBox.h"
#include "core/messages/UserError.h"
#include "support/ScriptedUserInterface.h"

namespace tbdm::app {
namespace {

TEST(ErrorBoxTest, AnErrorInAHandlerIsShownInTheErrorBoxAndTheCallerCarriesOn)
{
    struct Case {
        const char* name;
        std::function<void()> handler;
        std::string expectedText;
    };
    const Case cases[] = {
        {"user error ending in a letter gets a period",
            [] { throw UserError("Cannot create file \"C:\\x.txt\". Access is denied"); },
            "Cannot create file \"C:\\x.txt\". Access is denied."},
        {"user error ending in a period keeps it", [] { throw UserError("Nothing to do."); },
            "Nothing to do."},
        {"line breaks stay in the text", [] { throw UserError("First\r\n\r\nEXTRACT = C:\\a.txt"); },
            "First\r\n\r\nEXTRACT = C:\\a.txt."},
        {"8-bit text stays as it is", [] { throw UserError("Caf\xE9"); }, "Caf\xE9."},
        {"any other exception", [] { throw std::runtime_error("basic_filebuf::underflow error"); },
            "basic_filebuf::underflow error."},
        {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"not even an exception", [] { throw 42; }, "Unexpected error."},
    };
    for (const Case& c : cases) {
        // All cases share one loop, so the trace names the failing case.
        SCOPED_TRACE(c.name);
        // A fresh interface for each case, so the size check counts only that case's boxes.
        test::ScriptedUserInterface ui;
        EXPECT_NO_THROW(RunHandler(ui, c.handler));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module ");
        EXPECT_EQ(ui.messages[0].text, c.expectedText);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    }
}

TEST(ErrorBoxTest, AHandlerThatSucceedsShowsNothing)
{
    test::ScriptedUserInterface ui;
    bool ran = false;
    RunHandler(ui, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace tbdm::app
