/*
 * Makes and recognises temporary-file names of one pattern: a fixed prefix, eight characters from
 * 62 letters and digits, and a fixed suffix.
 */
#include "core/io/TemporaryFiles.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace tbdm {
namespace {

constexpr std::string_view kPrefix = ".tbdm-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomLength = 8;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsLetterOrDigit(char c)
{
    return kAlphabet.find(c) != std::string_view::npos;
}

} // namespace

std::string RandomTemporaryName()
{
    std::random_device device;
    // Two 32-bit draws make 64 bits; each step takes the remainder by 62 as a character and
    // divides, so eight characters use about 48 bits.
    std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        name.push_back(kAlphabet[bits % kAlphabet.size()]);
        bits /= kAlphabet.size();
    }
    name.append(kSuffix);
    return name;
}

bool IsTemporaryFileName(std::string_view name)
{
    // Length is checked first: 6 + 8 + 4 = 18 characters.
    if (name.size() != kPrefix.size() + kRandomLength + kSuffix.size() || !name.starts_with(kPrefix)
        || !name.ends_with(kSuffix))
        return false;
    const std::string_view middle = name.substr(kPrefix.size(), kRandomLength);
    return std::all_of(middle.begin(), middle.end(), IsLetterOrDigit);
}

} // namespace tbdm
