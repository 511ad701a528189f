#pragma once

#include "core/csv/CellPlace.h"
#include "core/messages/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// A cell an import refused, kept in parts so that a window can show each in its own column.
struct RefusedCell {
    std::uint64_t row = 0; // the file's line, from 1
    std::size_t column = 0; // from 1
    std::string header; // Windows-1252, as the header row holds it; empty for none
    std::string cell; // Windows-1252, as the import turned it
    CellRefusal refusal;
};

// The cells an import refuses. A person fixes a sheet once, not once per run, so every refused
// cell is told, in file order; the first kListed are kept whole and the rest counted, so that
// a sheet refused on every row keeps memory flat.
class ImportProblems {
public:
    static constexpr std::size_t kListed = 100;

    void Add(const CellPlace& place, std::string_view cell, const CellRefusal& refusal);
    // A refused cell of the row being read, held until EndRow tells the row's cells in the
    // order of their columns: the reader, the judgement and the column checks each find some.
    void AddInRow(const CellPlace& place, std::string_view cell, const CellRefusal& refusal);
    void EndRow();
    std::uint64_t Count() const
    {
        return m_count;
    }
    // The first kListed refused cells, in file order.
    const std::vector<RefusedCell>& Listed() const
    {
        return m_listed;
    }
    // Throws UserError naming every kept problem and the count of the rest, then trailer;
    // nothing when no cell was refused.
    void ThrowIfAny(const Text& trailer) const;

private:
    void Add(RefusedCell cell);

    std::vector<RefusedCell> m_listed;
    std::vector<RefusedCell> m_row;
    std::uint64_t m_count = 0;
};

} // namespace tbdm
