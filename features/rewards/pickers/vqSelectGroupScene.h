#pragma once

#include "features/rewards/pickers/vqSelectUserItem.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class CLCBase;
class CLCListView;
class CListView;
class vqSelectUserScene;

// The zone picker the forwarding user picker opens: the user's zones (not those of kinds 210 and 310),
// 25 at a time; a confirmed zone goes back through the user picker's parameter record.
class vqSelectGroupScene : public CEasyScene, public vqSelectUserOpener {
public:
    static constexpr const char* kLayout = "ui/searchUser/search_0.json";
    static constexpr int kRowsPerCall = 25;

    CREATE_FUNC(vqSelectGroupScene);
    vqSelectGroupScene();
    ~vqSelectGroupScene() override;
    // The zone picker in a new scene over the opening user picker, which it holds.
    static cocos2d::CCScene* sceneFor(vqSelectUserScene* picker);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    int GetPickerSourceKind() override { return kGroupPicker; }

    void FillList(bool reset);
    void OnConfirm(int eventId, int buttonId, void* box, void* sender);
    CListView* list() const;
    int pendingZone() const { return m_nPending; }

private:
    static bool Offered(const CGroupInfo* zone);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnReturn(int id, void* p1, void* p2, void* userData);

    vqSelectUserScene* m_pPicker = nullptr;  // retained
    CLCBase* m_pRow = nullptr;               // retained
    CLCListView* m_pList = nullptr;
    size_t m_nNext = 0;
    int m_nPending = 0;
    bool m_bEntered = false;
};
