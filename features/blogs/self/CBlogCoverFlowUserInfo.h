#pragma once

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCRetained.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

class CLCBase;
class CListView;
class vqJson;

// The statistics labels of one own-blog page, one per tile kind; the page keeps them for its own life.
struct vqBlogCounterLabels {
    cocos2d::CCRetained<cocos2d::CCLabelTTF> labels[5];
};

// One person on the own-blog page: the ids the counters are asked for, the counters (-1 unknown), and the
// cover node, statistics tiles and count rows made from them. A node so that it can stand in a carousel
// slot until its cover node replaces it; it is never drawn itself.
class CBlogCoverFlowUserInfo : public cocos2d::CCNode {
public:
    enum Kind { kFlowers = 1, kRecommended = 2, kVisits = 3, kFollows = 4, kFans = 5 };
    enum RowKind {
        kRowPublic = 1,
        kRowPrivate = 2,
        kRowFavourites = 3,
        kRowClass = 4,
        kRowSchool = 5,
        kRowCounty = 6,
        kRowCity = 7,
        kRowProvince = 8,
    };
    static constexpr int kFirstRowGroup = 1000;
    static constexpr int kUnknown = -1;

    static CBlogCoverFlowUserInfo* create();

    cocos2d::CCNode* BuildCoverNode();
    // The tile's label becomes the page's label of that kind.
    cocos2d::CCNode* MakeCounterTile(int kind, vqBlogCounterLabels* labels);
    void UpdateCounter(int kind, vqBlogCounterLabels* labels) const;
    // The page's rows of this person from group 1000 on, and the page's tiles, as the counters stand.
    void RebuildRows(CListView* page, vqBlogCounterLabels* labels, std::vector<cocos2d::CCNode*>* rowsShown);
    static void SetEntryText(cocos2d::CCRetained<CLCText>* slot, const std::string& name, const char* icon,
                             int count);

    // The statistic of a tile kind; kUnknown for another kind.
    int Count(int kind) const;
    void ResetCounts();
    // The user summary's "data"; the private, favourites and manager-deleted counts only for the owner.
    void TakeUserSummary(vqJson* data, bool owner);
    // A count member as a count: kUnknown when missing, not a number or negative, capped at the int range.
    static int ReadCount(vqJson* data, const char* name);
    static std::string TileText(int count);
    static std::string RowText(int count);

    int user_id = 0;
    int school_id = 0;
    int county = 0;
    int city = 0;
    int province = 0;
    std::vector<int> class_ids;
    std::vector<int> class_counts;
    int cnt_rh = kUnknown;
    int cnt_rec = kUnknown;
    int cnt_view = kUnknown;
    int cnt_follow = kUnknown;
    int cnt_fan = kUnknown;
    int cnt_pub = kUnknown;
    int cnt_prv = kUnknown;
    int cnt_fav = kUnknown;
    int school_count = kUnknown;
    int county_count = kUnknown;
    int city_count = kUnknown;
    int province_count = kUnknown;

private:
    CBlogCoverFlowUserInfo() = default;
    void SetRowTexts();
    void AddRows(CListView* page, std::vector<cocos2d::CCNode*>* rowsShown) const;
    static void AddEntryRow(CListView* page, CLCBase* row, int kind, int value, int* group,
                            std::vector<cocos2d::CCNode*>* rowsShown);
    void SetAreaText(cocos2d::CCRetained<CLCText>* slot, int areaId, int count);

    std::vector<cocos2d::CCRetained<CLCText>> class_rows;
    cocos2d::CCRetained<CLCText> public_row;
    cocos2d::CCRetained<CLCText> private_row;
    cocos2d::CCRetained<CLCText> favourites_row;
    cocos2d::CCRetained<CLCText> school_row;
    cocos2d::CCRetained<CLCText> county_row;
    cocos2d::CCRetained<CLCText> city_row;
    cocos2d::CCRetained<CLCText> province_row;
};
