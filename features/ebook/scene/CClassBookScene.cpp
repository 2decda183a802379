/*
 * Runs the classroom book screen: it shows one of up to three kept views (paged, scrolling or
 * blank board) and steers it from the side bars, the teaching-tool menu, the keyboard and its own
 * slide-in bars. Bar and view commands meet in DoCommand, and page keys pass through it too.
 * SwitchView is the one place that changes the shown view and brings options, marks and tool bar
 * in line with it. The tool mask records which tool is open and what it blocks. Options are loaded
 * before the bars and views are made, because both start from them.
 */
#include "features/ebook/scene/CClassBookScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "app/public/vqWhiteBoardPageServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/picker/CBookRscSelectFrame.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "features/ebook/tools/CClassBookRscLayer.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "features/ebook/view/CBookTableView.h"
#include "features/ebook/word/CShowWord.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"
#include "ui/widgets/vqScrollView.h"

#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kViewZOrder = 10;
// The shown view passes on a menu command under this event.
constexpr int kViewCommand = 2000;
constexpr int kBarZOrder = 106;
constexpr int kBoardPages = 10;
// The tool bar's editing commands: a new word area, and taking the shown page's chants off it.
constexpr int kAreaRubber = 43;
constexpr int kNewWordArea = 50;
constexpr int kNewChantArea = 51;
constexpr int kNewDictationMark = 52;
constexpr int kReplacePage = 62;
constexpr int kAddPage = 63;
constexpr int kDeleteChants = 64;
// Over the side bars: the picker spans the window.
constexpr int kPickerZOrder = 110;
constexpr int kToolBarZOrder = 103;
// In cocos2d a lower priority is offered a touch earlier, so the picker's shade at -79 comes
// before the tool bar at -3.
constexpr int kToolBarPriority = -3;
constexpr float kToolBarHeight = 80;
constexpr float kResourceBarHeight = 150;
constexpr float kBarSlideSeconds = 0.3f;
// The board draws in fortieths of the bar's widths.
constexpr float kStrokeUnits = 40;
constexpr int kPickerShadePriority = -79;
constexpr float kFlushSeconds = 5;
constexpr const char* kOptions = "classtool";
constexpr int kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40;

struct BarItem {
    const char* image;
    int command;
    int parent;
    bool shown;
    int flags;
};

constexpr int kSticky = CBarMenuItemInfo::kSticky;
constexpr int kSubMenu = CBarMenuItemInfo::kSubMenu;
constexpr int kToggle = CBarMenuItemInfo::kToggle;

// Order here is the order in which items are added to each bar. The layout pair and the board/book
// pair each start with one item shown; ShowLayoutItems, ShowBoard and ShowBook swap them later. A
// parent of 0 means top level, so the playback options sit under kClickRead. Saved option states
// are not in this table: MakeSideBars adds kStartsOn to a copy of the flags.
const std::vector<BarItem> kBarItems = {
    {"cbdir", CClassBookScene::kDirectory, 0, true, 0},
    {"cbprev", CClassBookScene::kPrevPage, 0, true, 0},
    {"cbnext", CClassBookScene::kNextPage, 0, true, 0},
    {"cb1page", CClassBookScene::kLayout, 0, true, 0},
    {"cb2page", CClassBookScene::kLayoutToo, 0, false, 0},
    {"cbfocus", CClassBookScene::kFocus, 0, true, kSticky},
    {"cbclickread", CClassBookScene::kClickRead, 0, true, kSubMenu},
    {"cbcontinuity", CClassBookScene::kContinuity, CClassBookScene::kClickRead, true, kToggle},
    {"cbrepeat", CClassBookScene::kRepeat, CClassBookScene::kClickRead, true, kToggle},
    {"cbsegment", CClassBookScene::kRange, CClassBookScene::kClickRead, true, 0},
    {"cbboard", CClassBookScene::kBoard, 0, true, 0},
    {"cbbook", CClassBookScene::kBook, 0, false, 0},
    {"cbrsc", CClassBookScene::kResources, 0, true, 0},
    {"cbtools", CClassBookScene::kTools, 0, true, 0},
    {"cbexit", CClassBookScene::kClose, 0, true, 0},
};

// States understood by the teaching-tool menu, not by the side bars, which take a bool for
// visibility.
constexpr int kMenuItemShown = 1;
constexpr int kMenuItemHidden = 4;

// The menu's on/off items take 2 for on and 1 for off.
int State(bool on) {
    return on ? 2 : 1;
}

}  // namespace

CCScene* CClassBookScene::scene() {
    CClassBookScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CClassBookScene* CClassBookScene::create() {
    auto* screen = new CClassBookScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Also runs when init fails early, so the card, views and books are checked for null before
// release.
CClassBookScene::~CClassBookScene() {
    // Listeners and pending requests hold this scene as a bare target, so they are dropped before
    // anything else is torn down.
    CGlobalEvent::RemoveListenersOf(this);
    vqApp::CancelRequestsOf(this);
    if (m_pWordCard) {
        // The handler goes before Close, whose notice would otherwise call back into a scene that
        // is being destroyed.
        m_pWordCard->ClearHandler();
        m_pWordCard->Close();
        m_pWordCard->release();
    }
    // These are the references taken in MakeView; the parent's own reference to the shown view is
    // separate.
    for (CBookView* view : {m_pPagedView, m_pScrollView, m_pBoardView}) {
        if (view)
            view->release();
    }
    for (CBookInfo* book : {m_pBook, m_pBoardBook}) {
        if (book)
            book->release();
    }
}

bool CClassBookScene::init() {
    // The book is handed over through a global parameter, which must be set before the scene is
    // created; without it creation fails.
    auto* book = static_cast<CBookInfo*>(GetGlobalParam("BookInfo"));
    if (!book)
        return false;
    const bool menu = GetTeachToolMenuServices().IsRunning();
    // The window policy has to be chosen before the base init that follows.
    windowPolicy = menu ? kWorkArea : kFirstWindow;
    if (!CCommonScene::init())
        return false;
    // The scene keeps its own reference for its whole life, released in the destructor.
    book->retain();
    m_pBook = book;
    RemoveTopBar();
    SetTitle(book->book_name.c_str());
    CGlobalEvent::AddListener(kCloseTool, 0, this, globalevent_selector(CClassBookScene::OnGlobalCloseTool),
                              nullptr);
    // Must come before MakeSideBars, which reads the repeat and continuity options to decide which
    // toggles start on.
    LoadOptions();
    // The view area starts as the whole main area; MakeSideBars then cuts the bars off it. It must
    // be final before MakeView, which passes the size to the view once and keeps the view.
    m_mainOrigin = mainPosition;
    m_viewSize = mainSize;
    if (!menu)
        MakeSideBars();
    // Read before the view shows its first page, which is stored in turn.
    const int page = FirstPageIndex();
    return SwitchView(MakeView(CBookView::kTwoPages), page);
}

// The same items on both bars; the right one opens its sub-menu towards the book.
void CClassBookScene::MakeSideBars() {
    // Pointers to the two members let one loop fill both; index 0 is the left bar and 1 the right.
    CSideBarMenu** bars[] = {&m_pLeftBar, &m_pRightBar};
    for (bool right : {false, true}) {
        CSideBarMenu* bar = CSideBarMenu::create();
        // A bar that cannot be made ends the loop, and its width is not taken from the view area.
        // The bar helpers below check each pointer for this reason.
        if (!bar || !bar->InitWithImage(mainSize.height, "ui/teachtool/sidebg.png", right))
            return;
        for (const BarItem& item : kBarItems) {
            int flags = item.flags;
            if ((item.command == kContinuity && m_bContinuity) || (item.command == kRepeat && m_bRepeat))
                flags |= CBarMenuItemInfo::kStartsOn;
            bar->AddSubItem(item.parent, item.image, item.command, item.shown ? 1 : 0, flags);
        }
        bar->Layout();
        bar->SetHandler(this, event_selector(CClassBookScene::OnBarEvent), nullptr);
        const float width = bar->getContentSize().width;
        bar->setPosition(
            ccp(right ? mainPosition.x + mainSize.width - width : mainPosition.x, mainPosition.y));
        addChild(bar, kBarZOrder);
        *bars[right ? 1 : 0] = bar;
        // Each bar narrows the view, but only the left one moves its origin. With a main width of
        // 1920 and bars 80 wide, the view ends up 1760 wide and starts 80 further right.
        m_viewSize.width -= width;
        if (!right)
            m_mainOrigin.x += width;
    }
}

void CClassBookScene::ShowBarItem(int command, bool shown) {
    for (CSideBarMenu* bar : {m_pLeftBar, m_pRightBar}) {
        // Comparing first avoids a new layout when nothing changes; a changed item needs one
        // because the items around it move.
        if (bar && bar->IsItemVisible(command) != shown) {
            bar->SetItemVisible(command, shown);
            bar->Layout();
        }
    }
}

void CClassBookScene::SetBarItemState(int command, int state) {
    for (CSideBarMenu* bar : {m_pLeftBar, m_pRightBar}) {
        if (bar)
            bar->SetItemState(command, state);
    }
}

void CClassBookScene::SetBarToggle(int command, bool on) {
    for (CSideBarMenu* bar : {m_pLeftBar, m_pRightBar}) {
        if (bar)
            bar->SetItemToggled(command, on);
    }
}

// Returns the kept view for a mode, making it on first use. Any mode other than scroll and one
// page shares the paged slot. A failed attempt leaves the slot empty, so a later call tries again;
// the null result can go straight to SwitchView, which refuses it.
CBookView* CClassBookScene::MakeView(int mode) {
    CBookView** kept = mode == CBookView::kScroll    ? &m_pScrollView
                       : mode == CBookView::kOnePage ? &m_pBoardView
                                                     : &m_pPagedView;
    if (*kept)
        return *kept;
    CBookInfo* book = mode == CBookView::kOnePage ? BoardBook() : m_pBook;
    CBookView* view = CBookView::create();
    if (!view || !book || !view->Init(this, book, mode, m_viewSize))
        return nullptr;
    view->setPosition(m_mainOrigin);
    view->SetHandler(this, event_selector(CClassBookScene::OnViewCommand), nullptr);
    // Without this reference the view would be freed when SwitchView takes it off the scene, and
    // its place and drawings would go with it.
    view->retain();
    *kept = view;
    return view;
}

// Shows a view at a page. A null view changes nothing and returns false, so callers can test the
// result before touching their own state. When the view is already shown only the page changes.
bool CClassBookScene::SwitchView(CBookView* view, int page) {
    if (!view)
        return false;
    if (view != m_pView) {
        // Leaving, the view keeps its drawings and stops its playback.
        if (m_pView)
            m_pView->removeFromParent();
        // Set before the steps below, since ApplyOptions and ShowLayoutItems work on m_pView.
        m_pView = view;
        addChild(m_pView, kViewZOrder);
        ApplyOptions();
        m_pView->ApplyPageMarks();
        ShowLayoutItems();
        // An open tool bar was set up for the previous view's book, so it is set up again for this
        // one.
        if (m_pToolLayer)
            m_pToolLayer->InitWithBook(CCSize(m_viewSize.width, kToolBarHeight), m_pView->GetBook(),
                                       IsBoardShown());
    }
    // Last, so that the view is already in the scene with its options and marks when it moves to
    // the page.
    m_pView->GoToPage(page);
    return true;
}

// The board is an ordinary book of ten pages made on first use, which lets the same view class
// show it. Its pages take the view size, cut to whole units, and are numbered 1 to 10 while their
// indexes run 0 to 9.
CBookInfo* CClassBookScene::BoardBook() {
    if (m_pBoardBook)
        return m_pBoardBook;
    m_pBoardBook = CBookInfo::create();
    m_pBoardBook->retain();
    for (int number = 1; number <= kBoardPages; ++number) {
        CBookPageInfo* page = CBookPageInfo::create();
        page->Set(m_pBoardBook, number, "", static_cast<int>(m_viewSize.width),
                  static_cast<int>(m_viewSize.height));
        m_pBoardBook->AddPage(page);
    }
    return m_pBoardBook;
}

void CClassBookScene::ShowBoard() {
    if (IsBoardShown())
        return;
    // Remembered before the switch but stored only after it succeeds, so a failure leaves
    // ShowBook's way back untouched.
    CBookView* before = m_pView;
    if (!SwitchView(MakeView(CBookView::kOnePage), 0))
        return;
    m_pViewBeforeBoard = before;
    ShowBarItem(kBoard, false);
    ShowBarItem(kBook, true);
    // Opened after the switch, so the new tool bar is made for the board's book. One that was
    // already open has been set up again by SwitchView.
    if (!m_pToolLayer)
        ToggleToolLayer();
}

void CClassBookScene::ShowBook() {
    if (!IsBoardShown() || !m_pViewBeforeBoard)
        return;
    // The kept view still knows its page, so the book comes back where it was left.
    SwitchView(m_pViewBeforeBoard, m_pViewBeforeBoard->CurrentPageIndex());
    ShowBarItem(kBoard, true);
    ShowBarItem(kBook, false);
    if (m_pToolLayer)
        ToggleToolLayer();
}

void CClassBookScene::ToggleLayout() {
    if (IsBoardShown())
        return;
    // Read from the old view before switching: the other view may have been kept at a page shown
    // long before. Passing the page on keeps the reader's place across layouts.
    const int page = m_pView->CurrentPageIndex();
    SwitchView(MakeView(m_pView->IsPagedLayout() ? CBookView::kScroll : CBookView::kTwoPages), page);
}

// The bar and the menu offer the layout the book is not in.
void CClassBookScene::ShowLayoutItems() {
    if (!m_pView)
        return;
    // The board has no book layout to offer, so the items keep what they last showed until the
    // book returns.
    if (IsBoardShown())
        return;
    const bool paged = m_pView->IsPagedLayout();
    ShowBarItem(kLayout, paged);
    ShowBarItem(kLayoutToo, !paged);
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (!menu.IsRunning())
        return;
    menu.SetItemState(kLayout, paged ? kMenuItemShown : kMenuItemHidden);
    menu.SetItemState(kLayoutToo, paged ? kMenuItemHidden : kMenuItemShown);
}

// Gives an index into the page list, not a page number. A stored index counts only if it fits the
// book: with 40 pages, 39 is used and 52 is ignored. Otherwise the first chapter's page number is
// looked up, so number 5 found at index 6 gives 6. When no page has that number, the result is 0.
int CClassBookScene::FirstPageIndex() const {
    const int pages = static_cast<int>(m_pBook->GetPages().size());
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* memory = settings ? settings->getObject("curpage", false) : nullptr;
    const int stored = memory ? memory->getInt(("b" + std::to_string(m_pBook->ShortId())).c_str(), -1) : -1;
    if (stored >= 0 && stored < pages)
        return stored;
    const int first = m_pBook->FirstChapterPage();
    for (int i = 0; i < pages; ++i) {
        if (m_pBook->GetPages()[static_cast<size_t>(i)]->no == first)
            return i;
    }
    return 0;
}

void CClassBookScene::onEnter() {
    CCommonScene::onEnter();
    // Here rather than in init: the teaching-tool menu pops the kept book and pushes it back, and a popped
    // scene loses its timers.
    schedule(schedule_selector(CClassBookScene::FlushIdleLists), kFlushSeconds);
    WheelScrollKeyEvent.SetHandler(this, event_selector(CClassBookScene::OnKeyEvent), nullptr);
    // The handler captures this scene, so onExit must remove it before the scene can go away.
    CCEGLView::sharedOpenGLView()->setHoverHandler([this](const CCPoint& point) { OnHover(point); });
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (menu.IsRunning()) {
        // This object is a layer inside the real scene, so the menu is given the parent; kClose
        // passes the same one when leaving.
        menu.EnterClassBook(dynamic_cast<CCScene*>(getParent()));
        if (!m_pBook->HasChant())
            menu.HideItems({kRange, kContinuity, kRepeat, kRect});
        if (!m_pBook->HasDictation())
            menu.HideItems({kDictation});
        if (!m_pBook->HasChantTranslation())
            menu.HideItems({kTranslate});
        ShowMenuItems();
        ShowLayoutItems();
    }
}

uint64_t CClassBookScene::GetBookIndexId() {
    return m_pBook->index_id;
}

// Finds the chapter by the page's number rather than its index. The result is 0 when there is no
// view, the index lies outside the list or no chapter holds the page.
uint64_t CClassBookScene::GetCurrentIndexId() {
    const std::vector<CBookPageInfo*>& pages = m_pBook->GetPages();
    const int index = m_pView ? m_pView->CurrentPageIndex() : -1;
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return 0;
    CBookKPInfo* chapter = m_pBook->FindChapterByPage(pages[static_cast<size_t>(index)]->no);
    return chapter ? chapter->index_id : 0;
}

void CClassBookScene::onExit() {
    // Undoes what onEnter set up. The two run in pairs each time the scene is pushed back, so
    // anything added to one needs its counterpart in the other.
    WheelScrollKeyEvent.ClearHandler();
    CCEGLView::sharedOpenGLView()->setHoverHandler(nullptr);
    if (GetTeachToolMenuServices().IsRunning())
        GetTeachToolMenuServices().SetClassBookMode(false);
    CCommonScene::onExit();
}

void CClassBookScene::ShowMenuItems() {
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    menu.SetItemState(kRepeat, State(m_bRepeat));
    menu.SetItemState(kContinuity, State(m_bContinuity));
    // Skipped under the same test that makes onEnter hide this item.
    if (m_pBook->HasChantTranslation())
        menu.SetItemState(kTranslate, State(m_bTranslate));
    menu.SetItemState(kRect, State(m_bRect));
}

// A missing entry reads as off. Without settings the options keep the values they had.
void CClassBookScene::LoadOptions() {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* options = settings ? settings->getObject(kOptions, true) : nullptr;
    if (!options)
        return;
    m_bRepeat = options->getInt("repeat", 0) != 0;
    m_bContinuity = options->getInt("continuity", 0) != 0;
    m_bRect = options->getInt("rect", 0) != 0;
    m_bTranslate = options->getInt("translate", 0) != 0;
}

void CClassBookScene::SaveOptions() {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* options = settings ? settings->getObject(kOptions, true) : nullptr;
    if (!options)
        return;
    // All four are written whichever one changed, so the stored set matches the members.
    options->setInt("repeat", m_bRepeat ? 1 : 0);
    options->setInt("continuity", m_bContinuity ? 1 : 0);
    options->setInt("rect", m_bRect ? 1 : 0);
    options->setInt("translate", m_bTranslate ? 1 : 0);
    vqApp::SaveUserSettings();
}

// Pushes the option members out to the view, the bars and the menu; the members are the single
// source. It runs after every change of view as well as after every toggle, since each kept view
// holds its own copy.
void CClassBookScene::ApplyOptions() {
    if (m_pView)
        m_pView->SetOptions(m_bContinuity, m_bRepeat, m_bRect, m_bTranslate);
    // A tap reaches one bar only, so both are set from the option to keep them alike. The rect and
    // translate options have no item on the bars.
    SetBarToggle(kContinuity, m_bContinuity);
    SetBarToggle(kRepeat, m_bRepeat);
    if (GetTeachToolMenuServices().IsRunning())
        ShowMenuItems();
}

// Takes a pointer to the member so that one routine serves all four options. Marks is true for the
// rect option, whose change also needs the page marks applied again; that comes after ApplyOptions
// has given the view the new value.
void CClassBookScene::ToggleOption(bool* option, bool marks) {
    *option = !*option;
    ApplyOptions();
    if (marks && m_pView)
        m_pView->ApplyPageMarks();
    SaveOptions();
}

bool CClassBookScene::OnViewCommand(int id, void* command, void*, void*) {
    return id == kViewCommand && DoCommand(static_cast<int>(reinterpret_cast<intptr_t>(command)));
}

// Runs one command and tells whether it was dealt with. The answer travels back through OnBarEvent
// to the bar, where true keeps a sub-menu shut, so a command that should open one has to return
// false.
bool CClassBookScene::DoCommand(int command) {
    if (!m_pView)
        return false;
    // While a clip lies over the book only the playback options still change.
    if (m_pView->GetClipView() && command >= kFirstBookCommand && command <= kRange)
        return true;
    switch (command) {
        case kBoard:
            ShowBoard();
            return true;
        case kBook:
            ShowBook();
            return true;
        case kClickRead:
            if (!IsBoardShown() && m_pToolLayer)
                ToggleToolLayer();
            // The bar opens the playback options.
            return false;
        case kFocus:
            if (IsBoardShown())
                return true;
            m_pView->RemovePanel();
            m_pView->StartFocus();
            return true;
        case kDirectory:
            // The pages take taps again, so a chapter's page is read, not drawn on.
            if (CClassBookToolButton* mouse = m_pToolLayer ? m_pToolLayer->FindButton(1) : nullptr)
                m_pToolLayer->OnToolButton(mouse);
            m_pView->ShowDirectory();
            return true;
        case kPrevPage:
            // On the first page nothing moves, yet the command still counts as dealt with.
            if (m_pView->CurrentPageIndex() > 0)
                m_pView->GoToPage(m_pView->CurrentPageIndex() - 1);
            return true;
        case kNextPage:
            m_pView->GoNextPage();
            return true;
        case kLayout:
        case kLayoutToo:
            ToggleLayout();
            return true;
        case kRange:
            if (!IsBoardShown())
                m_pView->StartRangeSelection();
            return true;
        case kDictation:
            if (IsBoardShown())
                return true;
            if (m_pToolLayer)
                ToggleToolLayer();
            // The notice appears only when no list could be shown and no panel is open either.
            if (!m_pView->ShowDictationList() && !m_pView->GetPanel())
                ShowAutoClearMsg("@ctb_dictation_none");
            return true;
        case kContinuity:
            ToggleOption(&m_bContinuity, false);
            return true;
        case kRepeat:
            ToggleOption(&m_bRepeat, false);
            return true;
        case kTranslate:
            ToggleOption(&m_bTranslate, false);
            return true;
        case kRect:
            ToggleOption(&m_bRect, true);
            return true;
        case kResources:
            return ToggleResourceLayer();
        case kTools:
            return ToggleToolLayer();
        case kClose:
            // Resources are flushed and the menu is told before the pop, while getParent still
            // gives the scene that is leaving.
            m_pBook->FlushKPResources(false);
            GetTeachToolMenuServices().LeaveClassBook(dynamic_cast<CCScene*>(getParent()));
            CCDirector::sharedDirector()->popScene();
            return true;
        default:
            return false;
    }
}

// Opens the resource bar, or closes it when open. It and the tool bar share the foot of the book,
// so each closes the other before opening. The two functions call each other, but this closing
// branch returns before it reaches the tool bar, which ends the chain.
bool CClassBookScene::ToggleResourceLayer() {
    if (m_pResourceLayer) {
        // The same object is passed twice because the layer and the event source are separate base
        // classes.
        SlideAway(m_pResourceLayer, m_pResourceLayer);
        // Cleared at once although the bar is still sliding: it removes itself at the end, and a
        // new bar may be opened before then.
        m_pResourceLayer = nullptr;
        return true;
    }
    if (m_pToolLayer)
        ToggleToolLayer();
    // The bar stands where a list beside the pages would cover it.
    m_pView->RemovePanel();
    CClassBookRscLayer* layer = CClassBookRscLayer::create();
    const float height = kResourceBarHeight * GetScreenStateServices().GetDesignScale();
    if (!layer || !layer->InitWithView(m_pView, m_pBook, CCSize(m_viewSize.width, height)))
        return false;
    layer->SetHandler(this, event_selector(CClassBookScene::OnResourceBarEvent), nullptr);
    addChild(layer, kToolBarZOrder);
    SlideIn(layer);
    m_pResourceLayer = layer;
    const auto& pages = m_pBook->GetPages();
    const int index = m_pView->CurrentPageIndex();
    // An index outside the list gives the bar no page rather than a bad read.
    layer->SetPage(index >= 0 && index < static_cast<int>(pages.size()) ? pages[index] : nullptr, true);
    return true;
}

// Starts the bar one full height below its place: a bar 80 high with the origin at 0 moves from
// -80 to 0.
void CClassBookScene::SlideIn(CCNode* bar) {
    bar->setPosition(ccp(m_mainOrigin.x, m_mainOrigin.y - bar->getContentSize().height));
    bar->runAction(CCMoveTo::create(kBarSlideSeconds, m_mainOrigin));
}

// The bar takes no touch and tells nothing on its way out.
void CClassBookScene::SlideAway(CTouchLayerColor* bar, CVQEvent* events) {
    events->ClearHandler();
    bar->setTouchEnabled(false);
    // A slide-in may still be running and would pull against the way out.
    bar->stopAllActions();
    bar->runAction(CCSequence::createWithTwoActions(
        CCMoveTo::create(kBarSlideSeconds,
                         ccp(m_mainOrigin.x, m_mainOrigin.y - bar->getContentSize().height)),
        CCRemoveSelf::create()));
}

bool CClassBookScene::OnResourceBarEvent(int id, void*, void*, void*) {
    return id == CClassBookRscLayer::kOpenPicker && OpenResourcePicker();
}

void CClassBookScene::HideResourceLayer() {
    if (m_pResourceLayer)
        ToggleResourceLayer();
}

void CClassBookScene::ShowToolLayer() {
    if (!m_pToolLayer && !IsBoardShown())
        ToggleToolLayer();
}

// Opens or closes the tool bar. The resource bar is closed first in either case.
bool CClassBookScene::ToggleToolLayer() {
    if (m_pResourceLayer)
        ToggleResourceLayer();
    if (m_pToolLayer) {
        // Button 1 is selected while the handler is attached and m_pToolLayer is set: SlideAway
        // detaches the handler, and ApplyDrawTool does nothing without the pointer.
        m_pToolLayer->OnToolButton(m_pToolLayer->FindButton(1));
        SlideAway(m_pToolLayer, m_pToolLayer);
        m_pToolLayer = nullptr;
        return true;
    }
    CClassBookToolLayer* layer = CClassBookToolLayer::create();
    if (!layer ||
        !layer->InitWithBook(CCSize(m_viewSize.width, kToolBarHeight), m_pView->GetBook(), IsBoardShown()))
        return false;
    layer->EnsureTouchPriority(kToolBarPriority);
    layer->SetHandler(this, event_selector(CClassBookScene::OnToolCommand), nullptr);
    addChild(layer, kToolBarZOrder);
    SlideIn(layer);
    // Stored before the button is pressed, because a drawing command fired by it reaches
    // ApplyDrawTool, which reads this member.
    m_pToolLayer = layer;
    m_pToolLayer->OnToolButton(m_pToolLayer->FindButton(2));
    return true;
}

// Handles the tool bar's buttons and answers true for any id, known or not. Drawing ids, such as
// 12 or 42, do not carry the tool's details: ApplyDrawTool asks the bar for them. The editing ids
// work on the book only and do nothing while the board is shown.
bool CClassBookScene::OnToolCommand(int id, void* p1, void*, void*) {
    const bool drawing = id == 1 || id == 2 || id == 3 || (id >= 10 && id <= 13) || (id >= 20 && id <= 25) ||
                         (id >= 30 && id <= 32) || (id >= 40 && id <= 42);
    if (drawing) {
        ApplyDrawTool();
    } else if (id == 44) {
        if (m_pView)
            GetWhiteBoardPageServices().ClearBoard(m_pView->GetDrawingLayer(), true);
        ApplyDrawTool();
    } else if (id == 65 || id == 66) {
        // The dialog's OK button carries the command's own id, so OnAuditAnswer can tell the two
        // questions apart. Cancel carries 0.
        GetDialogServices().ShowMessageBoxFor(id == 65 ? "@ctb_auditbook" : "@ctb_cancelbook",
                                              {{"@btntxt_ok", id}, {"@btntxt_cancel", 0}}, this,
                                              msgbox_selector(CClassBookScene::OnAuditAnswer));
    } else if (id == kNewWordArea || id == kNewChantArea || id == kNewDictationMark) {
        if (!m_pView || IsBoardShown())
            return true;
        // The bars along the book's foot make way for the drag.
        if (m_pResourceLayer)
            ToggleResourceLayer();
        // The bar closes while its own event is being handled. It stays a child of the scene until
        // its slide ends, so it is not freed under the running call.
        if (m_pToolLayer)
            ToggleToolLayer();
        if (id == kNewWordArea)
            m_pView->EditWordRegion(nullptr);
        else if (id == kNewChantArea)
            m_pView->EditChantRegion(nullptr, CBookView::kNewChantArea);
        else
            m_pView->EditDictationRegion(nullptr);
    } else if (id == kDeleteChants) {
        if (m_pView && !IsBoardShown())
            m_pView->AskDeleteChantsOfPage();
    } else if (id == kReplacePage || id == kAddPage) {
        if (m_pView && !IsBoardShown())
            id == kAddPage ? m_pView->AddPage() : m_pView->ReplacePage();
    } else if (id == 67) {
        // The result is not needed here, as SaveLocalCopy shows its own message.
        SaveLocalCopy();
    } else if (id >= 70 && id <= 72 && p1) {
        m_boardColour = static_cast<CClassBookToolButtonColor*>(p1)->GetColour();
    } else if (id == kAreaRubber) {
        StartAreaRubber();
    }
    return true;
}

void CClassBookScene::StartAreaRubber() {
    if (!m_pView || m_pView->GetClipView())
        return;
    // The bars along the book's foot make way for the drag; the tool bar comes back with its tool.
    m_nToolAfterClip = m_pToolLayer ? m_pToolLayer->CurrentTool() : 0;
    if (m_pResourceLayer)
        ToggleResourceLayer();
    if (m_pToolLayer)
        ToggleToolLayer();
    m_pView->StartImageClip();
}

// Brings back the tool noted by StartAreaRubber. The note is cleared first, so a second call does
// nothing.
void CClassBookScene::ReselectTool() {
    const int tool = m_nToolAfterClip;
    m_nToolAfterClip = 0;
    if (!tool)
        return;
    // A newly opened bar selects button 2 by itself; the wanted tool is chosen over it. On the
    // board no bar is opened here, hence the check that follows.
    ShowToolLayer();
    if (m_pToolLayer)
        m_pToolLayer->OnToolButton(m_pToolLayer->FindButton(tool));
}

// Copies the bar's current tool to the drawing layer of the shown view. Nothing changes if there
// is no bar or view, or if the bar has no drawing tool to describe.
void CClassBookScene::ApplyDrawTool() {
    vqClassBookDrawInfo info;
    if (!m_pToolLayer || !m_pView || !m_pToolLayer->GetDrawInfo(&info))
        return;
    // A bar width of 20 becomes 20 / 40 = 0.5. The cast keeps the fraction that whole-number
    // division would drop.
    GetWhiteBoardPageServices().SetBoardTool(m_pView->GetDrawingLayer(), info.tool, info.colour,
                                             static_cast<float>(info.width) / kStrokeUnits, info.opacity,
                                             info.rubberSize);
}

void CClassBookScene::OnAuditAnswer(int, int buttonId, void*, void*) {
    // Cancel's 0 falls through without a request; 65 passes the book and 66 takes the pass back or
    // refuses it.
    if (buttonId == 65 || buttonId == 66)
        AuditBook(buttonId == 65);
}

bool CClassBookScene::OpenResourcePicker() {
    // The shade doubles as the sign that a picker is open, so a second request is answered without
    // stacking another.
    if (m_pPickerShade)
        return true;
    const auto& pages = m_pBook->GetPages();
    const int index = m_pView->CurrentPageIndex();
    CBookPageInfo* page = index >= 0 && index < static_cast<int>(pages.size()) ? pages[index] : nullptr;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CBookRscSelectFrame* frame = CBookRscSelectFrame::create();
    // The frame takes nine tenths of the window and sits in its middle: in a window of 1000 by 800
    // it is 900 by 720 at (50, 40). If it cannot be filled, the message appears before any shade
    // is added.
    if (!frame || !frame->InitWithBook(m_pBook, page, CCSize(0.9f * size.width, 0.9f * size.height))) {
        ShowAutoClearMsg("@ctb_nonersc");
        return false;
    }
    CTouchLayerColor* shade = CTouchLayerColor::create();
    shade->setContentSize(size);
    shade->setColor(ccc3(0, 0, 0));
    shade->setOpacity(80);
    shade->EnsureTouchPriority(kPickerShadePriority);
    frame->setPosition(ccp(0.05f * size.width, 0.05f * size.height));
    frame->SetHandler(this, event_selector(CClassBookScene::OnPickerEvent), nullptr);
    // The frame is a child of the shade, so removing the shade takes both away.
    shade->addChild(frame);
    addChild(shade, kPickerZOrder);
    m_pPickerShade = shade;
    return true;
}

bool CClassBookScene::OnPickerEvent(int id, void*, void*, void*) {
    if ((id != CBookRscSelectFrame::kCancelled && id != CBookRscSelectFrame::kSaved) || !m_pPickerShade)
        return false;
    // The picker is still answering the event that closes it.
    m_pPickerShade->retain();
    // The reference is given back when the autorelease pool drains, after the event has returned,
    // so the removal below cannot free the picker under its own call.
    m_pPickerShade->autorelease();
    m_pPickerShade->removeFromParent();
    m_pPickerShade = nullptr;
    // Only a save can have changed what the resource bar lists; a cancelled picker leaves it as it
    // is.
    if (id == CBookRscSelectFrame::kSaved && m_pResourceLayer)
        m_pResourceLayer->Rebuild();
    return true;
}

bool CClassBookScene::OnBarEvent(int id, void* p1, void*, void*) {
    // The item arrives in p1, and its id is the command, as set in MakeSideBars.
    return id == CBarMenu::kEventChosen && p1 && DoCommand(static_cast<CBarMenuItemInfo*>(p1)->id);
}

bool CClassBookScene::OnKeyEvent(int message, void* p1, void*, void*) {
    return OnKey(message, static_cast<int>(reinterpret_cast<intptr_t>(p1)));
}

void CClassBookScene::OnHover(const CCPoint& point) {
    if (m_pView && !(m_nToolMask & kHoverBlocked))
        m_pView->HoverAt(point);
}

// Returns true for a key that is used up here. Key releases, and all keys while a tool blocks
// them, are passed on.
bool CClassBookScene::OnKey(int message, int keyCode) {
    if (message != CCEGLView::kKeyDownMessage || (m_nToolMask & kKeysBlocked) || !m_pView)
        return false;
    switch (keyCode) {
        case kSpace:
            m_pView->TogglePlayPause();
            return true;
        case kEnd:
            m_pView->GoLastPage();
            return true;
        case kHome:
            m_pView->GoFirstPage();
            return true;
        case kPageUp:
        case kLeft:
            // The scrolling column moves under these keys itself.
            return m_pView->IsPagedLayout() && DoCommand(kPrevPage);
        case kPageDown:
        case kRight:
            return m_pView->IsPagedLayout() && DoCommand(kNextPage);
        case kUp:
        case kDown:
            // Paged layout claims these keys without acting on them; the scrolling one lets them
            // through.
            return m_pView->IsPagedLayout();
        default:
            return false;
    }
}

// Records a newly opened tool. A mask of 0 stands for a tool that names no blocks and is taken as
// kPopupTool. The same mask again changes nothing, so playback is not stopped twice.
void CClassBookScene::SetToolMask(int mask) {
    if (mask == 0)
        mask = kPopupTool;
    if (mask == m_nToolMask)
        return;
    // The previous tool is closed before the new mask is stored, because CloseTool clears the mask
    // and turns page scrolling back on.
    CloseTool();
    m_nToolMask = mask;
    if (m_pView)
        m_pView->StopPlayback();
    if ((mask & kWheelBlocked) && m_pView)
        m_pView->SetPageScrolling(false);
}

void CClassBookScene::CloseTool() {
    if (m_nToolMask & 0xff) {
        m_nToolMask = kNoTool;
        if (m_pView)
            m_pView->SetPageScrolling(true);
    }
    // The focus item is sticky and would stay pressed after its tool has gone.
    SetBarItemState(kFocus, CBarMenuItemInfo::kNormal);
    // The card's close notice comes back here once the mask is clear.
    if (m_pWordCard && m_pWordCard->IsShown())
        m_pWordCard->Close();
}

void CClassBookScene::FlushIdleLists(float) {
    // The timer passes true, where closing the book passes false.
    m_pBook->FlushKPResources(true);
}

// One event serves both directions: a non-null p1 reports an opened tool with its mask in p2, and
// a null p1 closes the current one.
void CClassBookScene::OnGlobalCloseTool(int, void* p1, void* p2, void*) {
    if (p1)
        SetToolMask(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    else
        CloseTool();
}

void CClassBookScene::OpenWordCard(CBookPageInfo* page, CPageFixRscWord* word) {
    if (!m_pWordCard) {
        m_pWordCard = CShowWord::create();
        if (!m_pWordCard)
            return;
        // The card is made once and reused for later words, so it needs a reference that outlasts
        // its time on screen.
        m_pWordCard->retain();
    }
    m_pWordCard->ShowWord(page, word);
}

void CClassBookScene::AuditBook(bool pass) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    vqJson body;
    body.setInt64("index_id", static_cast<int64_t>(m_pBook->index_id));
    // Kept until the reply, because OnAuditReply has to write the same value into the book's
    // status.
    m_nAuditSent = pass ? 200 : 2;
    body.setInt("audit", m_nAuditSent);
    // The waiting box appears only if the request went out, as it is the reply that takes it down.
    if (client->RequestJsonBody("/ebook/audit_book", this,
                                httpresponse_selector(CClassBookScene::OnAuditReply), nullptr, true, &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CClassBookScene::OnAuditReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true))
        return;
    GetDialogServices().HideWaitingBox();
    // The local status changes only after the server's reply has passed the check, and listeners
    // are told afterwards so that they read the new value.
    m_pBook->status = m_nAuditSent;
    CGlobalEvent::Fire(kBooksChanged, nullptr, nullptr);
}

// Adds the slash only where the folder lacks one: "/data/share" and short id 123 give
// "/data/share/books/ctbrsc123.json". An empty folder gives a relative path.
std::string CClassBookScene::LocalCopyPath(const CBookInfo* book) {
    std::string folder = vqApp::GetShareDir();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "books/ctbrsc" + std::to_string(book->ShortId()) + ".json";
}

bool CClassBookScene::SaveLocalCopy() {
    const std::string path = LocalCopyPath(m_pBook);
    vqJson copy;
    std::string text;
    vq_make_parent_dirs(path.c_str());
    // The steps stop at the first failure, so the file is not touched unless the whole book has
    // been turned into text.
    const bool saved = m_pBook->ToJson(&copy, true, true, true) && copy.toString(&text) &&
                       vq_write_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
    // The joined string is a temporary that lives until the call returns, so its pointer is valid
    // only during the call.
    ShowAutoClearMsg(saved ? ("rsc saved in " + path).c_str() : "save book rsc failed");
    return saved;
}
