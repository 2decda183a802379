#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqCustomGroupMemberCard;
class vqSchoolMgrInfo;
class vqSchoolMngData;
class vqUserInfo;

// One custom group's members under a header per initial, filtered by the search text. A member of the group
// manages it from the more menu: add members (the creation flow's member step), rename, remove several at
// once, dismiss after an SMS code. Each change is sent once: while it is on its way its button sends nothing.
class vqCustomGroupDetailScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/qunxq.json";
    enum RowType { kMemberRow = 0, kLetterRow = 1 };
    enum MenuItem { kAddMembers = 0, kRename = 1, kDismiss = 2, kBatch = 3 };
    enum PanelButton {
        kRenameCancel = 0,
        kRenameConfirm = 1,
        kDismissCancel = 2,
        kDismissConfirm = 3,
        kBatchCancel = 4,
        kBatchRemove = 5
    };
    static constexpr intptr_t kDismissed = 3;
    static constexpr intptr_t kMembersRemoved = 5;
    static constexpr int kNameCharacters = 12;

    static vqCustomGroupDetailScene* create(int kind, int orgId, int groupId);
    static cocos2d::CCScene* scene(int kind, int orgId, int groupId);
    ~vqCustomGroupDetailScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    // The back key slides an open member card out before it leaves the page.
    void keyBackClicked() override;
    // The member's card over the page.
    bool openCard(vqUserInfo* member);
    vqCustomGroupMemberCard* MemberCard() const { return memberCard.get(); }

    void onMembers(int status, void* data);
    void onMemberInfos(int status, void* data);
    void refill(bool rebuild);
    bool onSearch(int id, void* p1, void* p2, void* userData);
    bool onMenuItem(int id, void* p1, void* p2, void* userData);
    bool onPanelButton(int id, void* p1, void* p2, void* userData);
    bool requestSmsCode(int id, void* p1, void* p2, void* userData);
    void onSmsCodeSent(int status, vqHttpResponse* response, void* userData);
    void onRenameReply(int code, void* userData);
    void onGroupChanged(int code, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    // What the rows show now: the header letters (with their counts) and the members, in order.
    struct Row {
        RowType type;
        char letter;
        vqUserInfo* member;  // null for a header
    };
    const std::vector<Row>& Rows() const { return m_rows; }
    vqSchoolMgrInfo* GetMgrInfo() const;
    CLCText* TitleLabel() const { return titleLabel; }
    CLCButton* CodeButton() const { return codeButton; }
    bool InBatchMode() const { return batchMode; }
    // Whether the panel (by its layout name) is shown on the page.
    bool IsShown(const char* panel) const;

    // Not owned; set after every change of the group.
    bool* changedFlag = nullptr;
    // The name the opener knows the group by; the title shows it.
    std::string groupName;

private:
    vqCustomGroupDetailScene(int kind, int orgId, int groupId);
    bool FindWidgets(CLCBase* root);
    void BindButtons(CLCBase* root);
    void TakeOutPanels();
    void Show(CLCBase* panel, bool shown);
    void SetBatchMode(bool on);
    void ReadMembers();
    void SetChanged();
    void Rename();
    void Dismiss();
    void RemoveTicked();
    CLCBase* createMemberRow(vqUserInfo* member);
    CLCBase* createLetterRow(char letter);
    void RefreshTickBox(cocos2d::CCNode* row);
    bool onCheckTapped(int id, void* p1, void* p2, void* userData);
    bool onMemberTapped(int id, void* p1, void* p2, void* userData);
    bool onGroupChat(int id, void* p1, void* p2, void* userData);
    bool onMore(int id, void* p1, void* p2, void* userData);

    cocos2d::CCRetained<vqCustomGroupMemberCard> memberCard;
    CLCListView* memberList = nullptr;
    CLCBase* memberRowTemplate = nullptr;  // retained
    CLCBase* letterRowTemplate = nullptr;  // retained
    // Retained, and on the page only while shown: a hidden panel's fields would still take touches.
    CLCBase* renamePanel = nullptr;
    CLCBase* dismissPanel = nullptr;
    CLCBase* moreMenu = nullptr;
    CLCBase* batchPanel = nullptr;
    CLCBase* bottomPanel = nullptr;
    CLCButton* codeButton = nullptr;
    CLCEdit* nameEdit = nullptr;
    CLCEdit* codeField = nullptr;
    CLCEdit* searchField = nullptr;
    CLCText* titleLabel = nullptr;
    CLCBase* moreButton = nullptr;
    vqLoginClientHolder loginClient;
    bool reloadFlag = false;
    bool m_entered = false;
    bool batchMode = false;
    bool m_sending = false;
    bool m_codePending = false;
    std::map<char, int> letterCounts;
    std::string searchText;
    vqSchoolMngData* pageData = nullptr;  // retained
    int orgId = 0;
    int groupId = 0;
    int kind = 0;
    std::vector<Row> m_rows;
    // The members the rows show, held: a new read empties the request object's list before its reply.
    cocos2d::CCRetainedList<vqUserInfo> m_shown;
};
