#pragma once

#include "features/chat/screens/vqChatSearchBar.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

class CGroupUserInfo;
class CLCBase;
class CLCEdit;
class CLCListView;

// The mention picker's search: the members of the current group whose user name, or else card name,
// holds the typed text (letter case counts), each with the match in colour. A tap hands the member's
// id to the target.
class vqWeChatSearchRemindScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = vqChatSearchBar::kLayout;
    static constexpr cocos2d::ccColor3B kMatchColour = vqChatSearchLine::kMatchColour;
    // The row's shown name: three labels (before, the match, after) under this tag.
    static constexpr int kMatchLineTag = vqChatSearchLine::kLineTag;

    class Target {
    public:
        virtual ~Target() = default;
        virtual void onSearchResultPicked(int userId, bool isGroup) = 0;
    };

    CREATE_FUNC(vqWeChatSearchRemindScene);
    static cocos2d::CCScene* scene();
    ~vqWeChatSearchRemindScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // The opener, which lies below this screen on the scene stack.
    void setTarget(Target* target) { m_pTarget = target; }

    // Shows the members matching the text.
    void search(const std::string& text);
    // The name a member is shown by: the card name when only it holds the text, else the user name (the
    // card name when there is none).
    static std::string shownName(const CGroupUserInfo& member, const std::string& text);
    static bool matches(const CGroupUserInfo& member, const std::string& text);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    CLCEdit* searchField() const { return m_bar.field; }
    CLCListView* resultList() const { return m_bar.list; }
    cocos2d::CCNode* noResultLabel() const { return m_bar.empty; }
    const std::vector<int>& results() const { return m_results; }

private:
    vqWeChatSearchRemindScene() = default;
    void clearResults();
    bool OnFieldEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void pop();

    vqChatSearchBar m_bar;
    CLCBase* m_pMemberRow = nullptr;  // one of the bar's templates
    Target* m_pTarget = nullptr;
    std::string m_strKey;
    std::vector<int> m_results;
};
