#pragma once

#include "app/public/vqClassBookScreen.h"
#include "features/ebook/view/CBookView.h"
#include "ui/scene/CCommonScene.h"

#include <string>

class CBookInfo;
class CSideBarMenu;
class CClassBookRscLayer;
class CClassBookToolLayer;
class CShowWord;
class CTouchLayerColor;
class vqHttpResponse;

// The class book: one book full-screen in a book view, or a blank board to draw on, between two side bars of
// its commands (or, while the teaching-tool menu runs, the menu's bar instead), keys and wheel paging, the
// page shown last per book and the user's playback options. Opened with the named parameter "BookInfo".
class CClassBookScene : public CCommonScene, public vqBookViewOwner, public vqClassBookScreen {
public:
    // The teaching-tool menu's command that brings an open class book back.
    static constexpr int kMenuReturnToBook = 1003;
    static constexpr int kBooksChanged = 1066;
    static constexpr int kCloseTool = 1065;
    enum Command {
        kBoard = 101,
        kBook = 102,
        kFocus = 111,
        kClickRead = 112,
        kTools = 114,
        kClose = 115,
        kDirectory = 3001,
        kPrevPage = 3002,
        kResources = 3004,
        kNextPage = 3003,
        kLayout = 3010,
        kLayoutToo = 3011,
        kDictation = 3012,
        kRange = 3013,
        kContinuity = 3014,
        kRepeat = 3015,
        kTranslate = 3016,
        kRect = 3017,
    };
    // The commands a clip over the book holds off, from the board's to the range's.
    static constexpr int kFirstBookCommand = 101;
    static constexpr int kKeysBlocked = 0x1;
    static constexpr int kWheelBlocked = 0x2;
    static constexpr int kHoverBlocked = 0x4;

    // A new scene holding the class book of "BookInfo"; null without one.
    static cocos2d::CCScene* scene();
    static CClassBookScene* create();
    ~CClassBookScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool DoCommand(int command);
    // Windows key-down codes; false passes the key on.
    bool OnKey(int message, int keyCode);
    // The mouse moving over the book with no button held, in world coordinates.
    void OnHover(const cocos2d::CCPoint& point);
    void AuditBook(bool pass);
    // Writes the book as JSON to "books/ctbrsc<id>.json" under the shared folder.
    bool SaveLocalCopy();
    static std::string LocalCopyPath(const CBookInfo* book);

    int GetToolMask() override { return m_nToolMask; }
    void SetToolMask(int mask) override;
    void HideResourceLayer() override;
    void ShowToolLayer() override;
    void ReselectTool() override;
    void CloseTool() override;
    void OpenWordCard(CBookPageInfo* page, CPageFixRscWord* word) override;
    cocos2d::CCPoint PlayerButtonsOrigin() override { return m_mainOrigin; }
    cocos2d::ccColor3B BlankPageColour() override { return m_boardColour; }

    uint64_t GetBookIndexId() override;
    uint64_t GetCurrentIndexId() override;

    CBookView* GetBookView() const { return m_pView; }
    // The bar on that side; null while the teaching-tool menu runs.
    CSideBarMenu* GetSideBar(bool right) const { return right ? m_pRightBar : m_pLeftBar; }
    bool IsBoardShown() const { return m_pView && m_pView == m_pBoardView; }
    CBookInfo* GetBook() const { return m_pBook; }
    CShowWord* GetWordCard() const { return m_pWordCard; }
    cocos2d::CCNode* GetPickerShade() const { return m_pPickerShade; }
    CClassBookToolLayer* GetToolLayer() const { return m_pToolLayer; }
    CClassBookRscLayer* GetResourceLayer() const { return m_pResourceLayer; }
    // The page index shown first: the stored one when the book has it, else the first chapter's.
    int FirstPageIndex() const;

private:
    CClassBookScene() = default;
    void MakeSideBars();
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    // Both bars alike: an item shown or hidden, pressed or not, on or off.
    void ShowBarItem(int command, bool shown);
    void SetBarItemState(int command, int state);
    void SetBarToggle(int command, bool on);
    // A blank book of ten pages to draw on, in place of the book, and back.
    void ShowBoard();
    void ShowBook();
    CBookInfo* BoardBook();
    // The resource picker of the shown page's chapter, over the scene.
    bool OpenResourcePicker();
    bool OnPickerEvent(int id, void* p1, void* p2, void* userData);
    // The resources of the shown page along the foot of the book; its add button opens the picker.
    bool ToggleResourceLayer();
    bool OnResourceBarEvent(int id, void* p1, void* p2, void* userData);
    // The two bars along the foot of the book rise from below it and sink away again.
    void SlideIn(cocos2d::CCNode* bar);
    void SlideAway(CTouchLayerColor* bar, CVQEvent* events);
    // The drawing tool bar along the foot of the book, shown or put away.
    bool ToggleToolLayer();
    bool OnToolCommand(int id, void* p1, void* p2, void* userData);
    // Hands the bar's current tool to the page's drawing layer.
    void ApplyDrawTool();
    // Command 43: the rectangle the teacher drags next is rubbed out of the drawing.
    void StartAreaRubber();
    void OnAuditAnswer(int eventId, int buttonId, void* box, void* sender);
    bool OnKeyEvent(int id, void* p1, void* p2, void* userData);
    void OnGlobalCloseTool(int id, void* p1, void* p2, void* userData);
    // Saves the chapters' resource lists left alone for a while.
    void FlushIdleLists(float);
    void OnWordCardClosed();
    void OnAuditReply(int status, vqHttpResponse* response, void* userData);
    // The kept view of that layout (the board's for kOnePage), made on first use; null when it cannot be
    // made.
    CBookView* MakeView(int mode);
    // Shows the view at that page in place of the current one, which keeps its state for a return.
    bool SwitchView(CBookView* view, int page);
    // A command of the teaching-tool menu that the shown view's drawing layer heard (event 2000).
    bool OnViewCommand(int id, void* command, void* p2, void* userData);
    // Between two pages at a time and the scrolling column, at the same page.
    void ToggleLayout();
    void ShowLayoutItems();
    void LoadOptions();
    void SaveOptions();
    void ApplyOptions();
    void ToggleOption(bool* option, bool marks);
    void ShowMenuItems();

    CBookInfo* m_pBook = nullptr;  // retained
    CBookView* m_pView = nullptr;
    CBookView* m_pPagedView = nullptr;   // retained
    CBookView* m_pScrollView = nullptr;  // retained
    CBookView* m_pBoardView = nullptr;   // retained
    CBookView* m_pViewBeforeBoard = nullptr;
    CBookInfo* m_pBoardBook = nullptr;  // retained
    CSideBarMenu* m_pLeftBar = nullptr;
    CSideBarMenu* m_pRightBar = nullptr;
    CShowWord* m_pWordCard = nullptr;
    cocos2d::CCNode* m_pPickerShade = nullptr;
    CClassBookToolLayer* m_pToolLayer = nullptr;
    CClassBookRscLayer* m_pResourceLayer = nullptr;
    cocos2d::CCPoint m_mainOrigin;
    cocos2d::CCSize m_viewSize;
    cocos2d::ccColor3B m_boardColour{255, 255, 255};
    // The tool bar's tool while the area rubber's rectangle is dragged (0 without a tool bar).
    int m_nToolAfterClip = 0;
    int m_nToolMask = kNoTool;
    int m_nAuditSent = 0;
    bool m_bContinuity = false;
    bool m_bRepeat = false;
    bool m_bRect = false;
    bool m_bTranslate = false;
};
