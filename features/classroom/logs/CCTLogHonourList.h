#pragma once

#include "app/public/vqEmbeddedPagedList.h"
#include "features/classroom/logs/CCTLogBase.h"

class CCTLogListView;

// The class log of one class inside another screen's list: every kind the list shows, a comment bar under
// each record, pages asked for by the host. The list does not scroll by itself: it is as high as its rows,
// so the host's list scrolls it.
class CCTLogHonourList : public vqEmbeddedPagedList {
public:
    // The kinds the class moments show: board copies, red flowers, questions, picks and quick answers.
    static constexpr int kShownKinds = CCTLogBase::kCopyScreen | CCTLogBase::kRedFlower |
                                       CCTLogBase::kProblem | CCTLogBase::kShake | CCTLogBase::kRush;

    explicit CCTLogHonourList(float width);
    ~CCTLogHonourList() override;

    cocos2d::CCNode* GetNode() override;
    // A new width lays the rows out again at the next SetClass.
    void SetWidth(float width) override;
    // Another class starts again with no rows.
    void SetClass(int classId) override;
    // False while a page is on its way or without a class.
    bool LoadPage(bool first) override;
    bool HasMorePages() override;
    int GetItemCount() override;

private:
    // The list takes the height of its rows once a page is in.
    void FitToRows();

    CCTLogListView* view = nullptr;
    float width;
    // The width the rows were laid out at.
    float shownWidth = 0;
    int classId = 0;
};
