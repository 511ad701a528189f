/*
 * Runs the command-line tool through RunTool, which returns its exit code and what it wrote to
 * standard output and standard error, and checks each command (forms, fields, template, verify,
 * --help and --version) along with the misuse around them. Each case pins the exit code to
 * kExitOk, kExitFailure or kExitUsage, and misuse is compared against either a one-line message or
 * the whole --help text. The POSIX-only tests call RunCli and FinishStandardOutput themselves over
 * a FileDescriptorOutput, so that a full device or a closed pipe can stand behind standard output.
 * ThrowingBuffer makes the output stream throw on its first byte, to check how RunCli turns any
 * kind of throw into a message and an exit code.
 */
#include "RunTool.h"
#include "cli/StandardOutput.h"
#include "core/io/SystemErrors.h"
#include "core/messages/ProgramTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tbdm::cli {
namespace {

TEST(CliForms, ListsTheSelectorsFormsInCatalogueOrder)
{
    // The forms list prints one selector per line, so the 32 newlines counted below mean 32
    // selectors, in the catalogue's order from 1095-B to W-2G.
    const CliResult r = RunTool({"forms"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.out.starts_with("1095-B\n1095-B CI\n"));
    EXPECT_TRUE(r.out.ends_with("W-2C\nW-2G\n"));
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 32);
    // 1094 is left out of this list, even though fields and template both accept it further down.
    EXPECT_EQ(r.out.find("1094"), std::string::npos);
}

TEST(CliFields, PrintsIndexTypeCodeAndLabel)
{
    const CliResult r = RunTool({"fields", "1099-misc"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.out.starts_with("000\t$\tName line 1\n"));
    EXPECT_NE(r.out.find("\n016\tI\t2nd TIN indicator\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("039\t$\tClient ID\n"));
    EXPECT_EQ(RunTool({"fields", "1094"}).exitCode, kExitOk);
}

TEST(CliFields, TheLegendFollowsWithTheCodesTheFormUses)
{
    const CliResult plain = RunTool({"fields", "1099-misc"});
    // The flag is tried both after and before the form name, so its place among the operands must
    // make no difference to the output.
    for (const auto& args : {std::vector<std::string_view>{"fields", "1099-misc", "--legend"},
             std::vector<std::string_view>{"fields", "--legend", "1099-misc"}}) {
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, kExitOk);
        // ASSERT rather than EXPECT, because the substr below assumes the plain listing is a
        // prefix; the legend follows it after a blank line.
        ASSERT_TRUE(r.out.starts_with(plain.out + "\nType codes:\n"));
        const std::string legend = r.out.substr(plain.out.size());
        EXPECT_NE(legend.find("\n$\t"), std::string::npos);
        EXPECT_NE(legend.find("\nI\t"), std::string::npos);
        // The legend lists only the codes this form's fields use, so the absent d proves the list
        // is filtered and not a full table.
        EXPECT_EQ(legend.find("\nd\t"), std::string::npos) << "1099-MISC has no date field";
    }
    // Repeating the flag with no form ends with kExitFailure rather than with the usage text.
    EXPECT_EQ(RunTool({"fields", "--legend", "--legend"}).exitCode, kExitFailure);
}

TEST(CliFields, UnknownFormsFailWithTheExtractMessage)
{
    struct Case {
        std::string_view form, message;
    };
    // The form name is echoed upper-cased and keeps its leading blank, so " W-2" gives two blanks
    // after FORM; an empty name likewise leaves two blanks before "not".
    const Case cases[] = {
        {"Clients", "FORM CLIENTS not found.\n"},
        {"sponsors", "FORM SPONSORS not found.\n"},
        {" W-2", "FORM  W-2 not found.\n"},
        {"", "FORM  not found.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const CliResult r = RunTool({"fields", c.form});
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliTemplate, PrintsTheSavedBytesOfTheTemplate)
{
    // Field 16 is named twice in this selection, yet it is flagged once in the KEY line and
    // labelled once in the data block.
    const CliResult r = RunTool({"template", "1099-misc", "0,15-16,16"});
    EXPECT_EQ(r.exitCode, kExitOk);
    // The KEY line holds a three-digit count, 040, then one flag per field: 1 for field 0, 14
    // zeros, 11 for fields 15 and 16, then 23 zeros, 40 flags in all. The lines break with CR LF.
    EXPECT_TRUE(r.out.starts_with("FORM 1099-MISC\r\nKEY 0401" + std::string(14, '0') + "11"
        + std::string(23, '0') + "\r\n{BEGIN DATA}\r\nName line 1\r\n"
        + "Direct sales indicator\r\n2nd TIN indicator\r\n{END DATA}\r\n"));
    // The help lines inside the template are checked against the same ProgramTexts constants the
    // program uses, not against a spelled-out copy.
    EXPECT_NE(r.out.find("\r\n   " + std::string(kDesktopProgramFileName) + " "
                  + std::string(kExtractArgumentPlaceholder) + "\r\n"),
        std::string::npos);
    EXPECT_TRUE(r.out.ends_with("ShellExecute() function.\r\n"));

    const CliResult all = RunTool({"template", "W-2C", "all"});
    // With all, W-2C's count is 098 and all 98 of its flags are 1.
    EXPECT_NE(all.out.find("\r\nKEY 098" + std::string(98, '1') + "\r\n"), std::string::npos);
    // Offset 11 is just past "FORM 1094\r\n", so the KEY line directly follows the FORM line. The
    // padded range 000-085 selects all 86 fields.
    EXPECT_EQ(RunTool({"template", "1094", "000-085"}).out.find("KEY 086" + std::string(86, '1')), 11u);
}

TEST(CliTemplate, WritesToAFileOrReportsWhyNot)
{
    test::TempDir dir;
    const std::string path = dir.File("t.txt");
    // With -o nothing reaches standard output, and the file must hold exactly the bytes the same
    // command prints without -o.
    const CliResult r = RunTool({"template", "W-2", "1", "-o", path});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ReadFileBytes(path), RunTool({"template", "W-2", "1"}).out);

    // An empty name once ended the program with an uncaught exception.
    for (const std::string& bad : {dir.File("no/such/t.txt"), std::string()}) {
        SCOPED_TRACE(bad);
        // Both a path through a missing folder and an empty name give the NoSuchFolder text,
        // wrapped by ErrorBoxText, with the name quoted as it was given.
        const CliResult failed = RunTool({"template", "W-2", "1", "-o", bad});
        EXPECT_EQ(failed.exitCode, kExitFailure);
        EXPECT_EQ(failed.err,
            ErrorBoxText("Cannot create file \"" + bad + "\". " + FileFailureText(FileFailure::NoSuchFolder))
                + "\n");
    }
}

TEST(CliTemplate, RejectsBadSelectionsAfterCheckingTheForm)
{
    // The form is checked before the selection, so an unknown form reports itself and never
    // mentions the bad selection x.
    EXPECT_EQ(RunTool({"template", "Clients", "x"}).exitCode, kExitFailure);
    EXPECT_EQ(RunTool({"template", "Clients", "x"}).err, "FORM CLIENTS not found.\n");
    // kShape answers text that does not parse as a selection; kRange names W-2's last index, 62.
    const std::string kShape = ": use all, or indices and ranges such as 0,2,5-9\n";
    const std::string kRange = ": the form has fields 0 to 62\n";
    struct Case {
        std::string_view selection;
        std::string reason;
    };
    // Blanks, a leading sign, a stray comma or dash, upper-case ALL and all mixed with indices all
    // fail the shape check. Only 63 and 0-63 parse and then fail on the range.
    const Case cases[] = {{"", kShape}, {"x", kShape}, {"1,", kShape}, {",1", kShape},
        {"3-2", ": the range 3-2 runs backwards\n"}, {"63", kRange}, {"0-63", kRange}, {"1 ,2", kShape},
        {"-1", kShape}, {"1-", kShape}, {"ALL", kShape}, {"all,1", kShape}, {"+1", kShape}, {"1--2", kShape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        const CliResult r = RunTool({"template", "W-2", c.selection});
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        // The message echoes the selection inside quotes, even when it is empty, and then adds the
        // reason.
        EXPECT_EQ(r.err, "tbdatamerge-cli: bad selection \"" + std::string(c.selection) + "\"" + c.reason);
    }
    // Leading zeros, a one-field range such as 0-0 and indices out of order are all accepted.
    EXPECT_EQ(RunTool({"template", "W-2", "062,0-0,007"}).exitCode, kExitOk);
}

TEST(CliUsage, HelpVersionAndMisuse)
{
    EXPECT_EQ(RunTool({"--help"}).exitCode, kExitOk);
    EXPECT_TRUE(RunTool({"--help"}).out.starts_with("Usage: tbdatamerge-cli"));
    // A console 80 columns wide breaks a line of 80 before its line break.
    std::istringstream help(RunTool({"--help"}).out);
    for (std::string line; std::getline(help, line);)
        EXPECT_LE(line.size(), 79u) << line;
    EXPECT_TRUE(RunTool({"--version"}).out.starts_with("tbdatamerge-cli "));
    // Each misuse writes the whole --help text to standard error and nothing to standard output:
    // no arguments, an unknown command, an extra or missing operand, -o with no name, an unknown
    // option, and --threads with no command or after one.
    for (const auto& args : std::vector<std::vector<std::string_view>>{{}, {"bogus"}, {"forms", "extra"},
             {"fields"}, {"fields", "W-2", "x"}, {"template", "W-2"}, {"template", "W-2", "1", "-o"},
             {"template", "W-2", "1", "-x", "f"}, {"--threads", "2"}, {"forms", "--threads", "2"}}) {
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, RunTool({"--help"}).out) << "misuse shows the usage text";
    }
}

// A command's leading operands are taken as they stand, even when they look like options; the
// tool's own options stand only in front of the command, each once.
TEST(CliUsage, OperandsThatLookLikeOptions)
{
    const std::string usage = RunTool({"--help"}).out;
    struct Case {
        std::vector<std::string_view> args;
        int exitCode;
        std::string err;
    };
    // -o in the selection slot is read as a selection, and in the form slot as a form name; the
    // same goes for --threads after fields. A -o before the operands, a second -o, or an argument
    // after --help all give the usage text.
    const Case cases[] = {
        {{"template", "W-2", "-o"}, kExitUsage,
            "tbdatamerge-cli: bad selection \"-o\": use all, or indices and ranges such as 0,2,5-9\n"},
        {{"template", "-o", "all"}, kExitFailure, "FORM -O not found.\n"},
        {{"template", "-o", "t.txt", "W-2", "all"}, kExitUsage, usage},
        {{"template", "W-2", "all", "-o", "a.txt", "-o", "b.txt"}, kExitUsage, usage},
        {{"fields", "--threads"}, kExitFailure, "FORM --THREADS not found.\n"},
        {{"--threads", "2", "--threads", "2", "forms"}, kExitUsage,
            "tbdatamerge-cli: --threads is given twice\n"},
        {{"--threads", "2", "--help", "x"}, kExitUsage, usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CliResult r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// A --threads that cannot be used says why, with the numbers it takes.
TEST(CliThreads, AValueOutOfRangeSaysTheRange)
{
    const std::string range = "tbdatamerge-cli: --threads takes a number from 1 to 256\n";
    struct Case {
        std::vector<std::string_view> args;
        std::string err;
    };
    // 0 and 257 lie just outside 1 to 256, and text, a sign or an empty value all get the same
    // range message. Only a --threads with nothing after it gets the needs-a-value message.
    const Case cases[] = {
        {{"--threads", "0", "forms"}, range},
        {{"--threads", "257", "forms"}, range},
        {{"--threads", "abc", "forms"}, range},
        {{"--threads", "-1", "forms"}, range},
        {{"--threads", "", "forms"}, range},
        {{"--threads"}, "tbdatamerge-cli: --threads needs a value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CliResult r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // 256, the top of the range, is accepted.
    EXPECT_EQ(RunTool({"--threads", "256", "forms"}).exitCode, kExitOk);
}

// The threads change nothing a person sees: not the summary, not the message, not the report.
TEST(CliThreads, GiveTheOutcomeOfOneThread)
{
    const std::string valid = std::string(TBDM_FIXTURES_DIR) + "/1098e-valid.txt";
    const std::string bad = std::string(TBDM_FIXTURES_DIR) + "/1098e-bad-amount.txt";
    const std::vector<std::vector<std::string_view>> commands = {{"verify", valid}, {"verify", bad},
        {"verify", "--all", bad}, {"verify", "--all", "--format", "json", bad}};
    // Each verify command is run once with --threads 1 as the reference, then with 2 and 4
    // threads, and the exit code and both streams must match byte for byte.
    for (const auto& command : commands) {
        SCOPED_TRACE(command.back());
        std::vector<std::string_view> oneThread = {"--threads", "1"};
        oneThread.insert(oneThread.end(), command.begin(), command.end());
        const CliResult expected = RunTool(oneThread);
        for (const std::string_view threads : {"2", "4"}) {
            std::vector<std::string_view> args = {"--threads", threads};
            args.insert(args.end(), command.begin(), command.end());
            const CliResult r = RunTool(args);
            EXPECT_EQ(r.exitCode, expected.exitCode);
            EXPECT_EQ(r.out, expected.out);
            EXPECT_EQ(r.err, expected.err);
        }
        // Without --threads, standard output also matches the one-thread run.
        EXPECT_EQ(RunTool(command).out, expected.out);
    }
}

#ifndef _WIN32 // a full device and a reader that goes away, as POSIX has them

// A full disk behind standard output is a failure with its reason, for every command.
TEST(CliOutput, AFailureToWriteStandardOutputIsReported)
{
    // /dev/full accepts the open but fails every write with ENOSPC, which gives the "No space left
    // on device" reason.
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::string extract = std::string(TBDM_FIXTURES_DIR) + "/1098e-valid.txt";
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"forms"}, {"fields", "W-2"}, {"template", "W-2", "all"}, {"verify", extract}, {"--help"}}) {
        SCOPED_TRACE(args[0]);
        FileDescriptorOutput buffer(full);
        std::ostream out(&buffer);
        std::ostringstream err;
        const int code = RunCli(args, out, err);
        // The outcome is taken from FinishStandardOutput and not from RunCli's code alone, since
        // buffered bytes may only reach the device when the output is flushed at the end.
        EXPECT_EQ(FinishStandardOutput(out, buffer, err, code), kExitFailure);
        EXPECT_EQ(err.str(), "Cannot write to standard output. No space left on device.\n");
    }
    close(full);
}

// As with Unix tools, a reader that has gone ("| head -1") ends the run without a message.
TEST(CliOutput, AClosedPipeEndsQuietlyAndAnOpenOneGetsEveryByte)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Closing the read end first makes every write to ends[1] fail as a broken pipe.
    close(ends[0]);
    // SIGPIPE is ignored so that the write returns an error instead of ending the test process;
    // the previous handler is put back once the block is done.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    {
        FileDescriptorOutput buffer(ends[1]);
        std::ostream out(&buffer);
        std::ostringstream err;
        const int code = RunCli(std::vector<std::string_view>{"fields", "W-2"}, out, err);
        EXPECT_EQ(FinishStandardOutput(out, buffer, err, code), kExitFailure);
        // The run still exits with kExitFailure, but standard error stays empty.
        EXPECT_EQ(err.str(), "");
    }
    signal(SIGPIPE, previous);
    close(ends[1]);

    // The second half writes to an ordinary file: every byte of W-2's full template must arrive
    // and match what RunTool captures for the same command.
    test::TempDir dir;
    const std::string file = dir.File("out.txt");
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    {
        FileDescriptorOutput buffer(fd);
        std::ostream out(&buffer);
        std::ostringstream err;
        const int code = RunCli(std::vector<std::string_view>{"template", "W-2", "all"}, out, err);
        EXPECT_EQ(FinishStandardOutput(out, buffer, err, code), kExitOk);
    }
    close(fd);
    EXPECT_EQ(test::ReadFileBytes(file), RunTool({"template", "W-2", "all"}).out);
}

#endif

// Throws the given exception at the first byte written.
class ThrowingBuffer final : public std::streambuf {
public:
    // The thrower is stored as given and runs on every overflow call.
    explicit ThrowingBuffer(std::function<void()> thrower)
        : m_thrower(std::move(thrower))
    {
    }

protected:
    // With no put area set, the stream calls overflow for the very first character, so the thrower
    // runs before any byte is stored. The eof return would mark the write as failed only if the
    // thrower returned.
    int_type overflow(int_type) override
    {
        m_thrower();
        return traits_type::eof();
    }

private:
    std::function<void()> m_thrower;
};

TEST(CliFailures, AnyExceptionBecomesAMessageAndExitCodeOne)
{
    // Three shapes of throw: bad_alloc gets a fixed text, any other std::exception its what() text
    // followed by a full stop, and a value that is not an exception a fallback text.
    const struct {
        const char* name;
        std::function<void()> thrower;
        std::string message;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory.\n"},
        {"any other exception", [] { throw std::runtime_error("basic_filebuf::underflow error"); },
            "basic_filebuf::underflow error.\n"},
        {"not even an exception", [] { throw 42; }, "Unexpected error.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThrowingBuffer buffer(c.thrower);
        std::ostream out(&buffer);
        // With badbit in exceptions(), the ostream rethrows what overflow threw instead of only
        // setting badbit, so the throw reaches RunCli's own handling.
        out.exceptions(std::ios::badbit);
        std::ostringstream err;
        // Listing forms writes to out at once, so every case throws while the command runs.
        EXPECT_EQ(RunCli(std::vector<std::string_view>{"forms"}, out, err), kExitFailure);
        EXPECT_EQ(err.str(), c.message);
    }
}

} // namespace
} // namespace tbdm::cli
