#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

class CImageCellInfo;
class CImageListView;
class CLCBase;

// The full-screen picture viewer: one picture per page, swiped or turned with the arrows, a top bar with
// the page number and count, a size panel with the picture's pixel size and one action button chosen by
// the mode: save the picture (0), delete it from the list (1) or select it, up to the named parameter
// "maxselect" (2). A tap shows or hides the bars, a double tap closes. Callers read the records back
// (marks, remaining records, turns) from the list view after the viewer closed. Through `event` it
// reports 1001 with the current record when saving (handled: the caller saved it) and 1002 on closing.
class CImageViewScene : public CEasyScene {
public:
    static constexpr int kEventSave = 1001;
    static constexpr int kEventClosed = 1002;
    enum Mode { kModeView = 0, kModeDelete = 1, kModeSelect = 2 };

    CREATE_FUNC(CImageViewScene);

    bool init() override;
    void onEnter() override;
    void visit() override;
    // The back key closes the viewer.
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The caller's panel takes the size panel's place, at the origin with touch priority -100.
    bool SetBottomPanel(cocos2d::CCNode* panel);
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    CImageListView* GetListView() const { return m_pListView; }
    void SetBarsLocked(bool locked) { m_bBarsLocked = locked; }

    // The control of that name, also inside the bars lifted out of the layout onto the scene.
    cocos2d::CCNode* FindViewerControl(const char* name);
    void ShowBars(bool show);
    bool OnListEvent(int id, void* record, void* page, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void Save();
    void Delete();
    void Turn();
    void ToggleSelect();
    void Close();

    CVQEvent event;

private:
    enum Action { kNext = 1, kPrevious, kClose, kTurn, kSave, kDelete, kSelect };

    bool PlaceListView();
    void SpreadOverWindow();
    void BindButton(const char* name, Action action);
    void UpdateButtons(CImageCellInfo* record);
    void UpdateSaveButton();
    void UpdateSizeLabel(CImageCellInfo* record);
    void LiftToScene(cocos2d::CCNode* node);
    int CountSelected() const;

    int m_nMode = kModeView;
    int m_nMaxSelect = -1;  // none
    CImageListView* m_pListView = nullptr;  // a child of the root control
    cocos2d::CCNode* m_pTopBar = nullptr;
    cocos2d::CCNode* m_pNextButton = nullptr;
    cocos2d::CCNode* m_pPreviousButton = nullptr;
    cocos2d::CCNode* m_pBottomPanel = nullptr;
    cocos2d::CCNode* m_pSizePanel = nullptr;
    CLCBase* m_pSaveButton = nullptr;
    CLCBase* m_pDeleteButton = nullptr;
    CLCBase* m_pSelectButton = nullptr;
    bool m_bBarsLocked = false;
    bool m_bClosed = false;
    bool m_bSizeShown = false;
    int m_nShownWidth = 0;
    int m_nShownHeight = 0;
};
