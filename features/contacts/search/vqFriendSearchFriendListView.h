#pragma once

#include "features/contacts/search/CSearchMatchInfo.h"
#include "ui/widgets/CListView.h"

#include <string>
#include <vector>

class CLCBase;
class vqFriendSearchFriendScene;

// The results of the contact search: an overview of at most three friends and three zones with a more
// row for each kind, or every match of one kind, in the order of the friend and zone lists.
class vqFriendSearchFriendListView : public CListView {
public:
    enum State { kOverview = 0, kAllFriends = 1, kAllZones = 2 };
    enum RowKind {
        kZoneRow = 3,
        kFriendRow = 10,
        kLastFriendRow = 11,
        kLastZoneRow = 12,
        kFriendsHeader = 13,
        kMoreFriends = 14,
        kSeparator = 15,
        kZonesHeader = 16,
        kMoreZones = 17
    };
    static constexpr int kOverviewCount = 3;

    static vqFriendSearchFriendListView* create();
    bool InitWithScene(cocos2d::CCPoint origin, cocos2d::CCSize size, vqFriendSearchFriendScene* screen);

    // Matches the user's friends and zones (but those of forms 210 and 310) against the text as typed.
    void Search(const std::string& text);
    void Rebuild();
    // Back from a full list to the overview when the other kind matched too; false when there is nothing
    // to go back to.
    bool BackToOverview();

    bool NotifyOwnerTap(cocos2d::CCNode* node) override;

    // What tests read.
    int GetState() const { return m_nState; }
    int FriendsMatched() const { return m_nFriendsMatched; }
    int ZonesMatched() const { return m_nZonesMatched; }
    // The kinds of the rows, in order.
    std::vector<int> RowKinds();

private:
    vqFriendSearchFriendListView() = default;
    void AddRow(int kind, int id);
    void AddMatches(int kind, size_t limit);

    vqFriendSearchFriendScene* m_pScreen = nullptr;
    std::vector<CSearchMatchInfo> m_candidates;
    int m_nFriendsMatched = 0;
    int m_nZonesMatched = 0;
    int m_nState = kAllFriends;
};
