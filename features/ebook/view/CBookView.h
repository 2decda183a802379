#pragma once

#include "engine/core/CCLayer.h"
#include "features/ebook/view/CLCBookPage.h"
#include "features/ebook/view/vqChantPlaylist.h"
#include "features/ebook/view/vqPageDrawings.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>
#include <vector>

class CBookEditUpload;
class CBookInfo;
class CChantRscEdit;
class CBottomPopEdit;
class CLabelSelect;
class CBookKPInfo;
class CBookSidePanel;
class CClipFromView;
class CBookPageInfo;
class CBookTableView;
class CDownloadTask;
struct CDictationInfo;
class CListView;
class CPageFixRscBase;
class CPageFixRscChant;
class CPageFixRscDictation;
class CPageFixRscWord;
class CTouchLayer;
namespace cocos2d::extension {
class CCScrollView;
class CCTableViewCell;
}

// What a book view asks of the scene that shows it.
class vqBookViewOwner : public vqBookPageOwner {
public:
    // 0 no tool; 255 a pop-up such as the word card is open.
    static constexpr int kNoTool = 0;
    static constexpr int kPopupTool = 255;
    virtual int GetToolMask() = 0;
    virtual void SetToolMask(int mask) = 0;
    virtual void CloseTool() = 0;
    // The resource bar along the book's foot goes, as when the teacher starts drawing.
    virtual void HideResourceLayer() = 0;
    // The tool bar comes back once a new area is on its page.
    virtual void ShowToolLayer() = 0;
    // The tool bar comes back with the tool it had before a rectangle was rubbed out.
    virtual void ReselectTool() = 0;
    // The card of a word area tapped on a page.
    virtual void OpenWordCard(CBookPageInfo* page, CPageFixRscWord* word) = 0;
    virtual cocos2d::CCPoint PlayerButtonsOrigin() = 0;
};

// The pages of one book, one or two at a time or all of them in one column that scrolls, under the
// whiteboard's drawing layer, whose strokes stay on their pages across the layouts: paging, the page
// shown last per book, the chant and word areas under a click, the highlight of the chant being heard with
// its translation, and chant playback (alone, on through the unit, paused after each chant, repeated, or a
// range marked by its first and last chant).
class CBookView : public cocos2d::CCLayer, public CVQEvent {
public:
    enum Layout { kOnePage = 1, kTwoPages = 2, kScroll = 3 };
    enum Buttons { kPause, kPlay, kRewind, kStop, kButtonCount };
    static constexpr float kTickSeconds = 0.1f;
    // The highlight stays on a chant until less than this is left of it.
    static constexpr float kTailSeconds = 0.5f;
    static constexpr int kBubbleTag = 7101;
    // A highlight moving to the next area takes this long.
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float kHighlightFadeSeconds = 0.1f;
    static constexpr int kDeleteChantsOk = 1;

    static CBookView* create();
    ~CBookView() override;

    bool Init(vqBookViewOwner* owner, CBookInfo* book, int mode, const cocos2d::CCSize& size);
    bool Rebuild();
    void onEnter() override;
    void onExit() override;
    // The drawing layer follows the pages.
    void visit() override;

    int CurrentPageIndex();
    void GoToPage(int index);
    void GoFirstPage() { GoToPage(0); }
    void GoLastPage();
    void GoNextPage();
    int GetLayoutMode() const { return m_nLayoutMode; }
    CBookInfo* GetBook() const { return m_pBook; }
    // One or two pages at a time (a page table), not the scrolling column (a page list).
    bool IsPagedLayout() const { return m_nLayoutMode != kScroll; }
    const cocos2d::CCSize& GetPageSize() const { return m_pageSize; }
    CBookTableView* GetPageTable() const { return m_pPageTable; }
    CListView* GetPageList() const { return m_pPageList; }
    CLCBookPage* PageControlAt(int index);
    // Some part of the page shows.
    bool IsPageVisible(int index);
    // Dragging and the wheel move the pages, or leave them where they are.
    void SetPageScrolling(bool on);

    bool StoreDrawings();
    bool RestoreDrawings(bool force);
    cocos2d::CCNode* GetDrawingLayer() const { return m_pDrawingLayer; }
    cocos2d::CCNode* GetHighlightNode() const { return m_pHighlight; }

    // The page control under a world point, or null (also outside the pages' strip).
    CLCBookPage* PageControlUnder(const cocos2d::CCPoint& world);
    // The area under the mouse gets a faint highlight; a point over no area takes it away.
    void HoverAt(const cocos2d::CCPoint& world);
    CPageFixRscBase* GetHovered() const { return m_pHovered; }
    cocos2d::CCNode* GetHoverNode() const { return m_pHoverNode; }

    void ShowFixRscHighlight(CPageFixRscBase* rsc);
    void HideFixRscHighlight();
    CPageFixRscBase* GetHighlighted() const { return m_pHighlighted; }
    void ShowTextBubble(const std::string& text, bool blink);
    void RemoveTextBubble();
    // The bubble's text, "" when none shows.
    std::string GetBubbleText();

    void SetOptions(bool continuity, bool repeat, bool rect, bool translate);
    void ApplyPageMarks();
    bool IsContinuity() const { return m_bContinuity; }
    bool IsRepeat() const { return m_bRepeat; }
    bool IsRect() const { return m_bRect; }
    bool IsTranslate() const { return m_bTranslate; }

    // A click (or a long press) at a point of a page control.
    bool OnPageClick(CLCBookPage* control, bool longPress, const cocos2d::CCPoint& point);
    bool PlayItem(int index, bool restart);
    void StopPlayback();
    void StartRangeSelection();
    // The screen clip over the view: the rectangle the teacher drags is shown enlarged.
    void StartFocus();
    // The teacher drags a rectangle over the pages; what was drawn inside it is rubbed out.
    void StartImageClip();
    // Asks before taking every chant off the shown page; OK refreshes the page and saves the book.
    void AskDeleteChantsOfPage();
    // The teacher drags a word area over a page (a new one for null), then names its word; OK puts it on
    // the page and saves the book.
    void EditWordRegion(CPageFixRscWord* word);
    CBottomPopEdit* GetWordEditor() const { return m_pWordEditor; }
    // A textbook administrator's menu of a chant, at the point of the page control: its area drawn again
    // or extended, the chant removed, or the audio of the chant before or after it taken.
    void ShowChantMenu(CPageFixRscChant* chant, CLCBookPage* control, const cocos2d::CCPoint& point);
    CLabelSelect* GetChantMenu() const { return m_pChantMenu; }
    enum ChantMenuItem {
        kChantEdit = 1,
        kChantDelete = 2,
        kChantResetArea = 3,
        kChantAddArea = 4,
        kChantPreviousAudio = 5,
        kChantNextAudio = 6
    };
    // The audio of the chant before (or after) it in the book's order; false, changing nothing, when none.
    bool UseAdjacentChantAudio(CPageFixRscChant* chant, bool previous);
    // The kinds of chant editing besides the menu's redrawn and added areas.
    enum ChantEditKind { kNewChantArea = 1, kChantEditor = 2 };
    // The teacher drags a new chant's area (kNewChantArea, chant null) and sets its audio in the chant
    // editor, sets an existing chant's audio there (kChantEditor), drags its area afresh (kChantResetArea)
    // or one more rectangle of it (kChantAddArea); the book is saved with it.
    void EditChantRegion(CPageFixRscChant* chant, int kind);
    CChantRscEdit* GetChantEditor() const { return m_pChantEditor; }
    // The teacher drags where a dictation mark goes (a new one for null), then picks its word list.
    void EditDictationRegion(CPageFixRscDictation* mark);
    // The word list of the mark being placed, its recordings beside it; they upload and the book is saved.
    void ImportDictation();
    // A picture picked as a new page before the shown one (kept aside until it is uploaded), or as the
    // shown page's picture; false when nothing usable was picked.
    bool AddPage();
    bool ReplacePage();
    // The uploads of the last edit, until they end.
    CBookEditUpload* GetUpload() const { return m_pUpload; }
    CClipFromView* GetClipView() const { return m_pClipView; }
    // The table of contents beside the pages; a tapped chapter shows its first page. False while a panel
    // is open or for a book without chapters.
    bool ShowDirectory();
    // The book's dictation marks by chapter; a tapped one opens the dictation over its words. False for a
    // book without chapters or marks, or while a panel is open.
    bool ShowDictationList();
    CBookSidePanel* GetPanel() const { return m_pPanel; }
    // Puts the panel away; the pages held for the dictation list are free again.
    void RemovePanel();
    void TogglePlayPause();
    void OnPlayTick(float dt);
    void OnPauseClicked();
    void OnPlayClicked();
    void OnRewindClicked();
    void OnStopClicked();
    const vqChantPlaylist& GetPlaylist() const { return m_playlist; }
    int GetCurrentItem() const { return m_nCurrentItem; }
    bool IsWaitingForNext() const { return m_bWaitingForNext; }
    bool IsRangeSelecting() const { return m_bRangeSelecting; }
    bool IsButtonShown(int button) const;
    cocos2d::CCNode* GetButton(int button) const { return m_buttons[button]; }
    CDownloadTask* GetDownload() const { return m_pDownload; }

private:
    enum ClipPurpose { kClipFocus = 1, kClipImage = 2, kClipWord = 3, kClipChant = 4, kClipDictation = 5 };
    // What the drawing layer holds inside the rectangle between the world corners goes.
    void RubOutDrawing(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    void OpenChantEditor(CBookPageInfo* page);
    bool OnChantEdited(int id, void* p1, void* p2, void* userData);
    // The editor's results written into the copy; false, told, when its audio cannot be copied.
    bool TakeChantEdit(CChantRscEdit* editor);
    void PlaceDictationMark(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    // The list's words with their voices copied into the download folder, each joining the upload; false,
    // told, at the first that cannot be.
    bool CollectDictationWords(const std::string& path, CBookEditUpload* upload,
                               std::vector<CDictationInfo>* list);
    void ForgetDictationEdit();
    // Asks whether the mark whose list held no words should go.
    void OnEmptyDictationAnswer(int eventId, int buttonId, void* box, void* sender);
    // A picture picked under folderKey, copied into the download folder; false, told, when it is none.
    bool PickPageImage(const char* folderKey, std::string* name, int* width, int* height);
    // The edit's files go up, then the book is saved; a page waiting for its picture joins it first.
    void UploadEdit(CBookEditUpload* upload, CBookPageInfo* pendingPage);
    void OnEditUploaded(bool stored, CBookPageInfo* pendingPage);
    void RebuildPageControls();
    bool OnChantMenu(int id, void* p1, void* p2, void* userData);
    void PlaceChantArea(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    void ForgetChantEdit();
    // The page control holding both corners (world space), with them as page fractions; null when they lie
    // on two pages or none.
    CLCBookPage* CornersOnOnePage(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b,
                                  cocos2d::CCPoint* first, cocos2d::CCPoint* second);
    // Shows the page's areas again and saves the book.
    void PageEdited(CBookPageInfo* page);
    void StartAreaClip(int purpose);
    // An open clip goes without reporting, and the area it was drawing for is forgotten.
    void DropClipView();
    // The drag's corners, in world space, for the word being edited.
    void PlaceWordArea(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    bool OnWordEditEvent(int id, void* p1, void* p2, void* userData);
    void ForgetWordEdit();
    void OnDeleteChantsAnswer(int eventId, int buttonId, void* box, void* sender);
    CBookView() = default;
    bool OnTableEvent(int id, void* p1, void* p2, void* userData);
    bool OnPageListEvent(int id, void* p1, void* p2, void* userData);
    void DropPages();
    bool BuildPageList();
    // The page shows, its top at the top when it had to move.
    void ShowPage(int index, bool animated);
    int PageMarks() const;
    bool OnPageControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnDownloadEvent(int id, void* p1, void* p2, void* userData);
    bool OnClipEvent(int id, void* p1, void* p2, void* userData);
    bool OnDirectoryEvent(int id, void* p1, void* p2, void* userData);
    bool OnDictationListEvent(int id, void* p1, void* p2, void* userData);
    void AddDictationRows(CBookSidePanel* panel);
    void OpenDictation(CPageFixRscDictation* mark);
    bool OpenPanel(CBookSidePanel* panel, SEL_EventHandler handler);
    // Forgets the panel without asking anything of the owner, which may be going away.
    void DropPanel();
    void AddChapterRows(CBookSidePanel* panel, const std::vector<CBookKPInfo*>& chapters);
    void OnPageShown(int index);
    void CheckPageMemory(float dt);
    void WritePageMemory();
    // The drawing layer over the page table or list, its strokes restored.
    void AddDrawingLayer(const cocos2d::CCSize& viewSize);
    bool OnDrawingLayerEvent(int id, void* p1, void* p2, void* userData);
    cocos2d::extension::CCScrollView* PageScroller() const;
    vqPageDrawings PageGeometry() const;
    void MakeCell(cocos2d::extension::CCTableViewCell* cell, int index);
    int PageIndexOf(const CBookPageInfo* page) const;
    // The highlight of the area on the control of its page (null: no page shows it).
    void ShowHighlightOn(CPageFixRscBase* rsc, CLCBookPage* control);
    void UpdateTextBubble(CPageFixRscBase* rsc);
    void DropHover();
    void PlaceHighlight(float t);
    void GlideHighlight(float dt);
    void StopHighlightGlide();
    void ShowHighlightInColumn();
    void RevealHighlight(float);
    void BuildPlayerButtons();
    void SetPlayerButtons(bool pause, bool play, bool rewind, bool stop);
    void OnButtonTouched(cocos2d::CCNode* node, int phase);
    void DownloadAudio(const std::string& reference);
    void DropDownload();
    void FollowChantAt(float seconds);
    void ShowRangeChant(CPageFixRscChant* chant);

    vqBookViewOwner* m_pOwner = nullptr;
    CBookInfo* m_pBook = nullptr;  // retained
    int m_nLayoutMode = kOnePage;
    int m_nChantsPage = -1;  // the page whose chants the open question is about
    int m_nClipPurpose = 0;
    CPageFixRscWord* m_pWordCopy = nullptr;    // retained while its area is drawn and named
    CPageFixRscWord* m_pWordTarget = nullptr;  // retained; null for a new area
    CBookPageInfo* m_pWordPage = nullptr;      // the page the area was drawn on
    CBottomPopEdit* m_pWordEditor = nullptr;
    CPageFixRscChant* m_pChantTarget = nullptr;  // retained while its menu or area edit lasts
    CPageFixRscChant* m_pChantCopy = nullptr;    // retained while the editor is open
    CBookPageInfo* m_pChantPage = nullptr;       // the chant's page, the book holds it
    CChantRscEdit* m_pChantEditor = nullptr;     // retained
    CPageFixRscDictation* m_pDictationCopy = nullptr;    // retained while it is placed
    CPageFixRscDictation* m_pDictationTarget = nullptr;  // retained; null for a new mark
    CBookPageInfo* m_pDictationPage = nullptr;           // the book holds it
    CBookEditUpload* m_pUpload = nullptr;                // retained
    int m_nChantItem = 0;
    CLabelSelect* m_pChantMenu = nullptr;
    float m_fScale = 1;
    float m_fFontSize = 30;
    cocos2d::CCSize m_pageSize;
    CBookTableView* m_pPageTable = nullptr;
    CListView* m_pPageList = nullptr;
    std::vector<CLCBookPage*> m_pageControls;  // retained; the scrolling column's, one per page
    int m_nColumnPage = -1;                    // the column's page last stored as shown
    bool m_bGoingToPage = false;               // GoToPage is scrolling the column to its page
    cocos2d::CCNode* m_pDrawingLayer = nullptr;
    cocos2d::CCNode* m_pHighlight = nullptr;  // retained
    CPageFixRscBase* m_pHighlighted = nullptr;
    cocos2d::CCRect m_highlightFrom;  // centre and size
    cocos2d::CCRect m_highlightTo;
    float m_fGlideSeconds = 0;
    cocos2d::CCNode* m_pHoverNode = nullptr;  // retained
    CPageFixRscBase* m_pHovered = nullptr;    // not retained: the book holds it
    cocos2d::CCNode* m_pBubble = nullptr;
    std::string m_strBubble;
    bool m_bContinuity = false;
    bool m_bRepeat = false;
    bool m_bRect = false;
    bool m_bTranslate = false;

    vqChantPlaylist m_playlist;
    int m_nCurrentItem = 0;
    std::string m_strCurrentAudio;
    bool m_bWaitingForNext = false;
    int m_nFollowPage = -1;
    bool m_bRangeSelecting = false;
    CPageFixRscChant* m_pRangeStart = nullptr;  // not retained: the book holds it
    CTouchLayer* m_pButtonLayer = nullptr;
    cocos2d::CCNode* m_buttons[kButtonCount] = {};
    CDownloadTask* m_pDownload = nullptr;  // retained
    CClipFromView* m_pClipView = nullptr;  // a child while the clip lasts
    CBookSidePanel* m_pPanel = nullptr;    // retained; it stands on the running scene
    std::vector<CPageFixRscDictation*> m_panelMarks;  // the dictation list's rows; the book holds them
    bool m_bPanelHoldsPages = false;  // the owner's tool mask keeps keys and paging while it is open
    bool m_bPageMemoryDue = false;    // the page shown last is still to be written
    float m_fPageMemoryRest = 0;      // seconds counted since the last page turned, while the memory is due
};
