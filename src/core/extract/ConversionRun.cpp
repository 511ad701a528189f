#include "core/extract/ConversionRun.h"

#include "core/extract/ExtractFile.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/LineReader.h"
#include "core/extract/ParallelRecords.h"
#include "core/extract/ProblemCollector.h"
#include "core/extract/RecordAssembler.h"
#include "core/extract/SegmentChecks.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/UserError.h"
#include "core/schema/FieldSchema.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

namespace tbdm {
namespace {

// Lines between two progress reports: often enough for a responsive Cancel, rarely enough to cost nothing.
constexpr std::uint64_t kLinesPerProgressReport = 8192;

// Keeps the hourglass on only while records are converted, and off again on every way out.
class BusyGuard {
public:
    explicit BusyGuard(ConversionObserver& observer)
        : m_observer(observer)
    {
        m_observer.BusyChanged(true);
    }
    ~BusyGuard()
    {
        m_observer.BusyChanged(false);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    ConversionObserver& m_observer;
};

// A small file needs no more buffer than it holds; a file that grows meanwhile is only read
// in more pieces.
std::size_t ReadBufferSize(const ConversionSettings& settings, std::uint64_t fileSize)
{
    constexpr std::uint64_t kSmallest = 4096;
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(settings.readBufferSize, std::max(fileSize + 1, kSmallest)));
}

// What becomes of the data lines: converted (the first rejected value throws), checked with
// every rejected value collected, or only skipped to find the end marker.
enum class DataLines { Convert, Collect, Skip };

bool IsMarker(std::string_view line, std::string_view marker)
{
    return EqualsIgnoreAsciiCase(line, marker);
}

// One pass over the file: the frame checks must fail before any value is judged, so a value
// error met while streaming is held back until the frame is known to be sound.
class ExtractPass {
public:
    ExtractPass(const std::string& path, OutputSink& sink, ConversionObserver& observer,
        const ConversionSettings& settings)
        : m_path(path)
        , m_file(std::in_place, path)
        , m_size(m_file->Size())
        , m_reader(m_file->Handle(), ReadBufferSize(settings, m_size))
        , m_sink(sink)
        , m_observer(observer)
        , m_settings(settings)
    {
    }

    ExtractPass(const OpenExtract& extract, OutputSink& sink, ConversionObserver& observer,
        const ConversionSettings& settings)
        : m_path(extract.path)
        , m_size(extract.size)
        , m_reader(extract.file, ReadBufferSize(settings, m_size))
        , m_sink(sink)
        , m_observer(observer)
        , m_settings(settings)
    {
    }

    // From now on the pass collects every finding, keeping the first of them as the request
    // says, instead of stopping at the first rejected value.
    void CollectProblems(const FullCheckRequest& request)
    {
        m_request = request;
    }

    // The form name once the FORM line has passed, also after a later failure.
    const std::string& FormName() const
    {
        return m_formName;
    }

    // What the collecting run found; call after Run.
    void MoveProblemsInto(ProblemReport& report)
    {
        if (m_problems)
            m_problems->MoveInto(report);
    }

    ConversionResult Run()
    {
        // A failure to read on the way is still a failure to open the file.
        try {
            return Convert();
        } catch (const std::system_error& error) {
            throw UserError(CannotOpenFileMessage(m_path, SystemErrorText(error.code().value())));
        }
    }

private:
    ConversionResult Convert()
    {
        const FormSegment form = CheckFormSegment(NextLineView(), m_path);
        m_formName = form.formName;
        m_observer.FormMadeCurrent(form.formName);
        const std::vector<Field> fields = LoadFields(static_cast<std::uint8_t>(form.formNumber));
        const std::string keyBits = CheckKeySegment(NextLineView(), form.formName, fields.size(), m_path);
        m_observer.FieldsTicked(keyBits);

        DataFrame frame;
        const std::vector<std::size_t> selected = SelectedFields(keyBits);
        {
            BusyGuard busy(m_observer);
            if (m_request)
                m_problems.emplace(fields, selected, *m_request, form.formName);
            const ValueRuleContext context{m_path, m_settings.regional, m_settings.clock};
            // A full check looks at whole records, which only ParallelRecords keeps at hand,
            // also on one thread.
            if ((m_settings.threads > 1 || m_problems) && !selected.empty()) {
                ParallelRecords records({m_reader, fields, selected, m_sink, context, m_settings.threads,
                    m_settings.chunkBytes, m_problems ? &*m_problems : nullptr});
                ScanDataBlock(frame, records);
                ReportProgress(records);
            } else {
                RecordAssembler records(fields, selected, m_sink, context);
                ScanDataBlock(frame, records);
                ReportProgress(records);
            }
        }
        // What was read must be one version of the file; a writer meanwhile voids every verdict.
        if (m_file)
            m_file->CheckUnchanged();
        const std::uint64_t recordCount = CheckDataFrame(frame, selected.size(), m_path);
        if (m_valueError)
            throw std::move(*m_valueError);
        return {form.formName, recordCount};
    }

    // The index of the line it gives; reading errors pass as std::system_error.
    bool NextLine(std::string_view& line, std::uint64_t& index)
    {
        if (!m_reader.Next(line))
            return false;
        index = m_lineCount++;
        return true;
    }

    // Valid until the next line is read.
    std::optional<std::string_view> NextLineView()
    {
        std::string_view line;
        std::uint64_t index = 0;
        if (!NextLine(line, index))
            return std::nullopt;
        return line;
    }

    template <class Records> void ReportProgressNow(std::uint64_t index, const Records& records)
    {
        if ((index & (kLinesPerProgressReport - 1)) == 0)
            ReportProgress(records);
    }

    // Finds the markers and feeds the lines between them to the records: a RecordAssembler,
    // or ParallelRecords, which hands on the same results from worker threads.
    template <class Records> void ScanDataBlock(DataFrame& frame, Records& records)
    {
        std::string_view line;
        std::uint64_t index = 0;
        while (!frame.beginLine) {
            if (!NextLine(line, index))
                return;
            ReportProgressNow(index, records);
            if (IsMarker(line, kBeginDataMarker))
                frame.beginLine = index;
            else if (!frame.endLine && IsMarker(line, kEndDataMarker))
                frame.endLine = index;
        }
        if (frame.endLine)
            return;
        // Only ParallelRecords collects: a full check looks at whole records.
        if constexpr (std::is_same_v<Records, ParallelRecords>) {
            if (records.FieldsPerRecord() > 0 && m_problems) {
                ReadDataLines<DataLines::Collect>(frame, records);
                records.Finish();
                return;
            }
        }
        if (records.FieldsPerRecord() > 0) {
            try {
                ReadDataLines<DataLines::Convert>(frame, records);
                records.Finish();
                return;
            } catch (UserError& error) {
                // Held back: a fault in the frame, found further on, must be reported first.
                m_valueError = std::move(error);
            }
        }
        // Only the data lines up to the first end marker count.
        if (!frame.endLine)
            ReadDataLines<DataLines::Skip>(frame, records);
    }

    // Reads up to the first {END DATA}, since nothing after it counts, and hands the data
    // lines to the records as what says; one loop for each, so that none tests what per line.
    template <DataLines what, class Records> void ReadDataLines(DataFrame& frame, Records& records)
    {
        std::string_view line;
        std::uint64_t index = 0;
        while (NextLine(line, index)) {
            ReportProgressNow(index, records);
            if (IsMarker(line, kEndDataMarker)) {
                frame.endLine = index;
                return;
            }
            if constexpr (what == DataLines::Convert)
                records.Add(line);
            else if constexpr (what == DataLines::Collect)
                records.AddCollecting(line, index + 1);
        }
    }

    template <class Records> void ReportProgress(const Records& records)
    {
        const ConversionProgress progress{m_reader.BytesConsumed(), m_size, records.RecordCount()};
        if (!m_observer.ContinueRun(progress))
            throw RunCancelled();
    }

    const std::string& m_path;
    std::optional<ExtractFile> m_file;
    std::uint64_t m_size;
    LineReader m_reader;
    OutputSink& m_sink;
    ConversionObserver& m_observer;
    const ConversionSettings& m_settings;
    std::uint64_t m_lineCount = 0;
    std::optional<UserError> m_valueError;
    std::optional<FullCheckRequest> m_request;
    std::optional<ProblemCollector> m_problems;
    std::string m_formName;
};

// The one problem of a report whose extract could not be read as a whole; counted always,
// listed only where the limit lets any problem be listed.
void SetStructuralProblem(ProblemReport& report, const UserError& error, ProblemKind kind, std::size_t limit)
{
    Problem problem;
    problem.kind = kind;
    if (kind == ProblemKind::FormNotFound)
        problem.line = 1;
    else if (kind == ProblemKind::KeyNotFound || kind == ProblemKind::KeyChecksum)
        problem.line = 2;
    problem.message = StructuralMessageLine(error.Message());
    report.records = 0;
    report.recordsWithProblems = 0;
    report.problemCount = 1;
    report.byKind = {};
    report.byKind[static_cast<std::size_t>(kind)] = 1;
    report.bySeverity = {};
    report.bySeverity[static_cast<std::size_t>(Severity::Error)] = 1;
    report.ignored = 0;
    report.byField.clear();
    report.problems.clear();
    if (limit > 0)
        report.problems.push_back(std::move(problem));
}

// A full check of an extract named by path or already open.
template <class Source>
ProblemReport CheckWhole(const Source& source, const std::string& path, ConversionObserver& observer,
    const ConversionSettings& settings, const FullCheckRequest& request)
{
    ProblemReport report;
    report.extractPath = path;
    DiscardOutput output;
    std::optional<ExtractPass> pass;
    try {
        pass.emplace(source, output, observer, settings);
        pass->CollectProblems(request);
        const ConversionResult result = pass->Run();
        report.formName = result.formName;
        report.records = result.recordCount;
        pass->MoveProblemsInto(report);
    } catch (const ClassifiedError& error) {
        report.formName = pass ? pass->FormName() : std::string();
        SetStructuralProblem(report, error, error.Kind(), request.problemLimit);
    } catch (const UserError& error) {
        // Only opening or reading the file fails without a kind of its own.
        SetStructuralProblem(report, error, ProblemKind::CannotOpen, request.problemLimit);
    }
    return report;
}

} // namespace

std::size_t DefaultThreadCount()
{
    return std::max(std::thread::hardware_concurrency(), 1u);
}

ProblemReport CheckWholeExtract(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, std::size_t problemLimit)
{
    return CheckWhole(extractPath, extractPath, observer, settings, FullCheckRequest{problemLimit, {}});
}

ProblemReport CheckWholeExtract(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, const FullCheckRequest& request)
{
    return CheckWhole(extractPath, extractPath, observer, settings, request);
}

ProblemReport CheckWholeOpenExtract(const OpenExtract& extract, ConversionObserver& observer,
    const ConversionSettings& settings, std::size_t problemLimit)
{
    return CheckWhole(extract, extract.path, observer, settings, FullCheckRequest{problemLimit, {}});
}

ConversionResult ConvertExtract(const std::string& extractPath, OutputSink& sink,
    ConversionObserver& observer, const ConversionSettings& settings)
{
    ExtractPass pass(extractPath, sink, observer, settings);
    return pass.Run();
}

ConversionResult ConvertOpenExtract(const OpenExtract& extract, OutputSink& sink,
    ConversionObserver& observer, const ConversionSettings& settings)
{
    ExtractPass pass(extract, sink, observer, settings);
    return pass.Run();
}

} // namespace tbdm
