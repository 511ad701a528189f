#pragma once

#include <stdexcept>
#include <string>

namespace tbdm {

// A workbook that does not hold together: its zip directory, a part's compressed bytes or a
// part's XML. part is the entry's name inside the archive ("xl/worksheets/sheet1.xml"), empty
// for the archive itself; what says in plain English what is wrong, without a final period.
// The import turns it into the message a person reads, naming the file and the part.
class WorkbookFault : public std::runtime_error {
public:
    WorkbookFault(std::string part, const std::string& what)
        : std::runtime_error(what)
        , m_part(std::move(part))
    {
    }

    const std::string& Part() const
    {
        return m_part;
    }

private:
    std::string m_part;
};

} // namespace tbdm
