#pragma once

#include "core/messages/Text.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tbdm {

// The cells an import refuses. A person fixes a sheet once, not once per run, so every refused
// cell is told, in file order; the first kListed are kept whole and the rest counted, so that
// a sheet refused on every row keeps memory flat.
class ImportProblems {
public:
    static constexpr std::size_t kListed = 100;

    void Add(Text message);
    // A refused cell of the row being read, held until EndRow tells the row's cells in the
    // order of their columns: the reader, the judgement and the column checks each find some.
    void AddInRow(std::size_t column, Text message);
    void EndRow();
    std::uint64_t Count() const
    {
        return m_count;
    }
    // Throws UserError naming every kept problem and the count of the rest, then trailer;
    // nothing when no cell was refused.
    void ThrowIfAny(const Text& trailer) const;

private:
    std::vector<Text> m_listed;
    std::vector<std::pair<std::size_t, Text>> m_row;
    std::uint64_t m_count = 0;
};

} // namespace tbdm
