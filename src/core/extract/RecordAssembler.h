#pragma once

#include "core/extract/OutputSink.h"
#include "core/io/ByteBuffer.h"
#include "core/rules/ValueRules.h"
#include "core/schema/FieldSchema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Builds output records from the data lines of an extract, one supplied value at a time,
// and hands the finished lines to the sink in large blocks.
class RecordAssembler {
public:
    RecordAssembler(const std::vector<Field>& fields, const std::vector<std::size_t>& selectedFields,
        OutputSink& sink, ValueRuleContext context);

    std::size_t FieldsPerRecord() const
    {
        return m_selected.size();
    }
    std::uint64_t RecordCount() const
    {
        return m_recordsDone;
    }

    // The next data line, exactly as the file holds it. Throws the value error.
    void Add(std::string_view rawLine);
    // Hands what is left of the output to the sink; an unfinished record is left out.
    void Finish();
    // Starts afresh at a record boundary, as if recordsBefore records had been added: what
    // is not yet handed to the sink is dropped.
    void Restart(std::uint64_t recordsBefore);

private:
    void Value(std::size_t schemaIndex, std::string_view normalised);

    char* Reserve(std::size_t bytes);
    void WriteColumnsBefore(std::size_t schemaIndex)
    {
        if (m_nextColumn < schemaIndex)
            WriteDefaultColumns(schemaIndex);
    }
    void WriteDefaultColumns(std::size_t schemaIndex);
    void FinishLine();

    const std::vector<Field>& m_fields;
    const std::vector<std::size_t>& m_selected;
    OutputSink& m_sink;
    ValueRuleContext m_context;
    ValueScratch m_scratch;
    bool m_wantsBytes = true;
    std::size_t m_tinTypeColumn;
    std::size_t m_position = 0;
    std::uint64_t m_recordsDone = 0;

    // The line is written into the block as the values come, each column once. Only the TIN
    // type column may still change later in its record (the "N" rule sets it), so its text
    // is kept aside and put into the line when the record is complete.
    std::vector<std::string> m_defaultColumns;
    std::string_view m_tinTypeDefault;
    std::string m_tinType;
    std::string m_encoded;
    std::size_t m_tinTypeAt = 0;
    std::size_t m_nextColumn = 0;
    ByteBuffer m_block{0};
    std::size_t m_blockUsed = 0;
    std::size_t m_lineStart = 0;
};

} // namespace tbdm
