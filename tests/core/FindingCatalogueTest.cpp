/*
 * Pins the finding catalogue: each problem kind's code and severity, the lookup from code back to
 * kind, and the parsing of severity names. FindingCatalogue is read by position, so its entries
 * must follow the enum's order, one for each kind up to kProblemKindCount.
 */
#include "core/findings/FindingCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace tbdm {
namespace {

// Reports, scripts and --ignore name findings by these codes: they never change.
TEST(FindingCatalogue, TheCodesOfTheRulesAndTheStructureStayAsTheyWere)
{
    // All eighteen kinds listed here have error severity and map both ways between kind and code.
    const std::pair<ProblemKind, std::string_view> stable[] = {
        {ProblemKind::InvalidIndicator, "invalid-indicator"},
        {ProblemKind::InvalidCurrency, "invalid-currency"},
        {ProblemKind::InvalidWholeNumber, "invalid-whole-number"},
        {ProblemKind::InvalidFloatingPoint, "invalid-floating-point"},
        {ProblemKind::InvalidSsn, "invalid-ssn"},
        {ProblemKind::InvalidTin, "invalid-tin"},
        {ProblemKind::InvalidRequiredYear, "invalid-required-year"},
        {ProblemKind::InvalidRequiredDate, "invalid-required-date"},
        {ProblemKind::InvalidDeliveryPoint, "invalid-delivery-point"},
        {ProblemKind::InvalidCode, "invalid-code"},
        {ProblemKind::FormNotFound, "form-not-found"},
        {ProblemKind::KeyNotFound, "key-not-found"},
        {ProblemKind::KeyChecksum, "key-checksum"},
        {ProblemKind::BeginNotFound, "begin-not-found"},
        {ProblemKind::EndNotFound, "end-not-found"},
        {ProblemKind::NoFieldsSelected, "no-fields-selected"},
        {ProblemKind::FieldAllocation, "field-allocation"},
        {ProblemKind::CannotOpen, "cannot-open"},
    };
    for (const auto& [kind, code] : stable) {
        EXPECT_EQ(ProblemKindName(kind), code);
        EXPECT_EQ(SeverityOf(kind), Severity::Error) << code;
        EXPECT_EQ(FindProblemCode(code), kind);
    }
}

// Looked up by position: an entry out of place would give a kind another's texts.
TEST(FindingCatalogue, EveryKindHasItsOwnCompleteEntry)
{
    std::set<std::string_view> codes;
    // The size is asserted first so the loop below indexes only entries that exist.
    ASSERT_EQ(FindingCatalogue().size(), kProblemKindCount);
    for (std::size_t i = 0; i < kProblemKindCount; ++i) {
        const FindingEntry& entry = FindingCatalogue()[i];
        SCOPED_TRACE(entry.code);
        // Entry i must describe kind i, the order that the lookup by position relies on.
        EXPECT_EQ(static_cast<std::size_t>(entry.kind), i);
        EXPECT_TRUE(codes.insert(entry.code).second);
        // Every entry needs a title, an explanation and a fix, and no title ends with a period.
        EXPECT_FALSE(entry.title.empty() || entry.explanation.empty() || entry.fix.empty());
        EXPECT_FALSE(entry.title.ends_with("."));
        // Codes may hold only lower-case letters, digits and hyphens.
        for (const char c : entry.code)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    }
    // Lookup is exact: a code that differs only in case is not found, and neither is the empty
    // code.
    EXPECT_EQ(FindProblemCode("Invalid-Currency"), std::nullopt);
    EXPECT_EQ(FindProblemCode(""), std::nullopt);
}

TEST(FindingCatalogue, SeverityNamesReadBack)
{
    for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Notice})
        EXPECT_EQ(ParseSeverity(SeverityName(severity)), severity);
    // Parsing is case-sensitive, and an unknown name such as "fatal" gives nothing.
    EXPECT_EQ(ParseSeverity("Warning"), std::nullopt);
    EXPECT_EQ(ParseSeverity("fatal"), std::nullopt);
}

} // namespace
} // namespace tbdm
