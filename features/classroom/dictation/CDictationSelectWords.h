#pragma once

#include "ui/scene/CCommonScene.h"

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCListView;
class CLCMultiNodeButton;
class CLCSwitchs;

// Where the teacher leaves words of a dictation out before it starts: every word of the resource with a
// check mark, select all or clear all, and OK, which writes the checked words (in the resource's order)
// into the dictation's selection. It takes the resource's words ("Dictation_Info", a CCArray of
// CDictationWord) and the selection ("WordsListAll", a CCArray it writes into) from the named parameters.
class CDictationSelectWords : public CCommonScene {
public:
    enum Button { kOk = 1, kBack = 2, kSelectAll = 3 };

    // A scene holding a new screen as its user data; null without both parameters.
    static cocos2d::CCScene* scene();
    static CDictationSelectWords* create();
    ~CDictationSelectWords() override;
    bool init() override;
    void onEnter() override;

    bool OnBarTap(int id, void* p1, void* p2, void* userData);
    CLCSwitchs* GetSwitches() const { return m_pSwitches; }
    CLCMultiNodeButton* GetBar() const { return m_pBar; }
    bool AllSelected() const { return m_bAllSelected; }

private:
    CDictationSelectWords() = default;
    void RefreshBar();
    void BuildSwitches();
    void ToggleAll();
    bool Confirm();

    cocos2d::CCArray* m_pWords = nullptr;     // retained
    cocos2d::CCArray* m_pSelected = nullptr;  // retained; written on OK
    CLCListView* m_pList = nullptr;
    CLCSwitchs* m_pSwitches = nullptr;
    CLCMultiNodeButton* m_pBar = nullptr;
    bool m_bAllSelected = false;
    float m_fScale = 1;
};
