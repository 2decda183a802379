#pragma once

#include "features/notices/current/CMyEasyScene.h"

#include <string>

class CLCCheckButton;
class CNewNoticeListView;
class CURI;
struct vqAppEntry;

// The notices app: up to three tabs of the notices the user received, published or manages (one tab in
// the message centre's and the data statistics app's variants), and the entry a shared notice id opens
// its detail through. Screens opened from it mark its tabs for reloading with the notice lists' reload
// marks (NoticeListMarks.h).
class CNewNoticeListScene : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/circulars.json";
    static constexpr int kAppId = 1005;
    static constexpr int kTabs = 3;
    // A shared id longer than this, or holding control characters, is refused.
    static constexpr size_t kMaxSharedIdBytes = 128;
    // The app that opens only the managed list.
    static constexpr int kDataStatAppId = 1058;

    CREATE_FUNC(CNewNoticeListScene);
    // params: "id" (a shared notice) and "from"; may be null.
    static cocos2d::CCScene* sceneFromApp(CURI* params);
    static cocos2d::CCScene* sceneForMessageCenter();
    // The entry of the notices app: this design or the older one, by the entry name the version chose.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~CNewNoticeListScene() override;

    bool init() override;
    void onEnter() override;

    // Whether a shared notice id may be asked for.
    static bool IsValidSharedId(const std::string& id);

    int GetTabCount() const { return tabCount; }
    CLCCheckButton* GetTabButton(int i) const { return tabButtons[i]; }
    CNewNoticeListView* GetView(int i) const { return views[i]; }
    CLCBase* GetComposeButton() const { return composeButton; }
    bool IsOpenShared() const { return openShared; }
    unsigned char GetReloadMarks() const { return reloadMarks; }
    void SelectTab(int index);

    void OnNoticesChanged(int id, void* marks, void* p2, void* userData);

private:
    CNewNoticeListScene() = default;
    bool InitControls();
    void LayoutTabs(int count);
    CNewNoticeListView* CreateListView(int kind);
    bool OpenSharedNotice();
    bool HoldsNoticePower() const;
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnComposeClicked(int id, void* p1, void* p2, void* userData);
    bool OnSmsClicked(int id, void* p1, void* p2, void* userData);

    CLCBase* tabBar = nullptr;
    CLCBase* tabPanels[kTabs] = {};
    CLCCheckButton* tabButtons[kTabs] = {};
    CNewNoticeListView* views[kTabs] = {};
    CLCBase* composeButton = nullptr;
    CLCBase* emptyTemplate = nullptr;           // retained
    cocos2d::CCArray* cellTemplates = nullptr;  // retained
    int tabCount = 0;
    // Marked by the screens opened from it: not 0 reloads every tab on return.
    unsigned char reloadMarks = 0;
    bool openShared = false;
    bool messageCentre = false;
    bool fromDataStat = false;
    std::string sharedId;
};
