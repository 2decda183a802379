#pragma once

#include "features/rewards/gift/vqGiftRecord.h"
#include "features/rewards/ranking/vqRankEntry.h"

namespace cocos2d {
class CCPoint;
}
class CLCBase;

// The rows of the red-flower screens made from their layout's templates: a flower record (giver, time,
// reason, remark and one picture per flower) and a ranking row (medal, pupil, count). Templates are
// retained while the rows object lives.
class vqFlowerRows {
public:
    static constexpr const char* kFlowerPicture = "ui/RedFlower/flower01.png";
    static constexpr const char* kTakenBackPicture = "ui/RedFlower/flower02.png";
    // A row never draws fewer flowers than the giving screen can send at once.
    static constexpr int kMinFlowersShown = 3;

    // Any template may be null; its rows are then not made.
    vqFlowerRows(CLCBase* recordTemplate, CLCBase* rankTemplate, CLCBase* closingTemplate);
    ~vqFlowerRows();
    vqFlowerRows(const vqFlowerRows&) = delete;
    vqFlowerRows& operator=(const vqFlowerRows&) = delete;

    // Autoreleased rows, or null without the template.
    CLCBase* MakeRecordRow(const vqGiftRecord& record) const;
    // index: the row's place in the whole ranking (medals for the first three with a count).
    CLCBase* MakeRankRow(const vqRankEntry& entry, int index) const;
    CLCBase* MakeClosingRow() const;
    // How many flower pictures a record row draws for count flowers.
    int FlowersShown(int count) const;
    // Whether the touch at the world location lies on the row's giver (picture or name).
    static bool TouchesGiver(CLCBase* row, const cocos2d::CCPoint& location);

private:
    void addFlowers(CLCBase* row, const vqGiftRecord& record) const;

    CLCBase* m_pRecord;
    CLCBase* m_pRank;
    CLCBase* m_pClosing;
    int m_nMaxFlowers = kMinFlowersShown;
};
