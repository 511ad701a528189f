#include "core/extract/ParallelRecords.h"

#include "core/extract/ConversionRun.h"
#include "core/findings/ValueFindings.h"
#include "core/io/ByteBuffer.h"
#include "core/messages/UserError.h"
#include "core/rules/PlainShapes.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tbdm {
namespace {

// Larger chunks (a line of many megabytes) are not copied out of the reader's buffer.
constexpr std::size_t kLargestCopiedChunk = std::size_t{1} << 20;
constexpr std::size_t kBytesPerLineKept = sizeof(std::size_t) * 2;
// Chunks read and not yet handed on, per thread, before the calling thread stops reading to
// help: enough that no worker waits for the reader.
constexpr std::size_t kChunksInFlightPerThread = 4;

// Gives a worker's assembler the chunk's output string as its sink, or the run's own sink for
// a chunk whose output may go there at once.
class ChunkOutput final : public OutputSink {
public:
    explicit ChunkOutput(bool wantsBytes)
        : m_wantsBytes(wantsBytes)
    {
    }
    void Append(std::string_view bytes) override
    {
        if (m_through)
            m_through->Append(bytes);
        else
            m_target->append(bytes);
    }
    bool WantsBytes() const override
    {
        return m_wantsBytes;
    }
    void Target(std::string& target, OutputSink* through)
    {
        m_target = &target;
        m_through = through;
    }

private:
    bool m_wantsBytes;
    std::string* m_target = nullptr;
    OutputSink* m_through = nullptr;
};

// How the value at each position of a record is judged: the rules of most codes cannot
// reject a value, and an amount of the common shapes is known to be accepted by the one
// reading every check of the record shares.
std::vector<ValueJudging> JudgingByPosition(
    const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
{
    std::vector<ValueJudging> judging;
    for (const std::size_t schemaIndex : selected) {
        const std::string& typeCode = fields[schemaIndex].typeCode;
        const char code = typeCode.size() == 1 ? typeCode.front() : '\0';
        if (code == 'C' || code == 'c')
            judging.push_back(ValueJudging::Amount);
        else if (code == 'I')
            judging.push_back(ValueJudging::Indicator);
        else if (code == 'u')
            judging.push_back(ValueJudging::DeliveryPoint);
        else if (RuleMayReject(code))
            judging.push_back(ValueJudging::Rule);
        else
            judging.push_back(ValueJudging::Accepted);
    }
    return judging;
}

} // namespace

std::thread StartSystemThread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

// A rejected value of a full check: its line within the chunk and its kind. The message is
// made on the calling thread, and only for the problems that are kept.
struct ChunkRejection {
    std::size_t lineInChunk;
    ProblemKind kind;
    // A warning or a notice about a value the rules accepted.
    bool found = false;
};

struct alignas(128) ParallelRecords::Chunk {
    // The bytes of the lines as the file holds them, line breaks included, taken from the
    // reader in one copy per chunk; each line's place among them.
    ByteBuffer bytes{kDefaultChunkBytes};
    std::vector<LinePlace> places;
    const char* base = nullptr; // bytes, or the reader's buffer for a chunk too large to copy
    std::uint64_t recordsBefore = 0;
    std::uint64_t firstLine = 0; // the line of the extract of the first, from 1
    // What the worker made of it.
    std::string output;
    // Set where every chunk before this one is handed on: the output goes there at once
    // rather than into output, which would hold a long line's output a second time.
    OutputSink* outputThrough = nullptr;
    std::vector<ChunkRejection> rejections;
    // The records' numbers for the duplicate check of a full check, in the order of the records.
    std::vector<TinIdentity> identities;
    std::optional<UserError> valueError;
    std::uint64_t recordsBeforeError = 0;
    std::exception_ptr failure;
    bool finished = false;

    std::string_view Line(std::size_t i) const
    {
        return std::string_view(base + places[i].begin, places[i].end - places[i].begin);
    }
    // Copies the lines from where the reader keeps them.
    void TakeBytes(std::string_view pinned)
    {
        if (bytes.Size() < pinned.size())
            bytes.Resize(pinned.size());
        std::memcpy(bytes.Data(), pinned.data(), pinned.size());
        base = bytes.Data();
    }
    std::size_t KeptBytes() const
    {
        return places.back().end + places.size() * kBytesPerLineKept;
    }
    void Clear()
    {
        places.clear();
        output.clear();
        outputThrough = nullptr;
        rejections.clear();
        identities.clear();
        valueError.reset();
        failure = nullptr;
        finished = false;
    }
};

// Each worker's state on cache lines of its own: two threads writing per value into one line
// would pass it back and forth between the cores on every value.
struct alignas(128) ParallelRecords::Worker {
    ChunkOutput output;
    RecordAssembler assembler;
    // A full check's control totals of the records this thread met; none when there is
    // nothing to sum. Merged once all chunks are handed on.
    std::optional<TotalsAccumulator> totals;

    Worker(const ParallelRecordsSetup& setup)
        : output(setup.sink.WantsBytes())
        , assembler(setup.fields, setup.selectedFields, output, setup.context)
    {
        if (setup.problems && !setup.problems->Totals().Empty())
            totals.emplace(setup.problems->Totals(), setup.context.regional.decimalSymbol);
    }
};

ParallelRecords::ParallelRecords(const ParallelRecordsSetup& setup)
    : m_fields(setup.fields)
    , m_selected(setup.selectedFields)
    , m_sink(setup.sink)
    , m_context(setup.context)
    , m_reader(setup.reader)
    , m_problems(setup.problems)
    , m_chunkBytes(setup.chunkBytes)
    , m_perRecord(setup.selectedFields.size())
    , m_judging(JudgingByPosition(setup.fields, setup.selectedFields))
    , m_current(std::make_unique<Chunk>())
    , m_places(&m_current->places)
    , m_ownWorker(std::make_unique<Worker>(setup))
{
    // The calling thread is one of the threads: it works on chunks whenever it would
    // otherwise wait, so that no more threads run than asked for.
    StartWorkers(setup, std::max<std::size_t>(setup.threads, 1) - 1);
    m_mostInFlight = kChunksInFlightPerThread * (m_threads.size() + 1);
}

// A thread the system cannot give (too many processes, no room for its stack) only leaves its
// share of the chunks to the others: the results are the same on any number of threads, and
// the calling thread alone can do all the work.
void ParallelRecords::StartWorkers(const ParallelRecordsSetup& setup, std::size_t count)
{
    try {
        // Reserved first, so that a thread once started always finds its place.
        m_workers.reserve(count);
        m_threads.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_workers.push_back(std::make_unique<Worker>(setup));
            m_threads.push_back(
                setup.startThread([this, &worker = *m_workers.back()] { RunWorker(worker); }));
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    } catch (...) {
        StopWorkers();
        throw;
    }
    m_workers.resize(m_threads.size());
}

ParallelRecords::~ParallelRecords()
{
    m_reader.Unpin();
    StopWorkers();
}

// Chunks still queued are dropped; one a worker is on is finished first.
void ParallelRecords::StopWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workWaiting.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

void ParallelRecords::AddCollecting(std::string_view rawLine, std::uint64_t lineNumber)
{
    if (!m_pinned)
        m_current->firstLine = lineNumber;
    Add(rawLine);
}

void ParallelRecords::StartChunk(std::string_view rawLine)
{
    m_reader.Pin(rawLine);
    m_pinned = true;
}

void ParallelRecords::RecordRead()
{
    m_position = 0;
    ++m_recordsRead;
    if (m_current->KeptBytes() >= m_chunkBytes)
        Submit();
}

void ParallelRecords::Finish()
{
    if (m_failed)
        return;
    if (!m_current->places.empty())
        Submit();
    while (!m_inFlight.empty())
        HandOnOldest();
    if (m_problems)
        AddTotals();
}

// Every thread's sums, in any order: the totals come out the same.
void ParallelRecords::AddTotals()
{
    if (m_ownWorker->totals)
        m_problems->AddTotals(*m_ownWorker->totals);
    for (const std::unique_ptr<Worker>& worker : m_workers) {
        if (worker->totals)
            m_problems->AddTotals(*worker->totals);
    }
}

// Queues the current chunk for the workers and hands on what is finished, waiting for the
// oldest only when too many are in flight.
void ParallelRecords::Submit()
{
    Chunk* chunk = m_current.get();
    chunk->recordsBefore = m_recordsSubmitted;
    m_recordsSubmitted += chunk->places.size() / m_perRecord;
    const std::string_view pinned = m_reader.Pinned(chunk->places.back().end);
    if (pinned.size() > kLargestCopiedChunk) {
        RunInPlace(pinned);
        return;
    }
    chunk->TakeBytes(pinned);
    m_reader.Unpin();
    m_pinned = false;
    m_inFlight.push_back(std::move(m_current));
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(chunk);
    }
    m_workWaiting.notify_one();
    if (m_spare.empty()) {
        m_current = std::make_unique<Chunk>();
    } else {
        m_current = std::move(m_spare.back());
        m_spare.pop_back();
    }
    m_places = &m_current->places;
    Balance();
}

// A chunk with a very long line is worked on where the reader holds it, once every chunk
// before it is handed on: a copy would double the memory such a line takes.
void ParallelRecords::RunInPlace(std::string_view pinned)
{
    while (!m_inFlight.empty())
        HandOnOldest();
    Chunk& chunk = *m_current;
    chunk.base = pinned.data();
    chunk.outputThrough = &m_sink;
    RunChunk(chunk, *m_ownWorker);
    // The lines stay pinned until handed on: the problems of a full check quote them.
    HandOn(chunk);
    m_reader.Unpin();
    m_pinned = false;
    chunk.Clear();
}

// Past the soft limit of chunks in flight the calling thread works on queued chunks instead of
// reading; it waits for a worker only past twice that limit, since waiting on a busy machine
// may cost a whole time slice.
void ParallelRecords::Balance()
{
    HandOnFinished();
    while (m_inFlight.size() > m_mostInFlight) {
        Chunk* next = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_queue.empty()) {
                next = m_queue.front();
                m_queue.pop_front();
            }
        }
        if (next) {
            RunChunk(*next, *m_ownWorker);
            HandOnFinished();
        } else if (m_inFlight.size() > 2 * m_mostInFlight) {
            HandOnOldest();
        } else {
            return;
        }
    }
}

void ParallelRecords::HandOnFinished()
{
    while (!m_inFlight.empty()) {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_inFlight.front()->finished)
                return;
        }
        HandOnOldest();
    }
}

void ParallelRecords::HandOnOldest()
{
    std::unique_ptr<Chunk> chunk = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    {
        // Rather than wait, the calling thread takes on the next chunk nobody has started.
        std::unique_lock lock(m_mutex);
        while (!chunk->finished) {
            if (m_queue.empty()) {
                m_chunkFinished.wait(lock, [&] { return chunk->finished; });
                break;
            }
            Chunk* next = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            RunChunk(*next, *m_ownWorker);
            lock.lock();
        }
    }
    HandOn(*chunk);
    chunk->Clear();
    m_spare.push_back(std::move(chunk));
}

void ParallelRecords::HandOn(Chunk& chunk)
{
    if (chunk.failure) {
        m_failed = true;
        std::rethrow_exception(chunk.failure);
    }
    if (chunk.valueError) {
        m_failed = true;
        m_recordsRead = chunk.recordsBeforeError;
        throw UserError(std::move(*chunk.valueError));
    }
    if (m_problems)
        ReplayRejections(chunk);
    else if (!chunk.output.empty())
        m_sink.Append(chunk.output);
}

// The findings of a chunk, in order, as the collector would have met them on one thread; each
// record's identity after its findings, so that the collector knows whether it had any.
void ParallelRecords::ReplayRejections(const Chunk& chunk)
{
    const std::size_t perRecord = m_selected.size();
    if (chunk.recordsBefore == 0)
        m_problems->DataStartsAt(chunk.firstLine);
    auto identity = chunk.identities.begin();
    for (const ChunkRejection& rejection : chunk.rejections) {
        const std::uint64_t recordNumber = chunk.recordsBefore + rejection.lineInChunk / perRecord + 1;
        for (; identity != chunk.identities.end() && identity->Record() < recordNumber; ++identity)
            m_problems->Identified(*identity);
        const std::size_t position = rejection.lineInChunk % perRecord;
        const RejectedValue value{recordNumber, position, chunk.firstLine + rejection.lineInChunk,
            chunk.Line(rejection.lineInChunk)};
        if (rejection.found)
            m_problems->Found(rejection.kind, value, m_fields[m_selected[position]]);
        else
            m_problems->Rejected(rejection.kind, value, m_fields[m_selected[position]]);
    }
    for (; identity != chunk.identities.end(); ++identity)
        m_problems->Identified(*identity);
}

void ParallelRecords::RunWorker(Worker& worker)
{
    while (true) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_workWaiting.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            chunk = m_queue.front();
            m_queue.pop_front();
        }
        RunChunk(*chunk, worker);
    }
}

void ParallelRecords::RunChunk(Chunk& chunk, Worker& worker)
{
    try {
        Process(chunk, worker);
    } catch (...) {
        chunk.failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        chunk.finished = true;
    }
    m_chunkFinished.notify_all();
}

void ParallelRecords::Process(Chunk& chunk, Worker& worker) const
{
    if (m_problems) {
        Collect(chunk, worker);
        return;
    }
    worker.output.Target(chunk.output, chunk.outputThrough);
    worker.assembler.Restart(chunk.recordsBefore);
    try {
        for (std::size_t i = 0; i < chunk.places.size(); ++i)
            worker.assembler.Add(chunk.Line(i));
        worker.assembler.Finish();
    } catch (UserError& error) {
        chunk.valueError = std::move(error);
        chunk.recordsBeforeError = worker.assembler.RecordCount();
    }
}

// Whether the value at position is known to be accepted without its rule.
bool ParallelRecords::IsAccepted(
    ValueJudging judging, std::size_t position, std::string_view line, RecordAmounts& amounts)
{
    switch (judging) {
    case ValueJudging::Accepted:
        return true;
    case ValueJudging::Amount:
        return amounts.Accepted(position, line);
    case ValueJudging::Indicator:
        return IsPlainIndicator(Trim(line));
    case ValueJudging::DeliveryPoint:
        return IsPlainDeliveryPoint(Trim(line));
    case ValueJudging::Rule:
        return false;
    }
    return false;
}

// Judges every value of the chunk and notes where the rejected ones are; then what each whole
// record holds beside the rules' verdicts, in the order of its lines.
void ParallelRecords::Collect(Chunk& chunk, Worker& worker) const
{
    const std::size_t perRecord = m_selected.size();
    std::vector<std::string_view> values(perRecord);
    std::vector<char> rejected(perRecord, 0);
    std::vector<RecordFinding> found;
    RecordAmounts amounts(m_context.regional.decimalSymbol);
    // A chunk of ASCII alone, as most are, has no UTF-8 to look for in its values.
    bool utf8Found = chunk.places.empty()
        || IsAscii(std::string_view(
            chunk.base + chunk.places.front().begin, chunk.places.back().end - chunk.places.front().begin));
    std::uint64_t recordNumber = chunk.recordsBefore + 1;
    std::size_t position = 0;
    amounts.Start(values);
    for (std::size_t i = 0; i < chunk.places.size(); ++i) {
        // Judged from a copy in registers: read back from the array it would wait on the store.
        const std::string_view line = chunk.Line(i);
        values[position] = line;
        // An amount is read once for the rules' verdict and every check that looks at it.
        std::optional<ProblemKind> kind;
        if (!IsAccepted(m_judging[position], position, line, amounts))
            kind = JudgeValue({line, static_cast<long long>(recordNumber), static_cast<long long>(position),
                                  m_fields[m_selected[position]]},
                m_context);
        if (kind) [[unlikely]]
            chunk.rejections.push_back({i, *kind});
        rejected[position] = kind.has_value();
        if (++position < perRecord)
            continue;
        m_problems->Findings().Find(values, rejected, m_context, utf8Found, found, &amounts);
        if (worker.totals)
            worker.totals->Add(values, rejected, recordNumber, chunk.firstLine + i + 1 - perRecord, &amounts);
        if (!found.empty()) [[unlikely]]
            MergeFindings(chunk, i + 1 - perRecord, found);
        if (const auto identity = m_problems->Identities().Of(values, rejected, recordNumber))
            chunk.identities.push_back(*identity);
        position = 0;
        ++recordNumber;
        amounts.Start(values);
    }
}

// Puts the findings of the record whose first line is firstLine among its rejections, in the
// order of the record's lines.
void ParallelRecords::MergeFindings(
    Chunk& chunk, std::size_t firstLine, std::vector<RecordFinding>& found) const
{
    auto recordOffset = static_cast<std::ptrdiff_t>(chunk.rejections.size());
    while (recordOffset > 0
        && chunk.rejections[static_cast<std::size_t>(recordOffset - 1)].lineInChunk >= firstLine)
        --recordOffset;
    for (const RecordFinding& finding : found)
        chunk.rejections.push_back({firstLine + finding.position, finding.kind, true});
    found.clear();
    SortFewStably(chunk.rejections.begin() + recordOffset, chunk.rejections.end(),
        [](const ChunkRejection& a, const ChunkRejection& b) { return a.lineInChunk < b.lineInChunk; });
}

} // namespace tbdm
