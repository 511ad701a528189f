#include "extract/RecordAssembler.h"

#include "extract/OutputLine.h"
#include "schema/TypeCodes.h"

namespace tbdm {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

} // namespace

RecordAssembler::RecordAssembler(const std::vector<Field>& fields,
    const std::vector<std::size_t>& selectedFields, OutputSink& sink, ValueRuleContext context)
    : m_fields(fields)
    , m_selected(selectedFields)
    , m_sink(sink)
    , m_context(context)
    , m_tinTypeIndex(TinTypeIndexOf(fields))
{
    m_values.reserve(fields.size());
    for (const Field& field : fields)
        m_values.emplace_back(RecordDefault(field.typeCode));
    m_block.reserve(kBlockSize + kBlockSize / 4);
}

// Every record starts from the defaults. The supplied fields are overwritten by every
// record anyway, so only the TIN type column, which the "N" rule may write besides its own,
// needs its default back.
void RecordAssembler::ResetRecordValues()
{
    if (m_tinTypeIndex >= 0) {
        const auto index = static_cast<std::size_t>(m_tinTypeIndex);
        m_values[index].assign(RecordDefault(m_fields[index].typeCode));
    }
}

void RecordAssembler::Add(std::string_view rawLine)
{
    if (m_position == 0)
        ResetRecordValues();
    ApplyValueRule(rawLine, static_cast<long long>(m_record + 1), static_cast<long long>(m_position),
        m_selected[m_position], m_fields, m_values, m_tinTypeIndex, m_context);
    if (++m_position < m_selected.size())
        return;
    m_position = 0;
    ++m_record;
    AppendOutputLine(m_values, m_block);
    if (m_block.size() >= kBlockSize) {
        m_sink.Append(m_block);
        m_block.clear();
    }
}

void RecordAssembler::Finish()
{
    if (!m_block.empty())
        m_sink.Append(m_block);
    m_block.clear();
}

} // namespace tbdm
