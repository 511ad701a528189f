/*
 * Gives each record an identity built from its payee number, a hash of its Client ID and a hash of
 * its name fields, and reports the records whose number and client an earlier record already has.
 * TinIdentities works out once which positions to read. Of builds one record's identity for
 * TinIdentityBuckets to collect. FindDuplicateTins runs after every record is in: it sorts each
 * bucket, pairs each later record of a key with the earliest one, then orders the pairs by record.
 */
#include "core/findings/DuplicateTins.h"

#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <string>

namespace tbdm {
namespace {

// 2^30 is 1,073,741,824, so any nine-digit TIN fits below the shift. Shifting the client hash left
// by 30 keeps only its low 34 bits in the key.
constexpr int kTinBits = 30; // 999,999,999 < 2^30

// FNV-1a, ASCII letters folded to upper case: "Smith" and "SMITH" are one name.
std::uint64_t HashInto(std::uint64_t hash, std::string_view text)
{
    for (const char c : text) {
        // Only a to z are folded; every other byte, accented letters included, is hashed as it
        // stands.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        hash = (hash ^ static_cast<unsigned char>(upper)) * 0x100'0000'01B3;
    }
    return hash;
}

constexpr std::uint64_t kHashStart = 0xCBF2'9CE4'8422'2325;

bool IsNameLabel(std::string_view label)
{
    return label == "Name line 1" || label == "First name" || label == "Last name";
}

bool IsNineDigits(std::string_view text)
{
    return text.size() == 9 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TinIdentities::TinIdentities(const std::vector<Field>& fields, const std::vector<std::size_t>& selected)
{
    for (std::size_t position = 0; position < selected.size(); ++position) {
        const Field& field = fields[selected[position]];
        const char code = field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
        // The first number of a record is the payee's or employee's; later ones name others.
        if ((code == 'n' || code == 'N') && !m_tin) {
            m_tin = position;
            m_tinCode = code;
        } else if (code == '$' && field.label == "Client ID") {
            m_client = position;
        } else if (code == '$' && IsNameLabel(field.label)) {
            m_names.push_back(position);
        }
    }
}

std::optional<TinIdentity> TinIdentities::Of(
    std::span<const std::string_view> values, std::span<const char> rejected, std::uint64_t record) const
{
    // This limit keeps the record number below kHadFinding, so an identity returned here never
    // carries that flag.
    if (!m_tin || rejected[*m_tin] || record > TinIdentity::kLastRecord)
        return std::nullopt;
    std::string scratch;
    const std::string_view value = Trim(values[*m_tin]);
    const std::string_view digits
        = m_tinCode == 'n' ? NormSsnView(value, scratch) : NormTinView(value, scratch).value;
    if (!IsNineDigits(digits))
        return std::nullopt;
    std::uint64_t tin = 0;
    for (const char c : digits)
        tin = tin * 10 + static_cast<std::uint64_t>(c - '0');
    // Zeros stand for a number not known yet; they say nothing about the payee.
    if (tin == 0)
        return std::nullopt;
    // Without a Client ID field every record gets kHashStart, so all records count as one client.
    const std::uint64_t client = m_client ? HashInto(kHashStart, Trim(values[*m_client])) : kHashStart;
    std::uint64_t names = kHashStart;
    for (const std::size_t position : m_names)
        names = HashInto(HashInto(names, Trim(values[position])), "\x1F");
    return TinIdentity{(client << kTinBits) | tin, static_cast<std::uint32_t>(record),
        static_cast<std::uint32_t>(names ^ (names >> 32))};
}

namespace {

// The records of one bucket whose key an earlier record of it has.
void FindInBucket(std::deque<TinIdentity>& identities, std::vector<DuplicateTin>& found)
{
    std::ranges::sort(identities, [](const TinIdentity& a, const TinIdentity& b) {
        return a.key != b.key ? a.key < b.key : a.Record() < b.Record();
    });
    for (std::size_t first = 0; first < identities.size();) {
        const TinIdentity& head = identities[first];
        std::size_t next = first + 1;
        for (; next < identities.size() && identities[next].key == head.key; ++next) {
            const TinIdentity& later = identities[next];
            const ProblemKind kind = later.nameHash == head.nameHash ? ProblemKind::DuplicateTin
                                                                     : ProblemKind::DuplicateTinOtherName;
            // Each later record is paired with the head, and its names are compared with the
            // head's too. For example, records 3, 7 and 9 with one key give 7 against 3 and 9
            // against 3.
            found.push_back({later.Record(), head.Record(), later.Tin(), kind,
                (later.record & TinIdentity::kHadFinding) != 0});
        }
        first = next;
    }
}

} // namespace

std::vector<DuplicateTin> FindDuplicateTins(TinIdentityBuckets& identities)
{
    std::vector<DuplicateTin> found;
    for (std::deque<TinIdentity>& bucket : identities.Buckets())
        FindInBucket(bucket, found);
    // Each record has one identity, so no two share a record number.
    std::ranges::sort(found, {}, &DuplicateTin::record);
    return found;
}

} // namespace tbdm
