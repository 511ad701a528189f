#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tbdm::app {

// The fields of each column, by the sheet's column from 0; none for a column ignored.
using ColumnFields = std::vector<std::optional<std::size_t>>;

// Where mappings a person used are kept, per form and per set of headers, to be offered first
// the next time the same headers come. Headers are Windows-1252, as the sheet's header row
// gives them.
class MappingMemory {
public:
    virtual ~MappingMemory() = default;

    // The mapping used last for these headers of the form; none when there is none.
    virtual std::optional<ColumnFields> Recall(
        std::uint8_t formNumber, const std::vector<std::string>& headers)
        = 0;

    // A mapping used to save an extract.
    virtual void Remember(
        std::uint8_t formNumber, const std::vector<std::string>& headers, const ColumnFields& fields)
        = 0;

    // The person forgets the mapping of these headers: Recall finds none until the next save.
    virtual void Forget(std::uint8_t formNumber, const std::vector<std::string>& headers) = 0;
};

} // namespace tbdm::app
