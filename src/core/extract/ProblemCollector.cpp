/*
 * Gathers a full check's findings. Rejected counts each value and keeps it with a message only
 * while under the limit; Found first drops repeated UTF-8 findings and ignored kinds. Counts are
 * kept by kind, severity, position in the record and record. Duplicate numbers are known only at
 * the end, so MoveInto first runs AddDuplicates, which counts them and merges them into the kept
 * problems by record then field, cut to the limit, before the report is filled.
 * StructuralMessageLine flattens a multi-line message onto one line.
 */
#include "core/extract/ProblemCollector.h"

#include "core/findings/FindingCatalogue.h"
#include "core/rules/ValueRules.h"

#include <algorithm>
#include <iterator>

namespace tbdm {
namespace {

// The length of the report's byField list, kept after sorting by count.
constexpr std::size_t kMostProblemFieldsShown = 10;

// The bytes from begin up to end of message, each keeping the encoding of its part.
Text SliceText(const Text& message, std::size_t begin, std::size_t end)
{
    Text slice;
    std::size_t partBegin = 0;
    // Each part's offsets are its bytes' place in the whole message. For parts "ab" and "cde" with
    // begin 1 and end 4, the slice is "b" then "cd".
    for (const TextPart& part : message.Parts()) {
        const std::size_t partEnd = partBegin + part.bytes.size();
        const std::size_t from = std::max(begin, partBegin);
        const std::size_t to = std::min(end, partEnd);
        // A part lying wholly outside [begin, end) gives an empty range and is skipped.
        if (from < to) {
            const std::string_view piece = std::string_view(part.bytes).substr(from - partBegin, to - from);
            // UTF-8 parts go through AppendPath and the rest through Append, so each piece keeps
            // its part's encoding.
            if (part.encoding == Encoding::Utf8)
                slice.AppendPath(piece);
            else
                slice.Append(piece);
        }
        partBegin = partEnd;
    }
    return slice;
}

// What the full check says of a value the rules accept: the field, the value as the file
// holds it, and the finding's title.
Text FindingLine(ProblemKind kind, const ValueAt& at)
{
    Text line;
    line.Append("Destination field \"").Append(at.field.label).Append("\" holds \"").Append(at.rawLine);
    line.Append("\": ").Append(CatalogueEntry(kind).title).Append(".");
    return line;
}

} // namespace

ProblemCollector::ProblemCollector(const std::vector<Field>& fields,
    const std::vector<std::size_t>& selectedFields, const FullCheckRequest& request,
    std::string_view formName)
    : m_limit(request.problemLimit)
    , m_ignored(request.ignored)
    , m_findings(formName, fields, selectedFields)
    , m_identityPlan(fields, selectedFields)
    , m_totalsPlan(fields, selectedFields)
    , m_byPosition(selectedFields.size(), 0)
{
    for (const std::size_t schemaIndex : selectedFields)
        m_labels.push_back(fields[schemaIndex].label);
}

void ProblemCollector::Count(ProblemKind kind, std::uint64_t recordNumber, std::size_t position)
{
    ++m_problemCount;
    ++m_byKind[static_cast<std::size_t>(kind)];
    ++m_bySeverity[static_cast<std::size_t>(SeverityOf(kind))];
    ++m_byPosition[position];
    // A record is counted once only while its problems arrive one after another. Identified also
    // reads m_lastRecordWithProblem to mark a record that already had a finding.
    if (recordNumber != m_lastRecordWithProblem) {
        m_lastRecordWithProblem = recordNumber;
        ++m_recordsWithProblems;
    }
}

void ProblemCollector::Keep(ProblemKind kind, const RejectedValue& value, const Field& field)
{
    const ValueAt at{value.rawLine, static_cast<long long>(value.recordNumber),
        static_cast<long long>(value.position), field};
    Problem& problem = m_problems.emplace_back();
    problem.record = value.recordNumber;
    // Reported fields count from 1, while positions count from 0.
    problem.field = value.position + 1;
    problem.label = m_labels[value.position];
    problem.line = value.line;
    problem.value.assign(value.rawLine);
    problem.kind = kind;
    // Errors take ValueErrorLine's wording; warnings and notices take FindingLine's, which names
    // the catalogue title.
    problem.message = SeverityOf(kind) == Severity::Error ? ValueErrorLine(kind, at) : FindingLine(kind, at);
}

void ProblemCollector::Found(ProblemKind kind, const RejectedValue& value, const Field& field)
{
    if (kind == ProblemKind::Utf8Extract) {
        // The flag is set before the ignored check, so even an ignored first UTF-8 finding
        // silences the later ones.
        if (m_utf8Found)
            return;
        m_utf8Found = true;
    }
    if (m_ignored[static_cast<std::size_t>(kind)]) {
        ++m_ignoredCount;
        return;
    }
    Rejected(kind, value, field);
}

// The duplicates are known only once every record is in: counted then, and merged into the
// kept problems by their place, so that these stay the first in file order.
void ProblemCollector::AddDuplicates()
{
    if (m_identities.Empty())
        return;
    const std::vector<DuplicateTin> duplicates = FindDuplicateTins(m_identities);
    // Clearing makes a second call return at the Empty check, so duplicates are never counted
    // twice.
    m_identities.Clear();
    std::vector<Problem> kept;
    for (const DuplicateTin& duplicate : duplicates) {
        if (m_ignored[static_cast<std::size_t>(duplicate.kind)]) {
            ++m_ignoredCount;
            continue;
        }
        ++m_problemCount;
        ++m_byKind[static_cast<std::size_t>(duplicate.kind)];
        ++m_bySeverity[static_cast<std::size_t>(SeverityOf(duplicate.kind))];
        ++m_byPosition[m_identityPlan.TinPosition()];
        // A record whose identity was marked as having had a finding is already among the records
        // with problems.
        m_recordsWithProblems += duplicate.hadFinding ? 0 : 1;
        // More than m_limit duplicates could never survive the cut below.
        if (kept.size() < m_limit)
            kept.push_back(DuplicateProblem(duplicate));
    }
    std::vector<Problem> merged;
    merged.reserve(std::min(m_limit, m_problems.size() + kept.size()));
    // std::merge yields record-then-field order only if both inputs are already in it. On an equal
    // key, the element from m_problems comes first.
    std::merge(std::make_move_iterator(m_problems.begin()), std::make_move_iterator(m_problems.end()),
        std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
        std::back_inserter(merged), [](const Problem& a, const Problem& b) {
            return a.record != b.record ? a.record < b.record : a.field < b.field;
        });
    if (merged.size() > m_limit)
        merged.resize(m_limit);
    m_problems = std::move(merged);
}

// The extract's text of the number is not kept: the value is its nine digits.
Problem ProblemCollector::DuplicateProblem(const DuplicateTin& duplicate) const
{
    const std::size_t position = m_identityPlan.TinPosition();
    Problem problem;
    problem.record = duplicate.record;
    problem.field = position + 1;
    problem.label = m_labels[position];
    problem.line = m_firstDataLine + (duplicate.record - 1) * m_byPosition.size() + position;
    const std::string digits = std::to_string(duplicate.tin);
    // Left-pads with zeros to nine digits, e.g. 12345 becomes "000012345".
    problem.value = std::string(9 - digits.size(), '0') + digits;
    problem.kind = duplicate.kind;
    problem.message.Append("Destination field \"").Append(problem.label).Append("\" holds \"");
    problem.message.Append(problem.value).Append("\": ").Append(CatalogueEntry(duplicate.kind).title);
    problem.message.Append(" (record # ").Append(std::to_string(duplicate.firstRecord)).Append(").");
    return problem;
}

void ProblemCollector::AddTotals(const TotalsAccumulator& sums)
{
    // Only merged into, so the decimal symbol it would read amounts by does not matter.
    if (!m_totals)
        m_totals.emplace(m_totalsPlan, '.');
    m_totals->Merge(sums);
}

void ProblemCollector::MoveInto(ProblemReport& report)
{
    AddDuplicates();
    if (m_totals)
        report.totals = m_totals->Result();
    report.recordsWithProblems = m_recordsWithProblems;
    report.problemCount = m_problemCount;
    report.byKind = m_byKind;
    report.bySeverity = m_bySeverity;
    report.ignored = m_ignoredCount;
    report.problems = std::move(m_problems);
    std::vector<FieldProblemCount> byField;
    // Only fields with at least one problem are listed, numbered from 1.
    for (std::size_t position = 0; position < m_byPosition.size(); ++position) {
        if (m_byPosition[position] > 0)
            byField.push_back({position + 1, m_labels[position], m_byPosition[position]});
    }
    // Most problems first; a tie keeps the order of the fields in the record.
    std::stable_sort(byField.begin(), byField.end(),
        [](const FieldProblemCount& a, const FieldProblemCount& b) { return a.count > b.count; });
    if (byField.size() > kMostProblemFieldsShown)
        byField.resize(kMostProblemFieldsShown);
    report.byField = std::move(byField);
}

Text StructuralMessageLine(const Text& message)
{
    const std::string& bytes = message.Bytes();
    // Everything from the last blank line followed by "EXTRACT = " onward is dropped. Without it,
    // the whole message is used.
    std::size_t end = bytes.rfind("\r\n\r\nEXTRACT = ");
    if (end == std::string::npos)
        end = bytes.size();
    Text line;
    for (std::size_t begin = 0; begin < end;) {
        // A missing CRLF gives npos, which min turns into end. Stepping past the two separator
        // bytes then ends the loop.
        const std::size_t lineEnd = std::min(bytes.find("\r\n", begin), end);
        // Empty lines, such as those between blank-separated blocks, add nothing and no extra
        // blank.
        if (lineEnd > begin) {
            if (!line.Empty())
                line.Append(" ");
            line.Append(SliceText(message, begin, lineEnd));
        }
        begin = lineEnd + 2;
    }
    return line;
}

} // namespace tbdm
