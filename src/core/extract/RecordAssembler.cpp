#include "core/extract/RecordAssembler.h"

#include "core/extract/OutputLine.h"
#include "core/schema/TypeCodes.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tbdm {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// The block starts small and grows with the output up to about kBlockSize, so that a short
// run costs little.
constexpr std::size_t kFirstBlockSize = std::size_t{1} << 16;
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

} // namespace

RecordAssembler::RecordAssembler(const std::vector<Field>& fields,
    const std::vector<std::size_t>& selectedFields, OutputSink& sink, ValueRuleContext context)
    : m_fields(fields)
    , m_selected(selectedFields)
    , m_sink(sink)
    , m_context(context)
    , m_wantsBytes(sink.WantsBytes())
{
    const int tinTypeIndex = TinTypeIndexOf(fields);
    m_tinTypeColumn = tinTypeIndex >= 0 ? static_cast<std::size_t>(tinTypeIndex) : kNoColumn;
    // A column that no value is supplied for always carries its default, as a line writes it.
    m_defaultColumns.reserve(fields.size());
    for (const Field& field : fields) {
        const std::string_view text = RecordDefault(field.typeCode);
        std::string column(MaxOutputValueSize(text.size()), '\0');
        column.resize(static_cast<std::size_t>(WriteOutputValue(text, column.data()) - column.data()));
        m_defaultColumns.push_back(std::move(column));
    }
    if (m_tinTypeColumn != kNoColumn) {
        m_tinTypeDefault = RecordDefault(fields[m_tinTypeColumn].typeCode);
        m_tinType.assign(m_tinTypeDefault);
    }
    if (m_wantsBytes)
        m_block.Resize(kFirstBlockSize);
}

void RecordAssembler::Add(std::string_view rawLine)
{
    const auto recordNumber = static_cast<long long>(m_recordsDone + 1);
    const auto position = static_cast<long long>(m_position);
    const std::size_t schemaIndex = m_selected[m_position];
    const Field& field = m_fields[schemaIndex];
    if (m_wantsBytes) {
        const NormalisedValue normalised
            = NormaliseValue({rawLine, recordNumber, position, field}, m_context, m_scratch);
        Value(schemaIndex, normalised.value);
        if (!normalised.tinType.empty() && m_tinTypeColumn != kNoColumn)
            m_tinType.assign(normalised.tinType);
    } else {
        // Nobody keeps the output, so the values need only be judged.
        CheckValueRule({rawLine, recordNumber, position, field}, m_context);
    }
    if (++m_position < m_selected.size())
        return;
    m_position = 0;
    ++m_recordsDone;
    if (m_wantsBytes)
        FinishLine();
}

void RecordAssembler::Restart(std::uint64_t recordsBefore)
{
    m_recordsDone = recordsBefore;
    m_position = 0;
    m_nextColumn = 0;
    m_blockUsed = 0;
    m_lineStart = 0;
    m_tinTypeAt = 0;
    m_tinType.assign(m_tinTypeDefault);
}

void RecordAssembler::Finish()
{
    if (m_lineStart > 0)
        m_sink.Append(std::string_view(m_block.Data(), m_lineStart));
    // An unfinished record stays at the front of the block, where it was taken from.
    m_blockUsed -= m_lineStart;
    std::memmove(m_block.Data(), m_block.Data() + m_lineStart, m_blockUsed);
    if (m_tinTypeAt >= m_lineStart)
        m_tinTypeAt -= m_lineStart;
    m_lineStart = 0;
}

// Room for bytes more at the end of the block; only a record longer than the spare room
// grows it.
char* RecordAssembler::Reserve(std::size_t bytes)
{
    if (m_block.Size() - m_blockUsed < bytes)
        m_block.Resize(std::max(m_block.Size() * 2, m_blockUsed + bytes));
    return m_block.Data() + m_blockUsed;
}

// Writes the columns from the next one up to schemaIndex (not included), each after its comma.
void RecordAssembler::WriteDefaultColumns(std::size_t schemaIndex)
{
    for (; m_nextColumn < schemaIndex; ++m_nextColumn) {
        const std::string& column = m_defaultColumns[m_nextColumn];
        char* out = Reserve(column.size() + 1);
        if (m_nextColumn > 0)
            *out++ = ',';
        if (m_nextColumn == m_tinTypeColumn)
            m_tinTypeAt = static_cast<std::size_t>(out - m_block.Data());
        else
            out = std::copy(column.begin(), column.end(), out);
        m_blockUsed = static_cast<std::size_t>(out - m_block.Data());
    }
}

void RecordAssembler::Value(std::size_t schemaIndex, std::string_view normalised)
{
    WriteColumnsBefore(schemaIndex);
    char* out = Reserve(MaxOutputValueSize(normalised.size()) + 1);
    if (schemaIndex > 0)
        *out++ = ',';
    if (schemaIndex == m_tinTypeColumn) {
        m_tinTypeAt = static_cast<std::size_t>(out - m_block.Data());
        m_tinType.assign(normalised);
    } else {
        out = WriteOutputValue(normalised, out);
    }
    m_blockUsed = static_cast<std::size_t>(out - m_block.Data());
    m_nextColumn = schemaIndex + 1;
}

void RecordAssembler::FinishLine()
{
    WriteColumnsBefore(m_fields.size());
    m_nextColumn = 0;
    if (m_tinTypeColumn != kNoColumn) {
        // The TIN type column goes into the gap left for it; the rest of the line moves up.
        m_encoded.resize(MaxOutputValueSize(m_tinType.size()));
        const auto size
            = static_cast<std::size_t>(WriteOutputValue(m_tinType, m_encoded.data()) - m_encoded.data());
        Reserve(size);
        char* at = m_block.Data() + m_tinTypeAt;
        std::memmove(at + size, at, m_blockUsed - m_tinTypeAt);
        std::memcpy(at, m_encoded.data(), size);
        m_blockUsed += size;
        // The next record's TIN type starts from the default again.
        m_tinType.assign(m_tinTypeDefault);
    }
    char* out = Reserve(4);
    // A single empty value would otherwise vanish into an empty line.
    if (m_fields.size() == 1 && m_blockUsed == m_lineStart) {
        *out++ = '"';
        *out++ = '"';
    }
    *out++ = '\r';
    *out++ = '\n';
    m_blockUsed = static_cast<std::size_t>(out - m_block.Data());
    m_lineStart = m_blockUsed;
    if (m_blockUsed >= kBlockSize) {
        m_sink.Append(std::string_view(m_block.Data(), m_blockUsed));
        m_blockUsed = 0;
        m_lineStart = 0;
    }
}

} // namespace tbdm
