#pragma once

#include "ui/widgets/CListView.h"

#include <cstddef>
#include <vector>

class CLCBase;
class vqFriendSearchScene;
struct CSearchUserInfo;
struct vqGroupSearchRecord;

// The rows of the platform search, from the screen's records in the screen's state. A row's user data
// says what it is: a user id, minus a zone id, kMoreUsers, kMoreGroups, or 0 for headers and the
// separator. A tap that began on a row's add button adds; any other tap opens the user's page, the chat of
// one of the user's groups, or the card of a group the user is not in.
class vqFriendSearchUserListView : public CListView {
public:
    static constexpr int kMoreUsers = -1;
    static constexpr int kMoreGroups = -2;
    static constexpr size_t kOverviewCount = 3;

    static vqFriendSearchUserListView* create();
    bool InitWithScene(cocos2d::CCPoint origin, cocos2d::CCSize size, vqFriendSearchScene* screen);

    // Clearing: every row goes first. From firstUser on, the users found are added in the all-users state
    // (the rows before stay).
    void BuildRows(bool clear, size_t firstUser);

    bool NotifyOwnerTouch(cocos2d::CCNode* node, cocos2d::CCTouch* touch, int phase) override;
    bool NotifyOwnerTap(cocos2d::CCNode* node) override;

    // What tests read: the user data of the rows, in order.
    std::vector<int> RowData();
    // The row of that user data; null when none is loaded.
    CLCBase* RowOf(int data);

private:
    vqFriendSearchUserListView() = default;
    CLCBase* AddRow(const char* templateName, int data);
    void AddUserRow(const CSearchUserInfo& user);
    void AddGroupRow(const vqGroupSearchRecord& group, bool fullForm);
    void OpenRow(int data);

    vqFriendSearchScene* m_pScreen = nullptr;
    // The row whose add button the current touch began on; 0 for none.
    int m_nAddRequested = 0;
};
