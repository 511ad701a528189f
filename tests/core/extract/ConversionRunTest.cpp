/*
 * Checks ConvertExtract and ConvertOpenExtract end to end. It covers the order in which an
 * extract's FORM line, KEY segment, data markers and field count are checked, with the exact
 * message for each failure; what the observer is told; how records become output rows; progress
 * and cancelling; and the refusal of files that cannot be opened, are not regular files or change
 * while being read. ConvertFile converts into memory with a fixed 2016 clock and gathers the error
 * text, output bytes, record count and observer events into one RunOutcome. On POSIX, an observer
 * that rewrites the file mid-run, together with a clock wait, shows how a change is caught.
 */
#include "core/extract/ConversionRun.h"
#include "core/io/SystemErrors.h"
#include "core/messages/UserError.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>

#ifdef _WIN32
#include "support/HeldOpenFile.h"
#else
#include <sys/stat.h>
#endif

namespace tbdm {
namespace {

// Records what the run told its front end.
class RecordingObserver final : public ConversionObserver {
public:
    void FormMadeCurrent(std::string_view formName) override
    {
        events += "form " + std::string(formName) + ";";
    }
    void FieldsTicked(std::string_view keyBits) override
    {
        events += "ticks " + std::string(keyBits) + ";";
    }
    void BusyChanged(bool busy) override
    {
        events += busy ? "busy;" : "idle;";
    }
    // Each call appends a tag ending in ";", so one string shows both which calls came and in what
    // order.
    std::string events;
};

// One run's result in comparable parts; output and events are filled in even when the run throws.
struct RunOutcome {
    std::string error; // empty on success
    std::string output;
    std::uint64_t records = 0;
    std::string events;
};

// 1098-E ticking "Name line 1" (0), "Taxpayer id" (11) and the student loan interest (14).
const std::string kKey1098E = "KEY 019" + std::string("1") + std::string(10, '0') + "1001" + "0000";

class ConversionRunTest : public ::testing::Test {
protected:
    RunOutcome Convert(const std::string& bytes)
    {
        test::WriteFileBytes(m_path, bytes);
        return ConvertFile(m_path);
    }

    RunOutcome ConvertFile(const std::string& path)
    {
        MemoryOutput output;
        RecordingObserver observer;
        FixedClock clock(2016);
        RunOutcome outcome;
        // Only UserError is caught, so any other exception fails the test instead of becoming an
        // outcome.
        try {
            const ConversionResult result
                = ConvertExtract(path, output, observer, {RegionalSettings{}, clock});
            outcome.records = result.recordCount;
        } catch (const UserError& error) {
            outcome.error = error.what();
        }
        outcome.output = output.Bytes();
        outcome.events = observer.events;
        return outcome;
    }

    // Structural failures end with this trailer; a rejected value puts the extract name first
    // instead, as ARejectedValueNamesRecordFieldAndRawLine shows.
    std::string Trailer() const
    {
        return "\r\n\r\nEXTRACT = " + m_path;
    }

    test::TempDir m_dir;
    std::string m_path = m_dir.File("extract.txt");
};

TEST_F(ConversionRunTest, EveryStructuralFailureHasItsMessageInCheckOrder)
{
    const std::string form = "FORM 1098-E\r\n";
    const std::string key = kKey1098E + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The three characters after "KEY " count the tick characters that follow: kKey1098E says 019
    // and has 19. A count that is no number or disagrees with the ticks gives the plain checksum
    // error. A count of 000, or one that fits its ticks but not the form, as 020 does here, gives
    // the form's own error. "x13" passes as hexadecimal 0x13 = 19.
    const Case cases[] = {
        {"empty file", "", "FORM segment not found."},
        {"byte-order mark",
            "\xef\xbb\xbf"
            "FORM W-2\r\n",
            "FORM segment not found."},
        {"blank before FORM", " FORM W-2", "FORM segment not found."},
        {"tab after FORM", "FORM\tW-2", "FORM segment not found."},
        {"two blanks after FORM", "FORM  W-2\r\n", "FORM  W-2 not found."},
        {"FORM and one blank", "FORM \r\n", "FORM  not found."},
        {"Clients", "FORM Clients\r\n", "FORM CLIENTS not found."},
        {"unknown form wins over a bad key", "FORM W-9\r\nxx", "FORM W-9 not found."},
        {"a name longer than any form's, in full and upper case", "form " + std::string(70, 'w') + "-2\t\r\n",
            "FORM " + std::string(70, 'W') + "-2 not found."},
        {"a long name that begins like a form's", "FORM w-2" + std::string(100, 'c') + "\r\n",
            "FORM W-2" + std::string(100, 'C') + " not found."},
        {"lower-case key with a hexadecimal count passes", form + "key x13" + std::string(19, '1'),
            "{BEGIN DATA} not found."},
        {"only a FORM line", form, "KEY segment not found."},
        {"KEY without blank", form + "KEY019", "KEY segment not found."},
        {"short key", form + "KEY 12\r\n", "Bad KEY segment."},
        {"count is not a number", form + "KEY 0x91" + std::string(19, '1'), "KEY segment checksum error."},
        {"count 003 with four digits", form + "KEY 0031111", "KEY segment checksum error."},
        {"count with an inner blank", form + "KEY 1 9" + std::string(19, '0'), "KEY segment checksum error."},
        {"KEY 000", form + "KEY 000", "1098-E (2016) checksum error in KEY segment."},
        {"count fits but not the form", form + "KEY 020" + std::string(20, '1'),
            "1098-E (2016) checksum error in KEY segment."},
        {"no begin marker", form + key + "x\r\n{END DATA}\r\n", "{BEGIN DATA} not found."},
        {"end before begin but no begin", form + key + "{END DATA}\r\n", "{BEGIN DATA} not found."},
        {"no end marker", form + key + "{BEGIN DATA}\r\na\r\nb\r\nc\r\n", "{END DATA} not found."},
        {"end precedes begin", form + key + "{END DATA}\r\n{BEGIN DATA}\r\n{END DATA}\r\n",
            "{END DATA} precedes {BEGIN DATA}."},
        {"marker with a blank is no marker", form + key + "{BEGIN DATA} \r\n{END DATA}\r\n",
            "{BEGIN DATA} not found."},
        {"nothing selected", form + "KEY 019" + std::string(19, '0') + "\r\n{BEGIN DATA}\r\n{END DATA}",
            "No fields selected?"},
        {"three fields, seven lines",
            form + key + "{BEGIN DATA}\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n{END DATA}",
            "Field allocation error.\r\n\r\nTotal fields required per record = 3\r\n\r\nis not an integral "
            "factor "
            "of\r\n\r\nTotal fields recorded in this extract = 7"},
        {"allocation wins over a bad value",
            form + key + "{BEGIN DATA}\r\nA\r\nnot a tin\r\n1\r\nB\r\n{END DATA}",
            "Field allocation error.\r\n\r\nTotal fields required per record = 3\r\n\r\nis not an integral "
            "factor "
            "of\r\n\r\nTotal fields recorded in this extract = 4"},
    };
    // The order shows in the pairs: an unknown form is reported before a bad key, and a data line
    // count that is not a multiple of the ticked fields (7 lines for 3 fields) is reported before
    // any value is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOutcome outcome = Convert(c.bytes);
        EXPECT_EQ(outcome.error, c.message + Trailer());
    }
}

TEST_F(ConversionRunTest, TheWindowLearnsTheFormAndTicksTheRunReached)
{
    // The form is announced, in upper case, as soon as its line is read, before the key fails.
    // Ticks follow only a valid key, with blanks and a tab after it accepted, and busy and idle
    // still bracket the run when it then fails for want of markers.
    EXPECT_EQ(Convert("form w-2c\r\nKEY 1").events, "form W-2C;");
    EXPECT_EQ(Convert("FORM 1098-E\r\n" + kKey1098E + "  \t\r\n").events,
        "form 1098-E;ticks " + kKey1098E.substr(7) + ";busy;idle;");
    // An x among the ticks is reported in upper case; 86 characters follow the count 086.
    EXPECT_EQ(
        Convert("FORM 1094\r\nKEY 086x" + std::string(85, '1') + "\r\n{BEGIN DATA}\r\n{END DATA}").events,
        "form 1094;ticks X" + std::string(85, '1') + ";busy;idle;");
}

TEST_F(ConversionRunTest, RecordsHoldEveryFieldWithDefaultsAndQuotedValues)
{
    // A lower-case form name and markers, bare LF line ends and lines outside the markers are all
    // accepted; six data lines give two records of three fields.
    const RunOutcome outcome = Convert("FORM 1098-e\nKEY 019" + kKey1098E.substr(7)
        + "\nignored line\n{begin data}\n"
          "  Smith, Anna  \n12-3456789\n$1,234.50\n"
          "\"Q\" Co\n\n\n"
          "{End Data}\nafter the block\n");
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.records, 2u);
    // The name is trimmed and quoted for its comma, the dashed TIN is written as EIN with its
    // digits, and the amount loses its sign and grouping. The second record doubles its quotes and
    // fills the blank TIN with N/A and the blank amount with 0.
    EXPECT_EQ(outcome.output,
        "\"Smith, Anna\",,,,,,,,,,EIN,123456789,,,1234.50,,,,\r\n"
        "\"\"\"Q\"\" Co\",,,,,,,,,,N/A,,,,0,,,,\r\n");
}

TEST_F(ConversionRunTest, ZeroRecordsGiveNoOutput)
{
    const RunOutcome outcome = Convert("FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\n{END DATA}\r\n");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.records, 0u);
    EXPECT_EQ(outcome.output, "");
}

TEST_F(ConversionRunTest, ARejectedValueNamesRecordFieldAndRawLine)
{
    const RunOutcome outcome = Convert("FORM 1098-E\r\n" + kKey1098E
        + "\r\n{BEGIN DATA}\r\nA\r\n123456789\r\n1\r\nB\r\n987654321\r\n 12x \r\n"
          "{END DATA}\r\n");
    // Field # 3 is the third data line of record 2; the raw value keeps its blanks, and no record
    // is counted when a value is rejected.
    EXPECT_EQ(outcome.error,
        "EXTRACT = " + m_path
            + "\r\n\r\nRecord # 2, Field # 3\r\nDestination field \"Box 1 - Student loan "
              "interest received\" maps to an invalid currency value \" 12x \"");
    EXPECT_EQ(outcome.records, 0u);
}

class CancellingObserver final : public ConversionObserver {
public:
    bool ContinueRun(const ConversionProgress& progress) override
    {
        last = progress;
        // Asks to stop once 5000 records are done, so the run must throw RunCancelled well before
        // all 20000.
        return progress.recordsDone < 5000;
    }
    ConversionProgress last;
};

TEST_F(ConversionRunTest, TheFrontEndSeesProgressAndMayCancel)
{
    std::string bytes = "FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\n";
    for (int r = 0; r < 20000; ++r)
        bytes += "Name\r\n123456789\r\n1.00\r\n";
    test::WriteFileBytes(m_path, bytes + "{END DATA}\r\n");
    FixedClock clock(2016);
    MemoryOutput output;
    CancellingObserver observer;
    EXPECT_THROW(ConvertExtract(m_path, output, observer, {RegionalSettings{}, clock}), RunCancelled);
    EXPECT_GE(observer.last.recordsDone, 5000u);
    EXPECT_LT(observer.last.recordsDone, 20000u);
    // bytesTotal is the whole file's size: bytes plus the 12 bytes of the {END DATA} line with its
    // CR LF, written after it.
    EXPECT_EQ(observer.last.bytesTotal, bytes.size() + 12);
    EXPECT_GT(observer.last.bytesRead, 0u);
}

TEST_F(ConversionRunTest, FilesThatCannotBeOpenedGiveTheOpenError)
{
    const RunOutcome missing = ConvertFile(m_dir.File("nope.txt"));
    EXPECT_EQ(missing.error,
        "Cannot open file \"" + m_dir.File("nope.txt") + "\". " + FileFailureText(FileFailure::NoSuchFile));
    // The observer hears nothing when the open fails.
    EXPECT_EQ(missing.events, "");
    const RunOutcome folder = ConvertFile(m_dir.Path().string());
    EXPECT_EQ(folder.error,
        "Cannot open file \"" + m_dir.Path().string() + "\". "
            + FileFailureText(FileFailure::TargetIsAFolder));
#ifdef _WIN32
    // Another program still writing the extract: Windows refuses to share it.
    test::WriteFileBytes(m_path, "FORM W-2\r\n");
    const test::HeldOpenFile held(m_path);
    EXPECT_EQ(ConvertFile(m_path).error,
        "Cannot open file \"" + m_path + "\". " + FileFailureText(FileFailure::HeldOpen));
#endif
}

#ifdef _WIN32

// Judged on the opened file: a device is no extract.
TEST_F(ConversionRunTest, AnExtractThatIsNoRegularFileFailsAtOnce)
{
    const RunOutcome outcome = ConvertFile("NUL");
    EXPECT_EQ(outcome.error, "Cannot open file \"NUL\". Not a regular file");
    EXPECT_EQ(outcome.events, "");
}

#else

// Elsewhere a writer cannot be kept out while the extract is read (Windows refuses to share
// it, tested above), so a change is found afterwards; bytes in memory read as a file does.

// Judged on the opened file, which is opened without waiting: a FIFO with no writer, also
// behind a symbolic link, fails at once instead of holding the run for ever.
TEST_F(ConversionRunTest, AnExtractThatIsNoRegularFileFailsAtOnce)
{
    // The link is relative and points at "fifo" in the same folder; /dev/null adds a character
    // device to the pipe cases.
    ASSERT_EQ(mkfifo(m_dir.File("fifo").c_str(), 0666), 0);
    std::filesystem::create_symlink("fifo", m_dir.Path() / "link");
    for (const std::string& path : {m_dir.File("fifo"), m_dir.File("link"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const RunOutcome outcome = ConvertFile(path);
        EXPECT_EQ(outcome.error, "Cannot open file \"" + path + "\". Not a regular file");
        EXPECT_EQ(outcome.events, "");
    }
}

// Rewrites the extract the moment the pass has read it all, before the run's last check.
class ChangingObserver final : public ConversionObserver {
public:
    explicit ChangingObserver(std::function<void()> change)
        : m_change(std::move(change))
    {
    }
    bool ContinueRun(const ConversionProgress&) override
    {
        // std::exchange empties m_change before calling it, so the change happens on the first
        // progress call only and later calls just continue.
        if (m_change)
            std::exchange(m_change, nullptr)();
        return true;
    }

private:
    std::function<void()> m_change;
};

// The system's coarse clock, which stamps a file's change time, has moved past that of path,
// so that a rewrite of the same size still shows.
void WaitForTheChangeClockToMove(const std::string& path)
{
    // Busy-waits until the coarse clock passes the file's change time. A same-size rewrite within
    // the same tick would leave both size and change time as they were, and the run could not see
    // it.
    struct stat info { };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    timespec now{};
    do
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
    while (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec <= info.st_ctim.tv_nsec);
}

TEST_F(ConversionRunTest, AnExtractChangedWhileReadFailsAndNothingIsWritten)
{
    const std::string extract
        = "FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\nName\r\n123456789\r\n1.00\r\n{END DATA}\r\n";
    const std::string other
        = "FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\nEman\r\n987654321\r\n2.00\r\n{END DATA}\r\n";
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"appended", [&](const std::string& path) { test::WriteFileBytes(path, extract + "more\r\n"); }},
        {"rewritten in place, same size",
            [&](const std::string& path) {
                WaitForTheChangeClockToMove(path);
                // "r+b" overwrites from the start without truncating; other has the same length as
                // extract, so only the bytes and the change time differ.
                std::FILE* file = std::fopen(path.c_str(), "r+b");
                std::fwrite(other.data(), 1, other.size(), file);
                std::fclose(file);
            }},
        {"replaced by a rename",
            [&](const std::string& path) {
                // The replacement holds the very same bytes, so only the file behind the name
                // differs.
                test::WriteFileBytes(path + ".new", extract);
                std::filesystem::rename(path + ".new", path);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(m_path, extract);
        const std::string outputPath = m_dir.File("2016DM_extract.txt");
        FileOutput output(outputPath);
        ChangingObserver observer([&] { c.change(m_path); });
        FixedClock clock(2016);
        std::string error;
        try {
            ConvertExtract(m_path, output, observer, {RegionalSettings{}, clock});
            // Commit is reached only when the run returns, which is why the output file must not
            // exist after a throw.
            output.Commit();
        } catch (const UserError& e) {
            error = e.what();
        }
        EXPECT_EQ(
            error, "Cannot open file \"" + m_path + "\". Another program changed the file while it was read");
        EXPECT_FALSE(std::filesystem::exists(outputPath));
    }
    // Only the extract itself remains: neither uncommitted output nor a ".new" file is left in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()), {}), 1);
}

// Bytes in memory go through the same reading: the same output, or the same message.
TEST_F(ConversionRunTest, AnOpenExtractConvertsAsItsFileWould)
{
    const std::string form = "FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\n";
    // The second extract fails on its TIN "x", so errors are compared as well as output.
    for (std::string bytes :
        {form + "Name\r\n123456789\r\n1.00\r\n{END DATA}", form + "Name\r\nx\r\n1\r\n{END DATA}"}) {
        const RunOutcome fromFile = Convert(bytes);
        // fmemopen reads the string's bytes in place; the size and m_path are passed with it, so
        // messages name the same extract as the file run does.
        std::FILE* memory = fmemopen(bytes.data(), bytes.size(), "rb");
        MemoryOutput output;
        ConversionObserver quiet;
        FixedClock clock(2016);
        std::string error;
        try {
            ConvertOpenExtract({memory, bytes.size(), m_path}, output, quiet, {RegionalSettings{}, clock});
        } catch (const UserError& e) {
            error = e.what();
        }
        std::fclose(memory);
        EXPECT_EQ(error, fromFile.error);
        EXPECT_EQ(output.Bytes(), fromFile.output);
    }
}

TEST_F(ConversionRunTest, AnExtractLeftAloneIsNotTakenForAChangedOne)
{
    test::WriteFileBytes(m_path,
        "FORM 1098-E\r\n" + kKey1098E + "\r\n{BEGIN DATA}\r\nName\r\n123456789\r\n1.00\r\n{END DATA}\r\n");
    // The wait puts the clock past the file's change time, so an unchanged file read afterwards
    // must not be taken for a changed one.
    WaitForTheChangeClockToMove(m_path);
    const RunOutcome outcome = ConvertFile(m_path);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.records, 1u);
}

#endif

} // namespace
} // namespace tbdm
