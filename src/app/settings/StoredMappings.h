#pragma once

#include "app/import/MappingMemory.h"
#include "app/settings/SettingsStore.h"

namespace tbdm::app {

// Mappings kept in the program's per-user settings, one entry per form and set of headers.
// An entry holds the headers and each column's field by its label, so that a mapping is
// offered only for the very headers it was made for, and not at all once a field it names is
// gone from the form.
class StoredMappings final : public MappingMemory {
public:
    explicit StoredMappings(SettingsStore& store)
        : m_store(store)
    {
    }

    std::optional<ColumnFields> Recall(
        std::uint8_t formNumber, const std::vector<std::string>& headers) override;
    // A mapping the system refuses to keep is not kept: the person chooses again next time,
    // and the extract just saved stays saved.
    void Remember(std::uint8_t formNumber, const std::vector<std::string>& headers,
        const ColumnFields& fields) override;
    void Forget(std::uint8_t formNumber, const std::vector<std::string>& headers) override;

private:
    SettingsStore& m_store;
};

} // namespace tbdm::app
