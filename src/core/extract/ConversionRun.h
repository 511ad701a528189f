#pragma once

#include "core/extract/OutputSink.h"
#include "core/extract/ProblemCollector.h"
#include "core/extract/ProblemReport.h"
#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace tbdm {

struct ConversionProgress {
    std::uint64_t bytesRead = 0;
    std::uint64_t bytesTotal = 0;
    std::uint64_t recordsDone = 0;
};

// How a run tells its front end what changed, so the window can show the form, rows and
// ticks a run reached even when it fails later. Every call has a do-nothing default.
class ConversionObserver {
public:
    virtual ~ConversionObserver() = default;
    // The FORM line passed: the form becomes the current one, its fields listed, none ticked.
    virtual void FormMadeCurrent(std::string_view /*formName*/) { }
    // The KEY line passed: the fields whose position in keyBits holds "1" are ticked.
    virtual void FieldsTicked(std::string_view /*keyBits*/) { }
    // Records are being converted (hourglass); false again before any error is shown.
    virtual void BusyChanged(bool /*busy*/) { }
    // Now and then during a run: how far it got. Returning false cancels the run, which then
    // ends with RunCancelled and writes nothing.
    virtual bool ContinueRun(const ConversionProgress& /*progress*/)
    {
        return true;
    }
};

// Thrown when the front end cancels a run: an end without any message.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override
    {
        return "cancelled";
    }
};

// Large enough that reading costs one call per megabyte, small enough to stay in cache.
inline constexpr std::size_t kDefaultReadBufferSize = std::size_t{1} << 20;

// Large enough that handing a chunk of records to a worker costs nothing beside the work,
// small enough that a few per thread keep memory flat and progress moving.
inline constexpr std::size_t kDefaultChunkBytes = std::size_t{1} << 16;

// The cores of the computer, at least 1.
std::size_t DefaultThreadCount();

struct ConversionSettings {
    RegionalSettings regional;
    const Clock& clock;
    // The extract streams through a buffer of at most this size (less for a smaller file);
    // memory does not grow with the file.
    std::size_t readBufferSize = kDefaultReadBufferSize;
    // Threads that check and convert the records, the calling one (which also reads) included;
    // 1 does everything on the calling thread. Any number gives the same output, messages and
    // problems.
    std::size_t threads = DefaultThreadCount();
    // With more than one thread: the bytes of whole records a worker takes at once.
    std::size_t chunkBytes = kDefaultChunkBytes;
};

struct ConversionResult {
    std::string formName;
    std::uint64_t recordCount = 0;
};

// Loads the extract at extractPath, checks its FORM and KEY lines and data frame, and
// converts every record into output lines for sink, in that order; the first failure throws
// UserError with the complete message. extractPath should already be absolute.
ConversionResult ConvertExtract(const std::string& extractPath, OutputSink& sink,
    ConversionObserver& observer, const ConversionSettings& settings);

// An extract already open, such as bytes in memory; path only names it in messages.
struct OpenExtract {
    std::FILE* file = nullptr;
    std::uint64_t size = 0;
    std::string path;
};

// The same run on an open extract, read through the same code; no file is opened, and no
// check is made for a change by another program.
ConversionResult ConvertOpenExtract(const OpenExtract& extract, OutputSink& sink,
    ConversionObserver& observer, const ConversionSettings& settings);

// Checks the whole extract at extractPath and lists what is wrong instead of stopping at the
// first bad value: the structure first, and when it is sound every value of every record,
// with the warnings and notices about values the rules accept.
// Keeps the first problemLimit problems and counts them all; writes nothing. Only a cancel
// (RunCancelled) throws; a file that cannot be read is the report's one problem.
ProblemReport CheckWholeExtract(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, std::size_t problemLimit);

// The same check with codes to ignore.
ProblemReport CheckWholeExtract(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, const FullCheckRequest& request);

// The same check of an open extract, as ConvertOpenExtract reads it.
ProblemReport CheckWholeOpenExtract(const OpenExtract& extract, ConversionObserver& observer,
    const ConversionSettings& settings, std::size_t problemLimit);

} // namespace tbdm
