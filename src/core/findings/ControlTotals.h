#pragma once

#include "core/findings/WideAmount.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tbdm {

// An amount the rules accept but the totals leave out, since its text is not a plain decimal
// of at most four decimals: scientific notation (1E-3), or digits past the 1/10000 that a sum
// in 1/10000 cannot hold. The first of a field is named, so that it can be found.
struct UnsummedAmount {
    std::uint64_t record = 0; // from 1
    std::uint64_t line = 0; // the line of the extract, from 1
    std::string value; // as the file holds it
};

// The sum of one amount field's output values over the records it covers.
struct AmountTotal {
    std::uint64_t values = 0; // summed; an empty value counts, as the output carries 0
    WideAmount total; // in 1/10000
};

struct FieldTotal {
    std::uint64_t field = 0; // the value's place in its record, from 1
    std::string label;
    // Whether any summed value has digits past the cents: its totals are shown with four
    // decimals rather than two.
    bool beyondCents = false;
    AmountTotal all;
    std::uint64_t unsummed = 0;
    std::optional<UnsummedAmount> firstUnsummed;

    int Decimals() const
    {
        return beyondCents ? 4 : 2;
    }
};

// The totals of the records of one client, in the order of ControlTotals::fields.
struct ClientTotals {
    std::string clientId; // trimmed, as the output has it
    std::vector<AmountTotal> fields;
};

// Control totals of a full check: for every amount field the extract supplies, the sum of its
// output values over all records, to reconcile with the payroll or ledger the data came from;
// and the same per Client ID where the extract supplies one.
struct ControlTotals {
    std::vector<FieldTotal> fields; // in the order of the record
    std::optional<std::uint64_t> clientField; // the Client ID's place in the record, from 1
    std::vector<ClientTotals> byClient; // in sorted order of the ID

    bool Empty() const
    {
        return fields.empty();
    }
};

} // namespace tbdm
