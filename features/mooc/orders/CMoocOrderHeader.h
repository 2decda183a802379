#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

namespace vqMoocTableRow {
struct Cell;
}

// The titles above a course's orders: date, buyer and price; the rows below use its columns.
class CMoocOrderHeader : public CLCBase {
public:
    CREATE_FUNC(CMoocOrderHeader);

    void SetWidth(float width);
    bool BuildContent() override;

    // The date, name and price cells across a row: the price column twice its title's width at the right
    // edge, the name column three times its title's width one gap before it, and the date column from the
    // left edge up to one gap before the name.
    static std::vector<vqMoocTableRow::Cell> Cells(float width, float gap, const std::string& date,
                                                   const std::string& name, const std::string& price);
};
