#pragma once

#include "core/workbook/WorkbookCell.h"
#include "core/workbook/XmlScanner.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tbdm {

// What an .ods book's styles say about its data: which tables are hidden and how a cell
// style's data style shows a number. Read from styles.xml and the automatic styles of
// content.xml; shapes stay put (node-based maps) for as long as the book is open.
class OdsStyles {
public:
    // At the Start of office:styles or office:automatic-styles: reads it through its End.
    void Read(XmlScanner& scanner);

    bool HiddenTable(std::string_view tableStyle) const;

    // The shape of a cell of that style; null for General.
    const NumberShape* CellShape(std::string_view cellStyle) const;

    const NumberShape* Percent() const
    {
        return &m_percent;
    }

private:
    struct CellStyle {
        std::string dataStyle;
        std::string parent;
    };

    void ReadStyle(XmlScanner& scanner);
    void ReadNumberStyle(XmlScanner& scanner, const std::string& name);

    std::map<std::string, NumberShape, std::less<>> m_dataStyles; // only those not General
    std::map<std::string, CellStyle, std::less<>> m_cellStyles;
    std::set<std::string, std::less<>> m_hiddenTables;
    NumberShape m_percent{NumberShape::Kind::Percent, {}};
};

} // namespace tbdm
