#pragma once

#include "core/findings/RecordFinding.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tbdm {

// What the duplicate check keeps of a record: 16 bytes, so that a million records take 16 MB
// and no text of the extract is held.
struct TinIdentity {
    // The TIN's nine digits in the low 30 bits; above them 34 bits of a hash of the Client ID,
    // since two clients of a bureau may well pay the same person.
    std::uint64_t key;
    // From 1; kHadFinding marks a record that was counted as having a problem already.
    std::uint32_t record;
    // A hash of the names, to tell the same payee from another one under the same number.
    std::uint32_t nameHash;

    static constexpr std::uint32_t kHadFinding = 0x8000'0000;
    static constexpr std::uint64_t kLastRecord = kHadFinding - 1;

    std::uint64_t Record() const
    {
        return record & ~kHadFinding;
    }
    std::uint32_t Tin() const
    {
        return static_cast<std::uint32_t>(key & ((std::uint64_t{1} << 30) - 1));
    }
};
static_assert(sizeof(TinIdentity) == 16);

// A record whose TIN an earlier record of the same client has.
struct DuplicateTin {
    std::uint64_t record;
    std::uint64_t firstRecord;
    std::uint32_t tin;
    ProblemKind kind;
    // The record was counted as having a problem already.
    bool hadFinding;
};

// Where a form's records hold the payee's number, names and client, worked out once per run
// from the selected fields; read-only, so worker threads share it.
class TinIdentities {
public:
    TinIdentities(const std::vector<Field>& fields, const std::vector<std::size_t>& selected);

    // The form has no number among the selected fields.
    bool Empty() const
    {
        return !m_tin;
    }
    std::size_t TinPosition() const
    {
        return *m_tin;
    }

    // The identity of one record; nothing without a nine-digit number the rules accept, or
    // past the records the check can number.
    std::optional<TinIdentity> Of(
        std::span<const std::string_view> values, std::span<const char> rejected, std::uint64_t record) const;

private:
    std::optional<std::size_t> m_tin;
    char m_tinCode = '\0';
    std::optional<std::size_t> m_client;
    std::vector<std::size_t> m_names;
};

// The identities of a run's records, spread by the low bits of their key over buckets that each
// grow without copying (at most 16 bytes a record also while they grow). Equal keys share a
// bucket, so each bucket is sorted on its own: a million records sort as many small runs that
// stay in the cache, rather than as one, and the sort runs after every worker has finished.
class TinIdentityBuckets {
public:
    void Add(TinIdentity identity)
    {
        if (m_buckets.empty()) [[unlikely]]
            m_buckets.resize(kBuckets);
        m_buckets[identity.key & (kBuckets - 1)].push_back(identity);
    }
    bool Empty() const
    {
        return m_buckets.empty();
    }
    std::span<std::deque<TinIdentity>> Buckets()
    {
        return m_buckets;
    }
    // Gives back the memory.
    void Clear()
    {
        std::vector<std::deque<TinIdentity>>().swap(m_buckets);
    }

private:
    static constexpr std::size_t kBuckets = 1024;
    std::vector<std::deque<TinIdentity>> m_buckets;
};

// Every record whose number came before in the same client, in the order of the records; sorts
// the identities as it goes.
std::vector<DuplicateTin> FindDuplicateTins(TinIdentityBuckets& identities);

} // namespace tbdm
