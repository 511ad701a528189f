#pragma once

#include "extract/OutputSink.h"
#include "rules/ValueRules.h"
#include "schema/FieldSchema.h"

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
        return m_record;
    }

    // The next data line, exactly as the file holds it. Throws the value error.
    void Add(std::string_view rawLine);
    // Hands what is left of the output to the sink.
    void Finish();

private:
    void ResetRecordValues();

    const std::vector<Field>& m_fields;
    const std::vector<std::size_t>& m_selected;
    OutputSink& m_sink;
    ValueRuleContext m_context;
    std::vector<std::string> m_values;
    int m_tinTypeIndex = -1;
    std::size_t m_position = 0;
    std::uint64_t m_record = 0;
    std::string m_block;
};

} // namespace tbdm
