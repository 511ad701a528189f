#include "core/csv/ImportProblems.h"

#include "core/messages/UserError.h"

#include <algorithm>
#include <string>

namespace tbdm {

void ImportProblems::Add(Text message)
{
    if (m_listed.size() < kListed)
        m_listed.push_back(std::move(message));
    ++m_count;
}

void ImportProblems::AddInRow(std::size_t column, Text message)
{
    m_row.emplace_back(column, std::move(message));
}

void ImportProblems::EndRow()
{
    if (m_row.empty())
        return;
    std::stable_sort(
        m_row.begin(), m_row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [column, message] : m_row)
        Add(std::move(message));
    m_row.clear();
}

// One refused cell reads as any other import fault; several get a line that counts them, so
// that the extract not being written is said once, above the list.
void ImportProblems::ThrowIfAny(const Text& trailer) const
{
    if (m_count == 0)
        return;
    Text message;
    if (m_count > 1) {
        message.Append(std::to_string(m_count) + " cells are refused; no extract was written.\r\n\r\n");
    }
    for (std::size_t i = 0; i < m_listed.size(); ++i)
        message.Append(i ? "\r\n\r\n" : "").Append(m_listed[i]);
    if (m_count > m_listed.size())
        message.Append("\r\n\r\n... and " + std::to_string(m_count - m_listed.size()) + " more.");
    throw UserError(message.Append(trailer));
}

} // namespace tbdm
