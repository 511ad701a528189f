#pragma once

#include "core/extract/LineReader.h"
#include "core/extract/OutputSink.h"
#include "core/extract/ProblemCollector.h"
#include "core/extract/RecordAssembler.h"
#include "core/rules/ValueRules.h"
#include "core/schema/FieldSchema.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace tbdm {

// Starts a thread that runs work; throws std::system_error where the system has no thread to
// give.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

std::thread StartSystemThread(std::function<void()> work);

// How a full check learns the rules' verdict on the values of one field.
enum class ValueJudging : char {
    Accepted, // its rule rejects nothing
    Amount, // read once for the verdict and the checks; the rule for the uncommon shapes
    Indicator, // the rule for the uncommon shapes
    DeliveryPoint, // the same
    Rule, // the rule of its type code
};

struct ParallelRecordsSetup {
    // Where the lines come from: they are taken out of its buffer a chunk at a time.
    LineReader& reader;
    const std::vector<Field>& fields;
    const std::vector<std::size_t>& selectedFields;
    OutputSink& sink;
    ValueRuleContext context;
    // Threads, the calling one included, which reads, hands on, and works on chunks while it
    // would otherwise wait. Fewer where the system cannot start them all, with the same results.
    std::size_t threads;
    // A chunk is closed at the first record boundary past this many bytes, each line counted
    // with its bookkeeping.
    std::size_t chunkBytes;
    // Where a full check gathers the rejected values; null for a conversion, which stops at
    // the first.
    ProblemCollector* problems;
    // How the threads beside the calling one are started.
    ThreadStarter startThread = StartSystemThread;
};

// The data lines of an extract, copied into chunks of whole records that worker threads
// check and convert while the calling thread reads on (and helps). The chunks are handed on in file
// order, so the sink's bytes, the problems and the first value error are exactly those of
// one RecordAssembler fed on one thread. Only the calling thread touches the sink and the
// problems; the memory held is a few chunks, whatever the size of the extract.
class ParallelRecords {
public:
    explicit ParallelRecords(const ParallelRecordsSetup& setup);
    ~ParallelRecords();
    ParallelRecords(const ParallelRecords&) = delete;
    ParallelRecords& operator=(const ParallelRecords&) = delete;

    std::size_t FieldsPerRecord() const
    {
        return m_selected.size();
    }
    // The records read so far, as one thread would have converted them by now: progress
    // counts the same with any number of threads. After a value error, the records before it.
    std::uint64_t RecordCount() const
    {
        return m_recordsRead;
    }

    // The next data line as the file holds it, just given by the reader. May throw the value
    // error of an earlier line, after which the run takes no more lines. Inline: the calling
    // thread pays this for every line, and only notes where the line lies.
    void Add(std::string_view rawLine)
    {
        if (!m_pinned)
            StartChunk(rawLine);
        const std::size_t begin = m_reader.PinnedOffset(rawLine);
        m_places->push_back({begin, begin + rawLine.size()});
        if (++m_position == m_perRecord)
            RecordRead();
    }
    // Add for a full check; lineNumber: the line of the extract, from 1.
    void AddCollecting(std::string_view rawLine, std::uint64_t lineNumber);
    // Waits for every chunk and hands it on; throws the first value error, if any.
    void Finish();

private:
    struct Chunk;
    struct Worker;

    // Where a line lies among the bytes of its chunk.
    struct LinePlace {
        std::size_t begin;
        std::size_t end;
    };

    void StartWorkers(const ParallelRecordsSetup& setup, std::size_t count);
    void StopWorkers();
    void StartChunk(std::string_view rawLine);
    void RecordRead();
    void Submit();
    void RunInPlace(std::string_view pinned);
    void Balance();
    void HandOnFinished();
    void HandOnOldest();
    void HandOn(Chunk& chunk);
    void ReplayRejections(const Chunk& chunk);
    void RunWorker(Worker& worker);
    void RunChunk(Chunk& chunk, Worker& worker);
    void Process(Chunk& chunk, Worker& worker) const;
    void Collect(Chunk& chunk, Worker& worker) const;
    static bool IsAccepted(
        ValueJudging judging, std::size_t position, std::string_view line, RecordAmounts& amounts);
    void AddTotals();
    void MergeFindings(Chunk& chunk, std::size_t firstLine, std::vector<RecordFinding>& found) const;

    const std::vector<Field>& m_fields;
    const std::vector<std::size_t>& m_selected;
    OutputSink& m_sink;
    ValueRuleContext m_context;
    LineReader& m_reader;
    ProblemCollector* m_problems;
    std::size_t m_chunkBytes;
    std::size_t m_mostInFlight = 0;

    std::size_t m_perRecord;
    std::vector<ValueJudging> m_judging; // by position in the record
    std::unique_ptr<Chunk> m_current;
    std::vector<LinePlace>* m_places; // the current chunk's
    bool m_pinned = false;
    std::size_t m_position = 0;
    std::uint64_t m_recordsSubmitted = 0;
    std::uint64_t m_recordsRead = 0;
    bool m_failed = false;
    std::deque<std::unique_ptr<Chunk>> m_inFlight; // in file order
    std::vector<std::unique_ptr<Chunk>> m_spare;

    std::mutex m_mutex;
    std::condition_variable m_workWaiting;
    std::condition_variable m_chunkFinished;
    std::deque<Chunk*> m_queue; // guarded by m_mutex, as every chunk's finished flag
    bool m_stopping = false; // guarded by m_mutex
    std::unique_ptr<Worker> m_ownWorker; // the calling thread's
    std::vector<std::unique_ptr<Worker>> m_workers; // one for each of m_threads
    std::vector<std::thread> m_threads;
};

} // namespace tbdm
