#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d

// The screen with the standard top bar above a main area ("ui/CommonScene/CommonScene.json"): it shows
// the bar buttons a derived screen lists in buttonOrder, routes them to virtual operations, fits the
// title, pins footers at the bottom of the main area and gives the main window the size its policy asks.
class CNewCommonTitle;

class CCommonScene : public CEasyScene {
public:
    // Bar button codes for buttonOrder.
    enum { kOk = 1, kSetup, kSend, kSearch, kDelete, kPrev, kNext, kMore, kShare };
    // Window policies.
    enum { kKeepWindow = 1, kFirstWindow = 2, kWorkArea = 3 };

    CREATE_FUNC(CCommonScene);
    ~CCommonScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    virtual void OnBackButton(cocos2d::CCObject* sender, int event);
    virtual void OnOkButton(cocos2d::CCObject*, int) {}
    virtual void OnSetupButton(cocos2d::CCObject*, int) {}
    virtual void OnSendButton(cocos2d::CCObject*, int) {}
    virtual void OnSearchButton(cocos2d::CCObject*, int) {}
    virtual void OnDeleteButton(cocos2d::CCObject*, int) {}
    virtual void OnMoreButton(cocos2d::CCObject*, int) {}
    virtual void OnPrevButton(cocos2d::CCObject*, int) {}
    virtual void OnNextButton(cocos2d::CCObject*, int) {}
    virtual void OnShareButton(cocos2d::CCObject*, int) {}
    // Jumps the current list ("curlistview") to its beginning, or to its end when it shows its beginning.
    virtual void OnTitleClicked(cocos2d::CCObject* sender, int event);
    // Shrinks the title by 5% steps to fit 95% of the main width, down to half its first font size.
    virtual void SetTitle(const char* text);
    // The drawn title bar's events: 2000 back, 2001 title; derived screens handle their button ids.
    virtual bool OnCommand(int id, void* p1, void* p2, void* userData);
    virtual bool OnCloseCallback(int, cocos2d::CCObject*, cocos2d::CCObject*, cocos2d::CCObject*);

    void RemoveTopBar();
    // Replaces the layout's bar by a drawn one at the top of the main area.
    void UseNewTitleBar(cocos2d::ccColor3B barColor, const char* title, bool arrow,
                        cocos2d::ccColor3B textColor);
    CNewCommonTitle* GetNewTitleBar() const { return m_pNewTitle; }
    void GetTitleText(std::string* out);
    // Pins node at the bottom of the main area above an optional separator line; the main area
    // shrinks by both, counted from the base main area each time. A scroll view is fitted to the rest.
    void SetFooterNode(float separatorHeight, cocos2d::CCNode* node, cocos2d::ccColor3B separatorColor,
                       cocos2d::extension::CCScrollView* view);
    // The nodes stacked first to last from top to bottom, pinned as one footer.
    void SetFooterNodes(float separatorHeight, cocos2d::CCArray* nodes, cocos2d::ccColor3B separatorColor,
                        cocos2d::extension::CCScrollView* view);
    // Pins node at the top of the main area on a band of the colour, heightValue taller than the node; the
    // main area shrinks by the band and keeps any footer. A scroll view is fitted to the rest.
    void SetHeaderNode(float heightValue, cocos2d::CCNode* node, cocos2d::ccColor3B background,
                       cocos2d::extension::CCScrollView* view);
    // The nodes stacked first to last from top to bottom, pinned as one header.
    void SetScrollContent(float heightValue, cocos2d::CCArray* nodes, cocos2d::ccColor3B background,
                          cocos2d::extension::CCScrollView* view);
    // A message box whose every button closes the screen.
    void ShowMessageAndClose(const char* text, int flags);
    // Gives the window back the size and mode it had before this screen applied its policy.
    void RestoreWindowSize();

    static void ResizeMainWindow(cocos2d::CCSize size, int mode, bool topMost);
    // The window's size and mode before the first common screen applied its policy: the normal window.
    // False before any common screen was made.
    static bool GetFirstWindow(cocos2d::CCSize* size, int* mode);

    std::vector<int> buttonOrder;
    int windowPolicy = kKeepWindow;
    bool keepTopMost = false;
    bool gradientTitle = false;
    cocos2d::ccColor3B gradientTitleColor{0, 0, 0};

    cocos2d::CCSize mainSize, baseMainSize;
    cocos2d::CCPoint mainPosition, baseMainPosition;

protected:
    cocos2d::ui::Widget* m_pMainPanel = nullptr;

private:
    void ApplyWindowPolicy();
    bool BindBarButtons();
    void PlaceBarButtons();
    void PinFooter(float separatorHeight, cocos2d::CCNode* footer, float height,
                   cocos2d::ccColor3B separatorColor, cocos2d::extension::CCScrollView* view);
    // The main area of the base one less the header band above and the footer below.
    void FitMainArea(cocos2d::extension::CCScrollView* view);
    // One layer as wide as the main area with the nodes stacked first to last from its top.
    cocos2d::CCNode* StackNodes(cocos2d::CCArray* nodes) const;
    void OnMsgBoxClosed(int eventId, int buttonId, void* box, void* sender);

    CHideNodeTool m_hideTools[9];
    cocos2d::ui::Widget* m_pTopPanel = nullptr;  // retained
    cocos2d::CCNode* m_pFooterNode = nullptr;
    cocos2d::CCNode* m_pSeparator = nullptr;
    float m_fFooterHeight = 0;  // the footer with its separator
    cocos2d::CCNode* m_pHeaderBand = nullptr;
    CNewCommonTitle* m_pNewTitle = nullptr;  // a child
    float m_fInitialTitleFontSize = 0;
    int m_nWindowModeAtInit = 0;
    cocos2d::CCSize m_frameSizeAtInit;
    int m_nWantedMode = 0;
    cocos2d::CCSize m_wantedSize;
};
