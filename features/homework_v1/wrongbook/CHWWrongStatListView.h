#pragma once

#include "engine/core/ccMacros.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookList.h"

#include <vector>

class CHWWrongStatInfo;
class CLCTable;

// The wrong-question statistics of a school or an area by its next level: one table row per sub-area with
// its counts and right rate and a total row for two or more. A row opens that sub-area's statistics, the
// detail link the area's list of items; the page exports as "report.csv". Loads page 1 only.
class CHWWrongStatListView : public vqHWWrongBookList {
public:
    CREATE_FUNC(CHWWrongStatListView);

    bool Init(const CHWWrongExtraInfo& record, const cocos2d::CCSize& viewSize);
    bool OnDetailClicked(int id, void* p1, void* p2, void* userData);
    bool OnTableRowTapped(int id, void* p1, void* p2, void* userData);
    // Offers the loaded rows for saving; a failed write tells why, a cancelled dialog writes nothing.
    bool ExportCsv();
    // The sub-areas in the table's order, the larger published count first.
    std::vector<CHWWrongStatInfo*> Rows() const;
    // Sub-areas with more published items come first.
    static bool CompareByPublished(const CHWWrongStatInfo* a, const CHWWrongStatInfo* b);

    CHWWrongExtraInfo area;
    CLCTable* table = nullptr;  // a cell of the list

protected:
    std::string PagePath(int page) const override;
    bool ParsePage(vqJson* reply) override;
    void BuildHeader() override;

private:
    CHWWrongStatListView() = default;
    bool AddTable();
};
