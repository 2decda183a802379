/*
 * Builds the teaching-tool bars on the desktop, fills them from picture tables and turns their
 * clicks into commands. ShowBars calls BuildBars, which makes the pop-up menus first, then the
 * left, right and bottom side bars that carry them as sub-menus. SetMenuMode afterwards picks
 * which of the bottom bar's items show. Side bars, table-built pop-ups, the exit menu and the root
 * scene report to OnMenuEvent, which runs the command or passes the click on to the menu's
 * listener. Settings in m_pDrawInfo drive several item states, so code that changes one saves it
 * and then refreshes the items showing it. ReleaseBars undoes the building, and nearly every
 * method here accepts bars that do not exist.
 */
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqClassroomLaunchDelegate.h"
#include "features/teachtool/bars/CTTEraseMenu.h"
#include "features/teachtool/bars/CTTExitMenu.h"
#include "features/teachtool/bars/CTTInsertMenu.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/vqBarLabel.h"
#include "features/teachtool/bars/CTTPenMenu.h"
#include "features/teachtool/bars/CTTSaveMenus.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolRootScene.h"
#include "features/teachtool/menu/vqMenuModeTable.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "runtime/vqTextTables.h"
#include "os/gtk/GtkSession.h"
#include "runtime/CDownloadTask.h"
#include "ui/drawing/board/CDrawPanelWin.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// The head and the tail picture of a bar share this id, so a lookup by id cannot tell the two
// apart.
constexpr int kEndCap = 99999;
constexpr int kPopUpSpacing = 15;
constexpr int kPopUpPerRow = 6;

// An item's pictures: "ui/teachtool/new/" + name + ".png"; a missing selected or disabled picture shows
// the normal one.
struct ItemPictures {
    int id;
    const char* normal;
    const char* selected = nullptr;
    const char* disabled = nullptr;
};

// A null name gives an empty path, which is how an absent selected or disabled picture reaches
// AddItem. "board2" gives "ui/teachtool/new/board2.png".
std::string PicturePath(const char* name) {
    return name ? std::string("ui/teachtool/new/") + name + ".png" : std::string();
}

bool AddPictures(CTTMenuBar* bar, const ItemPictures& item) {
    return bar->AddItem(item.id, PicturePath(item.normal), PicturePath(item.selected),
                        PicturePath(item.disabled));
}

// Goes into both the left and the right bar, in this order. 5005 and 5013 lead to the same exit
// menu; 5013 is hidden as soon as the bar is filled.
const ItemPictures kMainItems[] = {
    {kEndCap, "verhead"},
    {1001, "logo1"},
    {1002, "board1", "board2"},
    {1003, "book1", "book2"},
    {1004, "beike1", "beike2"},
    {1005, "exam1", "exam2"},
    {1008, "homework1", "homework2"},
    {1006, "focus1", "focus2"},
    {1007, "hudong1", "hudong2"},
    {1009, "more1", "more2"},
    {5005, "quit"},
    {5013, "classoff"},
    {kEndCap, "vertail"},
};

// The items of all modes together: they are added once, and SetMenuMode then shows the ones its
// mode lists. 2006 alone brings a disabled picture, which RefreshDrawingItems makes use of when
// there are no strokes to save.
const ItemPictures kBottomItems[] = {
    {kEndCap, "horhead"},
    {2000, "select1", "select2"},
    {2001, "pen1", "pen2"},
    {2003, "insert1", "insert2"},
    {2002, "erase1", "erase2"},
    {7007, "clear1"},
    {2005, "theme1"},
    {2006, "save1", nullptr, "save3"},
    {3000, "shujia1", "shujia2"},
    {3001, "dir1", "dir2"},
    {3002, "prevpage1", "prevpage2"},
    {3003, "nextpage1", "nextpage2"},
    {3004, "rsc1", "rsc2"},
    {2007, "more1", "more2"},
    {2008, "back1"},
    {2009, "close1"},
    {2500, "wbprev1"},
    {2502, "wbpageno1"},
    {2501, "wbnext1"},
    {kEndCap, "hortail"},
};

// One pool for the exam, tool, more and book menus. MakePopUpMenu looks items up by id, so the
// order here has no effect on a menu; a new pop-up id needs a row here as well as a place in the
// list passed by BuildBars.
const ItemPictures kPopUpItems[] = {
    {3100, "baogao1"},
    {3101, "kaoshi1"},
    {3102, "oldexam1"},
    {4000, "shake1"},
    {4001, "redflower1"},
    {5008, "xchgclass"},
    {5000, "countdown1"},
    {5007, "highcontrast1", "highcontrast2"},
    {5001, "smallscr1"},
    {5002, "largescr1"},
    {5003, "autostart1", "autostart2"},
    {5004, "halfscreen1"},
    {3010, "onepage1"},
    {3011, "twopage1"},
    {3012, "dictation1"},
    {3013, "segment1"},
    {3014, "continuity1", "continuity2"},
    {3015, "repeat1", "repeat2"},
    {3016, "translate1", "translate2"},
    {3017, "rect1", "rect2"},
    {3031, "wbreset1"},
    {3032, "autosave1", "autosave2"},
    {3033, "wbsave1"},
    {3034, "wbload1", "wbload2"},
    {3030, "cruise1"},
};

// Gives up the menu's reference to a bar and nulls the caller's pointer, so a second call does
// nothing. The handler goes first, so that nothing set off by hiding the bar can call back into a
// menu that is being taken down.
void Forget(CTTMenuBar*& bar) {
    if (!bar)
        return;
    bar->ClearHandler();
    bar->Hide();
    bar->release();
    bar = nullptr;
}

}  // namespace

// The tighter direction decides, and 1 is the ceiling. 1280 x 1024 gives min(1, 0.948, 0.667) =
// 0.667; 3840 x 2160 gives min(1, 2, 2) = 1.
float CTeachToolMenu::BarScale(float screenWidth, float screenHeight) {
    return std::min({1.0f, screenHeight / 1080.0f, screenWidth / 1920.0f});
}

// Leaves the root scene as the one on screen, making it when there is none. The handler is set on
// every call, also for a root that already existed, because its entered and covered events are
// what switch the bars and the program's window.
bool CTeachToolMenu::EnsureRootScene() {
    CCDirector* director = CCDirector::sharedDirector();
    CTeachToolRootScene* root = CTeachToolRootScene::GetCurrent();
    if (!root) {
        if (CCEGLView* view = CCEGLView::sharedOpenGLView())
            view->showWindow(false);
        root = CTeachToolRootScene::create();
        if (root) {
            CCScene* holder = CCScene::create();
            holder->addChild(root);
            // Screens above the bottom one go first, so that the replace swaps the bottom scene
            // itself and the holder does not end up on top of older screens.
            director->popToRootScene();
            director->replaceScene(holder);
        }
    }
    director->popToRootScene();
    if (root)
        root->SetHandler(this, event_selector(CTeachToolMenu::OnMenuEvent), nullptr);
    return root != nullptr;
}

// The caller owns the reference taken here and has to release it, as Forget does. A failed Create
// returns null before the retain, so there is nothing to give back.
CTTMenuBar* CTeachToolMenu::MakeMenuBar(int itemsPerRow) {
    CTTMenuBar* menu = CTTMenuBar::create();
    if (!menu->Create(itemsPerRow, m_fScale))
        return nullptr;
    menu->SetSpacing(kPopUpSpacing);
    menu->SetBackground("ui/teachtool/new/bg9.png");
    menu->retain();
    return menu;
}

// Items appear in the order of ids, not in the order of the table. An id without a row in
// kPopUpItems is passed over silently. The handler is the same as the side bars', so a command
// runs the same way from either place.
CTTMenuBar* CTeachToolMenu::MakePopUpMenu(int itemsPerRow, std::initializer_list<int> ids) {
    CTTMenuBar* menu = MakeMenuBar(itemsPerRow);
    if (!menu)
        return nullptr;
    for (int id : ids)
        for (const ItemPictures& item : kPopUpItems)
            if (item.id == id)
                AddPictures(menu, item);
    menu->SetHandler(this, event_selector(CTeachToolMenu::OnMenuEvent), nullptr);
    return menu;
}

// The exam items are the ones in these menus that get a text under or beside their picture from
// here. A menu that could not be made, or an item that is not in it, is skipped.
void CTeachToolMenu::LabelExamItems() {
    const struct {
        int id;
        const char* text;
    } labels[] = {{3100, "@ct_exam_baogao"}, {3101, "@ct_exam_kaoshi"}, {3102, "@ct_exam_oldexam"}};
    for (const auto& label : labels)
        if (CTTMenuItem* item = m_pExamMenu ? m_pExamMenu->FindItem(label.id) : nullptr)
            item->SetLabel(GetRscString(label.text), kBarLabelColour);
}

// side is 1 for left, 2 for right and 4 for bottom, the numbers GetSideBar takes. popUpSide goes
// to the inner bar, which holds the items, while the outer bar holds the toggle. The name "left"
// gives the toggle pictures "leftopen.png" and "leftclose.png". The result is retained for the
// caller.
CTTSideMenuBar* CTeachToolMenu::MakeSideBar(int side, const char* name, int popUpSide) {
    CTTSideMenuBar* bar = CTTSideMenuBar::create();
    const std::string base = std::string("ui/teachtool/new/") + name;
    if (!bar->Create(m_fScale, side, base + "open.png", base + "close.png"))
        return nullptr;
    bar->retain();
    bar->GetInner()->SetSide(popUpSide);
    bar->GetInner()->UseSubMenuHints();
    bar->SetHandler(this, event_selector(CTeachToolMenu::OnMenuEvent), nullptr);
    return bar;
}

// Called once for the left and once for the right bar. Both get the same three pop-up objects, so
// a state set on an exam, tool or more item shows whichever bar opens it. The pop-ups have to be
// made before this runs.
void CTeachToolMenu::AddMainItems(CTTSideMenuBar* bar) {
    CTTMenuBar* inner = bar->GetInner();
    for (const ItemPictures& item : kMainItems)
        AddPictures(inner, item);
    inner->SetItemState(5013, CTTMenuItem::kHidden);
    // Preparing lessons offers neither the book, the exams, homework nor the class tools.
    if (vqApp::IsLessonPreparation())
        for (int id : {1003, 1005, 1008, 1007})
            inner->SetItemState(id, CTTMenuItem::kHidden);
    inner->SetSubMenu(1005, m_pExamMenu);
    inner->SetSubMenu(1007, m_pToolMenu);
    inner->SetSubMenu(1009, m_pMoreMenu);
}

// Needs the bottom bar and the book menu to exist already. The eraser, pen and insert menus work
// on the shared m_pDrawInfo, so a choice made there is the one the rest of the menu reads. Each
// menu is retained here for ReleaseBars to release; one that cannot be made leaves its item
// without a sub-menu.
void CTeachToolMenu::AddBottomItems() {
    CTTMenuBar* inner = m_pBottomBar->GetInner();
    for (const ItemPictures& item : kBottomItems)
        AddPictures(inner, item);
    inner->SetSubMenu(2007, m_pBookMoreMenu);
    m_pEraseMenu = CTTEraseMenu::create(m_pDrawInfo, m_fScale);
    if (m_pEraseMenu) {
        m_pEraseMenu->retain();
        inner->SetSubMenu(2002, m_pEraseMenu);
    }
    m_pPenMenu = CTTPenMenu::create(m_pDrawInfo, m_fScale);
    if (m_pPenMenu) {
        m_pPenMenu->retain();
        inner->SetSubMenu(2001, m_pPenMenu);
    }
    m_pInsertMenu = CTTInsertMenu::create(m_pDrawInfo, m_fScale);
    if (m_pInsertMenu) {
        m_pInsertMenu->retain();
        inner->SetSubMenu(2003, m_pInsertMenu);
    }
    m_pSaveMenu = CTTSaveMenuNoNetdisk::create(m_fScale);
    if (m_pSaveMenu) {
        m_pSaveMenu->retain();
        inner->SetSubMenu(2006, m_pSaveMenu);
    }
    // Pen and eraser are the two items that have a sub-menu and are also marked selected by a
    // click that was carried out, see OnMenuEvent.
    for (int id : {2001, 2002})
        if (CTTMenuItem* item = inner->FindItem(id))
            item->m_bSubMenuWhenSelected = true;
}

// Having no desktop is not an error for the rest of the menu: it is logged, the bar pointers stay
// null and the other methods step over them.
void CTeachToolMenu::ShowBars() {
    if (!BuildBars()) {
        CCLog("the teaching-tool bars cannot be shown: no desktop to put them on");
        return;
    }
    m_pLeftBar->Dock();
    m_pLeftBar->Show();
    m_pRightBar->Dock();
    m_pRightBar->Open();
    m_pBottomBar->Dock();
    m_pBottomBar->Show();
}

// The order matters: the scale comes first because each bar takes m_fScale when it is made, the
// pop-ups come before the side bars' items that refer to them, and the mode and view options come
// last because they change the states of items already added.
bool CTeachToolMenu::BuildBars() {
    // A left bar already made stands for the whole set, so a repeated call builds nothing.
    if (m_pLeftBar)
        return true;
    int width = 0, height = 0;
    // The session has to be started before the screen can be asked for its size; when the start
    // fails, the size is not asked for.
    if (!os::GtkSession::start() || !os::GtkLayeredWindow::primaryScreenSize(&width, &height))
        return false;
    m_fScale = BarScale(static_cast<float>(width), static_cast<float>(height));
    m_pExamMenu = MakePopUpMenu(1, {3100, 3101, 3102});
    LabelExamItems();
    m_pToolMenu = MakePopUpMenu(kPopUpPerRow, {4000, 4001});
    // 5001 and 5002 are both put in, and RefreshViewOptions hides one of them.
    m_pMoreMenu = MakePopUpMenu(kPopUpPerRow, {5008, 5000, 5007, 5001, 5002, 5003, 5004});
    m_pBookMoreMenu = MakePopUpMenu(
        kPopUpPerRow, {3010, 3011, 3012, 3013, 3014, 3015, 3016, 3017, 3031, 3032, 3033, 3034, 3030});
    if (m_pBookMoreMenu)
        for (int id : {3014, 3015, 3017, 3032, 3033, 3034})
            m_pBookMoreMenu->KeepOpenOnClick(id);
    m_pLeftBar = MakeSideBar(1, "left", 3);
    m_pRightBar = MakeSideBar(2, "right", 1);
    m_pBottomBar = MakeSideBar(4, "bottom", 1);
    if (!m_pLeftBar || !m_pRightBar || !m_pBottomBar)
        return false;
    // A launcher in another process looks for the menu's left toggle by this title.
    if (os::GtkLayeredWindow* toggle = m_pLeftBar->GetWindow())
        toggle->setTitle("ttmsg");
    AddMainItems(m_pLeftBar);
    AddMainItems(m_pRightBar);
    AddBottomItems();
    RebuildUserMenus();
    // Cuts the bottom bar down from the full table to the items of mode 1 before it is first
    // shown.
    SetMenuMode(1, false);
    RefreshViewOptions();
    return true;
}

// Drops every bar and pop-up and nulls its pointer, which makes a later BuildBars start afresh. It
// can run when nothing was built, since Forget ignores null.
void CTeachToolMenu::ReleaseBars() {
    ForgetUserMenus();
    // Its answer reaches nobody.
    if (m_pAvatarTask)
        CDownloadTask::Drop(m_pAvatarTask);
    // Forget takes a CTTMenuBar pointer by reference, which a side bar pointer cannot bind to. It
    // therefore gets a local copy, and the member is nulled by hand.
    for (CTTSideMenuBar** side : {&m_pLeftBar, &m_pRightBar, &m_pBottomBar}) {
        CTTMenuBar* bar = *side;
        Forget(bar);
        *side = nullptr;
    }
    for (CTTMenuBar** menu : {&m_pExamMenu, &m_pToolMenu, &m_pMoreMenu, &m_pBookMoreMenu})
        Forget(*menu);
    // The list holds converted copies, so Forget nulls only the loop variable; the five members
    // are cleared one by one below and would otherwise dangle.
    for (CTTMenuBar* menu : {static_cast<CTTMenuBar*>(m_pEraseMenu), static_cast<CTTMenuBar*>(m_pSaveMenu),
                             static_cast<CTTMenuBar*>(m_pExitMenu), static_cast<CTTMenuBar*>(m_pPenMenu),
                             static_cast<CTTMenuBar*>(m_pInsertMenu)})
        Forget(menu);
    m_pPenMenu = nullptr;
    m_pInsertMenu = nullptr;
    m_pEraseMenu = nullptr;
    m_pSaveMenu = nullptr;
    m_pExitMenu = nullptr;
    // The root scene can outlive this menu. Its handler is removed only while it still points
    // here, so a handler set by another object stays in place.
    CTeachToolRootScene* root = CTeachToolRootScene::GetCurrent();
    if (root && root->GetTarget() == this)
        root->ClearHandler();
}

// Null for a side without a bar, such as 3, and for all sides until the bars are built.
CTTSideMenuBar* CTeachToolMenu::GetSideBar(int side) const {
    switch (side) {
        case 1:
            return m_pLeftBar;
        case 2:
            return m_pRightBar;
        case 4:
            return m_pBottomBar;
        default:
            return nullptr;
    }
}

// Without a bottom bar there is nothing to arrange: the call returns true and the stored mode
// stays as it was. Otherwise the mode is stored before its items are looked up, so GetMenuMode
// reports it even when the result is false.
bool CTeachToolMenu::SetMenuMode(int mode, bool open) {
    if (!m_pBottomBar)
        return true;
    m_nMode = mode;
    vqMenuModeItems items = vqMenuModeItems::ForMode(mode);
    switch (items.bars) {
        case vqMenuModeItems::Bars::Refused:
        case vqMenuModeItems::Bars::Unchanged:
            return false;
        case vqMenuModeItems::Bars::HideBottom:
            m_pBottomBar->Hide();
            return true;
        case vqMenuModeItems::Bars::Show:
            break;
    }
    // The drawing window was hidden when a screen covered the root; a mode with desktop items
    // brings its strokes back.
    if (items.desktop && m_pDrawWindow)
        m_pDrawWindow->Show(true);
    m_pBottomBar->GetInner()->ShowOnlyItems(items.bottom, false);
    m_pBottomBar->Dock();
    m_pBottomBar->Layout();
    open ? m_pBottomBar->Open() : m_pBottomBar->Close();
    // A mode that lists no book items leaves this menu as the previous mode set it.
    if (m_pBookMoreMenu && !items.bookMore.empty()) {
        m_pBookMoreMenu->ShowOnlyItems(items.bookMore, false);
        m_pBookMoreMenu->SetItemState(
            3032, m_pDrawInfo->m_bAutoSave ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
    }
    if (m_pEraseMenu) {
        m_pEraseMenu->ShowOnlyItems(items.eraser, false);
        m_pEraseMenu->Layout();
    }
    if (items.desktop)
        RefreshDrawingItems();
    return true;
}

// Works on each side bar by itself. A bar that lacks the item, or has it hidden, keeps its
// selection, and a hidden item is not brought out by being marked. 1003 is therefore marked on the
// left and right bars, while the bottom bar's tool stays marked.
void CTeachToolMenu::MarkSelected(int id) {
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar, m_pBottomBar}) {
        CTTMenuItem* item = side ? side->GetInner()->FindItem(id) : nullptr;
        if (!item || item->m_nState == CTTMenuItem::kHidden)
            continue;
        side->GetInner()->ClearSelection();
        side->GetInner()->SetItemStateOf(item, CTTMenuItem::kSelected);
    }
}

// Bars are searched in the order of m_bars. For an id that sits on two bars, such as 1003 on left
// and right, only the first one found is returned; SetItemState reaches both.
CTTMenuItem* CTeachToolMenu::FindItem(int id) const {
    for (CTTMenuBar* bar : m_bars)
        if (CTTMenuItem* item = bar->FindItem(id))
            return item;
    return nullptr;
}

void CTeachToolMenu::SetItemState(int id, int state) {
    for (CTTMenuBar* bar : m_bars)
        bar->SetItemState(id, state);
}

// No drawing window, or one without a panel, counts as having no strokes. With three strokes and
// nothing undone, 7005, 7007 and 2006 become normal and 7006 disabled; after one undo 7006 follows
// the redo list and becomes normal too.
void CTeachToolMenu::RefreshDrawingItems() {
    CDrawPanelWin* panel = m_pDrawWindow ? m_pDrawWindow->GetPanel() : nullptr;
    const int strokes =
        panel && panel->Strokes()->count() > 0 ? CTTMenuItem::kNormal : CTTMenuItem::kDisabled;
    const int redo = panel && panel->RedoList()->count() > 0 ? CTTMenuItem::kNormal : CTTMenuItem::kDisabled;
    for (int id : {7005, 7007, 2006})
        SetItemState(id, strokes);
    SetItemState(7006, redo);
}

void CTeachToolMenu::HideBars() {
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar, m_pBottomBar})
        if (side) {
            // A sub-menu is a bar of its own, so it is closed before the side bar it belongs to
            // goes.
            side->GetInner()->CloseSubMenu();
            side->Hide();
        }
}

void CTeachToolMenu::ShowSideBars() {
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar, m_pBottomBar})
        if (side)
            side->Show();
}

// 5001 and 5002 are two halves of one switch, and only the one that would change the setting is
// offered. With the large screen on, 5002 shows; clicking it stores false, and the next refresh
// offers 5001. Layout comes last because the set of visible items has changed.
void CTeachToolMenu::RefreshViewOptions() {
    if (!m_pMoreMenu)
        return;
    const bool large = m_pDrawInfo->m_bLargeScreen;
    m_pMoreMenu->SetItemState(5002, large ? CTTMenuItem::kNormal : CTTMenuItem::kHidden);
    m_pMoreMenu->SetItemState(5001, large ? CTTMenuItem::kHidden : CTTMenuItem::kNormal);
    m_pMoreMenu->SetItemState(5007,
                              m_pDrawInfo->m_bHighContrast ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
    m_pMoreMenu->Layout();
}

// Goes straight to RunDesktopCommand and not through DoCommand. The mark is set even where desktop
// drawing is not allowed, so the bar still shows the mouse as the tool.
void CTeachToolMenu::SelectMouseToolQuietly() {
    if (DesktopDrawingAllowed() && RunDesktopCommand(2000))
        RefreshDrawingItems();
    MarkSelected(2000);
}

// Puts the desktop state back after any screen. The mode is set before the mouse tool is chosen,
// because MarkSelected passes over hidden items and the mode left behind may have hidden 2000.
void CTeachToolMenu::OnRootEntered() {
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        view->showWindow(false);
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar})
        if (side)
            side->GetInner()->ClearSelection();
    ShowSideBars();
    SetMenuMode(1, false);
    SelectMouseToolQuietly();
    // Lets 5011 open the class list once more during this stay on the root screen.
    m_bClassAppOpened = false;
    // A mode's screens survive a switch to another mode, not a return to the desktop.
    if (m_nCurrentStack != 0)
        ForgetSceneStack(m_nCurrentStack);
    // Zero means that no mode's screens are current.
    m_nCurrentStack = 0;
}

// value carries an item id in the pointer itself, not an address, and bar is the sender. The
// result tells the sender whether the event was taken.
bool CTeachToolMenu::OnMenuEvent(int event, void* value, void* bar, void*) {
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(value));
    switch (event) {
        case CTTMenuBar::kItemClicked: {
            // The menu tries the command first; only one it does not carry out goes to the
            // listening screen, and either of them can make the click count as done.
            bool done = DoCommand(id) || Fire(CTTMenuBar::kItemClicked, value, bar);
            // The mark moves only after success, so a refused pen or eraser leaves the earlier
            // tool marked.
            if (done && id >= 2000 && id <= 2002)
                MarkSelected(id);
            return done;
        }
        case CTTMenuBar::kSubMenuOpened:
            // Opening the insert menu moves the mark to the mouse tool; no command is run here.
            if (id == 2003)
                MarkSelected(2000);
            return true;
        // The bar that reports stays open and its opposite closes: if the left one opens while the
        // right is open, the right one closes.
        case CTTSideMenuBar::kOpened:
            // The left and right bars are never open together.
            if (m_pLeftBar && m_pRightBar && m_pLeftBar->IsOpen() && m_pRightBar->IsOpen())
                (bar == m_pLeftBar ? m_pRightBar : m_pLeftBar)->Close();
            return true;
        case CTeachToolRootScene::kEntered:
            OnRootEntered();
            return true;
        case CTeachToolRootScene::kCovered:
            if (CCEGLView* view = CCEGLView::sharedOpenGLView())
                view->showWindow(true);
            // The program's window comes up over everything: the bars go above it again to be reached.
            RaiseBars();
            // The desktop's strokes (and the pen's grab) must not lie over the program's screen; the
            // root's next entry shows them again.
            if (m_pDrawWindow)
                m_pDrawWindow->Show(false);
            return true;
        // Only the exit menu closes on this request; for other bars it is accepted with nothing
        // done.
        case CTTMenuBar::kCloseRequest:
            if (m_pExitMenu && bar == m_pExitMenu)
                m_pExitMenu->Hide();
            return true;
        default:
            return false;
    }
}

// The classroom modes start the program for the tools alone; otherwise they run inside the client.
bool CTeachToolMenu::RunsInOwnProcess() {
    // Decided by the type of the launch delegate. Without a delegate the cast gives null, and the
    // tools count as running inside the client.
    return dynamic_cast<vqClassroomLaunchDelegate*>(vqApp::GetLaunchDelegate()) != nullptr;
}

// The menu is made once, at the first request, and then reused until ReleaseBars.
bool CTeachToolMenu::ShowExitMenu() {
    if (!m_pExitMenu) {
        m_pExitMenu = CTTExitMenu::create(m_pDrawInfo, m_fScale);
        if (!m_pExitMenu)
            return false;
        m_pExitMenu->retain();
        m_pExitMenu->SetHandler(this, event_selector(CTeachToolMenu::OnMenuEvent), nullptr);
    }
    // The layout has to precede GetRect, as the centring needs the present size. On a 1920 x 1080
    // screen, a menu of 400 x 300 goes to (760, 390).
    m_pExitMenu->Layout();
    int width = 0, height = 0;
    os::GtkLayeredWindow::primaryScreenSize(&width, &height);
    vqBarRect rect = m_pExitMenu->GetRect();
    m_pExitMenu->MoveTo((width - rect.width()) / 2, (height - rect.height()) / 2);
    m_pExitMenu->Show();
    return true;
}

// The return value says whether the id belongs to this group, and done says whether the command
// was carried out. For other ids done is left untouched, so the caller must look at the return
// value first.
bool CTeachToolMenu::DoBarCommand(int id, bool* done) {
    switch (id) {
        case 5005:
        case 5013:
            *done = ShowExitMenu();
            return true;
        // When an upload starts, the click counts as done but the program stays up and the exit
        // menu is not hidden. Without one, the exit is logged before any logout or quit. In a
        // process of its own, the user is signed out unless m_bAutoLogin is set, and only then
        // does the program quit.
        case CTTExitMenu::kQuit:
            GetClassLogServices().EndLessonStats();
            *done = true;
            // The lesson's statistics go first; the teacher quits again once they are sent.
            if (GetClassLogServices().StartLessonStatsUpload())
                return true;
            LogAction(id, 0, "");
            // Inside the signed-in client the tools are one of its apps: leaving them goes back to it.
            if (!RunsInOwnProcess()) {
                if (m_pExitMenu)
                    m_pExitMenu->Hide();
                CTeachTool::LeaveToClient();
                return true;
            }
            if (!m_pDrawInfo->m_bAutoLogin)
                vqApp::Logout(false, true, false);
            vqApp::QuitApp();
            return true;
        case 5001:
        case 5002:
            // 5001 turns the large screen on and 5002 turns it off, so repeating a command does
            // not flip it back.
            m_pDrawInfo->m_bLargeScreen = id == 5001;
            m_pDrawInfo->Save(true);
            RefreshViewOptions();
            // The listening screen redraws its pen at the new size.
            Fire(CTTMenuBar::kItemClicked,
                 reinterpret_cast<void*>(static_cast<intptr_t>(CTTPenMenu::kPenChanged)), nullptr);
            *done = true;
            return true;
        case 5007:
            // The new value is in place before the bars refresh their pictures. The loop runs over
            // m_bars and so covers pop-ups as well as side bars.
            m_pDrawInfo->m_bHighContrast = !m_pDrawInfo->m_bHighContrast;
            m_pDrawInfo->Save(true);
            for (CTTMenuBar* bar : m_bars)
                bar->RefreshPictures();
            RefreshViewOptions();
            ShowAutoClearMsg("@ct_contrast");
            *done = true;
            return true;
        case 3032:
            // The setting changes and is saved even when the book menu does not exist; SetMenuMode
            // applies the same mark when it next lists book items.
            m_pDrawInfo->m_bAutoSave = !m_pDrawInfo->m_bAutoSave;
            m_pDrawInfo->Save(true);
            if (m_pBookMoreMenu)
                m_pBookMoreMenu->SetItemState(
                    3032, m_pDrawInfo->m_bAutoSave ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
            *done = true;
            return true;
        case CTTExitMenu::kCancel:
            if (m_pExitMenu)
                m_pExitMenu->Hide();
            *done = true;
            return true;
        case CTTExitMenu::kAutoLogin:
            // Unlike cancel, this leaves the exit menu open and only lays it out again. The value
            // takes effect at the quit command, where it decides whether the user is signed out.
            m_pDrawInfo->m_bAutoLogin = !m_pDrawInfo->m_bAutoLogin;
            m_pDrawInfo->Save(true);
            if (m_pExitMenu)
                m_pExitMenu->Layout();
            *done = true;
            return true;
        default:
            return false;
    }
}
