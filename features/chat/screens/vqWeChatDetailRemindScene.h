#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class CLCBase;
class CLCListView;

// The mention picker: the members of the current session's group, thirty more each time the user reaches
// the end; a tap hands the member's shown name to the callback and closes the picker. Its search field
// opens the member search, whose pick hands the member's user name and closes both screens.
class vqWeChatDetailRemindScene : public CEasyScene,
                                  public vqListViewCellDelegate,
                                  public vqSearchResultTouchDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/search_remind.json";
    static constexpr int kPage = 30;

    // What the picker reports to the conversation that opened it.
    class vqWeChatDetailRemindCallback {
    public:
        virtual ~vqWeChatDetailRemindCallback() = default;
        virtual void onRemindPicked(const std::string& name) = 0;
    };

    CREATE_FUNC(vqWeChatDetailRemindScene);
    static cocos2d::CCScene* scene();
    ~vqWeChatDetailRemindScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // The opener, which outlives the picker (it lies below it on the scene stack).
    void setCallback(vqWeChatDetailRemindCallback* callback) { m_pCallback = callback; }

    void onSearchResultPicked(uint32_t userId, bool isGroup) override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    int shownCount() const { return m_nShown; }
    CLCListView* memberList() const { return m_pList; }

private:
    vqWeChatDetailRemindScene() = default;
    void addPage();
    void onMembersRead(int result);
    void pop();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnCancel(int id, void* p1, void* p2, void* userData);
    bool OnSearch(int id, void* p1, void* p2, void* userData);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    vqWeChatDetailRemindCallback* m_pCallback = nullptr;
    int m_nShown = 0;
    vqMembersWhenRead m_membersRead;
};
