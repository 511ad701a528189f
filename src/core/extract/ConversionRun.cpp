#include "extract/ConversionRun.h"

#include "app/UserError.h"
#include "extract/ExtractFile.h"
#include "extract/ExtractMessages.h"
#include "extract/LineReader.h"
#include "extract/RecordAssembler.h"
#include "extract/SegmentChecks.h"
#include "io/SafeFileWriter.h"
#include "schema/FieldSchema.h"
#include "text/TextHelpers.h"

#include <optional>
#include <system_error>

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
        , m_file(path)
        , m_reader(m_file.Handle(), settings.readBufferSize)
        , m_sink(sink)
        , m_observer(observer)
        , m_settings(settings)
    {
    }

    ConversionResult Run()
    {
        const FormSegment form = CheckFormSegment(NextLineCopy(), m_path);
        m_observer.FormMadeCurrent(form.formName);
        const std::vector<Field> fields = LoadFields(static_cast<std::uint8_t>(form.formNumber));
        const std::string keyBits = CheckKeySegment(NextLineCopy(), form.formName, fields.size(), m_path);
        m_observer.FieldsTicked(keyBits);

        DataFrame frame;
        const std::vector<std::size_t> selected = SelectedFields(keyBits);
        {
            BusyGuard busy(m_observer);
            RecordAssembler records(
                fields, selected, m_sink, ValueRuleContext{m_path, m_settings.regional, m_settings.clock});
            ScanDataBlock(frame, records);
            ReportProgress(records);
            records.Finish();
        }
        const std::uint64_t recordCount = CheckDataFrame(frame, selected.size(), m_path);
        if (m_valueError)
            throw UserError(*m_valueError);
        return {form.formName, recordCount};
    }

private:
    bool NextLine(std::string_view& line)
    {
        try {
            if (!m_reader.Next(line))
                return false;
        } catch (const std::system_error& error) {
            throw UserError(CannotOpenFileMessage(m_path, SystemErrorText(error.code().value())));
        }
        ++m_lineIndex;
        return true;
    }

    std::optional<std::string> NextLineCopy()
    {
        std::string_view line;
        if (!NextLine(line))
            return std::nullopt;
        return std::string(line);
    }

    // Finds the markers and feeds the lines between them to the records; stops reading at
    // the first {END DATA} after {BEGIN DATA}, since nothing after it counts.
    void ScanDataBlock(DataFrame& frame, RecordAssembler& records)
    {
        const bool convert = records.FieldsPerRecord() > 0;
        std::string_view line;
        while (NextLine(line)) {
            const std::uint64_t index = m_lineIndex - 1;
            if (index % kLinesPerProgressReport == 0)
                ReportProgress(records);
            if (!frame.beginLine) {
                if (IsMarker(line, kBeginDataMarker)) {
                    frame.beginLine = index;
                    if (frame.endLine)
                        return;
                } else if (!frame.endLine && IsMarker(line, kEndDataMarker)) {
                    frame.endLine = index;
                }
                continue;
            }
            if (IsMarker(line, kEndDataMarker)) {
                frame.endLine = index;
                return;
            }
            if (convert && !m_valueError) {
                try {
                    records.Add(line);
                } catch (const UserError& error) {
                    m_valueError = error.what();
                }
            }
        }
    }

    void ReportProgress(const RecordAssembler& records)
    {
        const ConversionProgress progress{m_reader.BytesConsumed(), m_file.Size(), records.RecordCount()};
        if (!m_observer.ContinueRun(progress))
            throw RunCancelled();
    }

    const std::string& m_path;
    ExtractFile m_file;
    LineReader m_reader;
    OutputSink& m_sink;
    ConversionObserver& m_observer;
    const ConversionSettings& m_settings;
    std::uint64_t m_lineIndex = 0;
    std::optional<std::string> m_valueError;
};

} // namespace

ConversionResult ConvertExtract(const std::string& extractPath, OutputSink& sink,
    ConversionObserver& observer, const ConversionSettings& settings)
{
    ExtractPass pass(extractPath, sink, observer, settings);
    return pass.Run();
}

} // namespace tbdm
