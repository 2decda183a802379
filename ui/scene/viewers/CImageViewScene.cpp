/*
 * Shows a list of pictures full screen, one per page, and connects the layout's bars and buttons
 * to the pager. init works in a fixed order: it reads the limit, places the pager, binds the
 * buttons, then lifts the bars onto the scene and fits them to the window. From then on the pager
 * reports page changes and taps to OnListEvent, and the buttons report clicks to OnButton. Both
 * work on the pager's current record, and visit reads that record again on each draw because a
 * picture may finish loading after its page appeared.
 */
#include "ui/scene/viewers/CImageViewScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/scene/viewers/vqWindowSpread.h"
#include "ui/widgets/views/CImageListView.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/ImageViewScene/check_photo.json";
constexpr char kMaxSelectParam[] = "maxselect";
constexpr char kTooManyText[] = "@imagelistscene_toomanyselect";
// cocos2d offers a touch to lower priority numbers first, so a negative value puts the bars ahead
// of nodes at the default 0.
constexpr int kBarPriority = -100;
constexpr int kBarZ = 10;
constexpr float kSaveToastSeconds = 6;
constexpr float kTooManyToastSeconds = 4;
const ccColor3B kToastText{255, 255, 255};
const ccColor3B kToastBack{0, 0, 0};

void SetLabel(CCNode* node, const char* text) {
    if (auto* label = dynamic_cast<CLCText*>(node))
        label->SetText(text);
}

void Show(CCNode* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

}  // namespace

bool CImageViewScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The value is copied and the parameter removed at once, because the caller may pass the
    // address of a local variable. Without the parameter m_nMaxSelect stays -1 and marking has no
    // limit.
    if (auto* maximum = static_cast<int*>(GetGlobalParam(kMaxSelectParam))) {
        m_nMaxSelect = *maximum;
        RemoveGlobalParam(kMaxSelectParam);
    }
    if (!PlaceListView())
        return false;
    m_pTopBar = FindControl("top_menu");
    m_pNextButton = FindControl("Button_right");
    m_pPreviousButton = FindControl("Button_left");
    m_pSizePanel = FindControl("Panel_sz");
    m_pSaveButton = CLCBase::AsControl(FindControl("Button_download"));
    m_pDeleteButton = CLCBase::AsControl(FindControl("Button_delete"));
    m_pSelectButton = CLCBase::AsControl(FindControl("Button_add"));
    // The tick follows the record's mark: UpdateButtons sets it, and a click refused by the limit
    // returns without touching it.
    if (auto* select = dynamic_cast<CLCCheckButton*>(m_pSelectButton))
        select->manualCheck = true;
    Show(FindControl("Panel_Bottom"), false);
    Show(FindControl("Image_picture"), false);
    SetLabel(FindControl("send_circle_of_friends"), "");
    const std::pair<const char*, Action> buttons[] = {
        {"Button_right", kNext},      {"Button_left", kPrevious},     {"send_circle_of_friends", kClose},
        {"Button_rotate", kTurn},     {"Button_download", kSave},     {"Button_delete", kDelete},
        {"Button_add", kSelect}};
    // Binding has to come before the bars are lifted: BindButton searches with FindControl, which
    // covers the layout, and a lifted bar is no longer part of it.
    for (const auto& [name, action] : buttons)
        BindButton(name, action);
    Show(m_pSaveButton, true);
    Show(m_pDeleteButton, false);
    Show(m_pSelectButton, false);
    for (CCNode* bar : {m_pTopBar, m_pNextButton, m_pPreviousButton, m_pSizePanel})
        LiftToScene(bar);
    SpreadOverWindow();
    return true;
}

// The layout is drawn for one window shape: in another the bars keep to the window's edges, the arrows
// to its sides and the middle, and the pager fills it.
void CImageViewScene::SpreadOverWindow() {
    // The growth is taken from the root control before the root is given the window's size further
    // down. The bars already sit on the scene here, so their inner controls are looked up with
    // FindViewerControl.
    const CCPoint grow = WindowGrowth(rootControl);
    WidenToWindow(m_pTopBar);
    WidenToWindow(m_pSizePanel);
    ShiftNode(m_pTopBar, 0, grow.y);
    ShiftNode(FindViewerControl("Label_102"), grow.x / 2, 0);
    for (const char* name : {"Button_rotate", "Button_download", "Button_delete", "Button_add"})
        ShiftNode(FindViewerControl(name), grow.x, 0);
    ShiftNode(m_pPreviousButton, 0, grow.y / 2);
    ShiftNode(m_pNextButton, grow.x, grow.y / 2);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    if (rootControl)
        rootControl->setContentSize(window);
    m_pListView->setViewSize(window);
    m_pListView->setPosition(CCPointZero);
}

// Puts the pager where the layout's placeholder panel stands, with the same parent, place and
// size, then drops the placeholder. The panel is read before it is removed, as removal may destroy
// it. A layout without the panel makes init fail.
bool CImageViewScene::PlaceListView() {
    CCNode* panel = FindControl("Panel_13");
    CCNode* parent = panel ? panel->getParent() : nullptr;
    if (!parent)
        return false;
    m_pListView = CImageListView::create();
    if (!m_pListView->InitWithViewSize(panel->getContentSize()))
        return false;
    m_pListView->setPosition(panel->getPosition());
    m_pListView->SetHandler(this, event_selector(CImageViewScene::OnListEvent), nullptr);
    parent->addChild(m_pListView, 0);
    panel->removeFromParent();
    return true;
}

// The action travels as a number inside the user data pointer and is cast back in OnButton, so
// nothing is allocated for it. A name the layout lacks is skipped.
void CImageViewScene::BindButton(const char* name, Action action) {
    CLCBase* control = CLCBase::AsControl(FindControl(name));
    if (!control)
        return;
    control->event.SetHandler(this, event_selector(CImageViewScene::OnButton),
                              reinterpret_cast<void*>(static_cast<intptr_t>(action)));
    // Above the pager, which would otherwise take every touch of the window first.
    control->EnsureTouchPriority(kBarPriority);
}

CCNode* CImageViewScene::FindViewerControl(const char* name) {
    if (CCNode* found = FindControl(name))
        return found;
    // The layout is searched first, then the bars that now hang on the scene, including a caller's
    // bottom panel. The result is null when none of them has the name.
    for (CCNode* bar : {m_pTopBar, m_pNextButton, m_pPreviousButton, m_pSizePanel, m_pBottomPanel}) {
        CLCBase* control = CLCBase::AsControl(bar);
        if (CLCBase* found = control ? control->FindByName(name) : nullptr)
            return found;
    }
    return nullptr;
}

void CImageViewScene::LiftToScene(CCNode* node) {
    if (!node || !node->getParent())
        return;
    // The place is converted through world coordinates while the old parent is still known, so the
    // bar does not move on the screen.
    const CCPoint at = convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    // removeFromParent drops the old parent's reference, which may be the last one. The extra
    // retain keeps the node alive until addChild has taken its own.
    node->retain();
    node->removeFromParent();
    node->setPosition(at);
    addChild(node, kBarZ);
    node->release();
    if (auto* control = CLCBase::AsControl(node))
        control->EnsureTouchPriority(kBarPriority);
}

bool CImageViewScene::SetBottomPanel(CCNode* panel) {
    if (!panel)
        return false;
    panel->setPosition(CCPointZero);
    addChild(panel, kBarZ);
    if (auto* control = CLCBase::AsControl(panel))
        control->EnsureTouchPriority(kBarPriority);
    if (m_pSizePanel)
        m_pSizePanel->removeFromParent();
    // The removed panel may be destroyed, so the pointer is cleared. ShowBars and
    // FindViewerControl use m_pBottomPanel from here on.
    m_pSizePanel = nullptr;
    m_pBottomPanel = panel;
    return true;
}

void CImageViewScene::onEnter() {
    CEasyScene::onEnter();
    ShowBars(true);
}

// Runs on each draw, so both updates return early when nothing has changed.
void CImageViewScene::visit() {
    UpdateSaveButton();
    // A local picture's size is known once its page has read it.
    UpdateSizeLabel(m_pListView ? m_pListView->GetCurrentRecord() : nullptr);
    CEasyScene::visit();
}

void CImageViewScene::OnBackClicked(CCObject*, int) {
    Close();
}

void CImageViewScene::ShowBars(bool show) {
    Show(m_pTopBar, show);
    Show(m_pBottomPanel ? m_pBottomPanel : m_pSizePanel, show);
    const int pages = m_pListView->NumberOfPages();
    const int page = m_pListView->GetCurrentPage();
    // The arrows appear only where there is a page to go to. With 3 pages, page 0 shows just the
    // next arrow, page 1 both and page 2 just the previous one; a single page shows neither.
    Show(m_pNextButton, show && pages > 1 && page < pages - 1);
    Show(m_pPreviousButton, show && pages > 1 && page > 0);
}

bool CImageViewScene::OnListEvent(int id, void* record, void* page, void*) {
    switch (id) {
        // The third argument is the page index itself packed in a pointer, counted from 0: index 2
        // of 5 pages gives "3 / 5".
        case CPageTableView::kEventPageChanged: {
            auto* shown = static_cast<CImageCellInfo*>(record);
            UpdateButtons(shown);
            char text[64];
            std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(reinterpret_cast<intptr_t>(page)) + 1,
                          m_pListView->NumberOfPages());
            SetLabel(FindViewerControl("Label_102"), text);
            Show(FindViewerControl("top_tame"), false);
            Show(FindViewerControl("Label_101"), false);
            UpdateSizeLabel(shown);
            // Passing the top bar's present state leaves the bars as they are, but works out the
            // arrows again for the new page.
            ShowBars(m_pTopBar && m_pTopBar->isVisible());
            return true;
        }
        case CPageTableView::kEventTap:
            // The top bar's visibility serves as the state of all the bars. While they are locked,
            // the tap still counts as handled.
            if (!m_bBarsLocked)
                ShowBars(!(m_pTopBar && m_pTopBar->isVisible()));
            return true;
        case CPageTableView::kEventDoubleTap:
            Close();
            return true;
        default:
            return false;
    }
}

bool CImageViewScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<Action>(reinterpret_cast<intptr_t>(userData))) {
        case kNext: m_pListView->NextPage(); break;
        case kPrevious: m_pListView->PreviousPage(); break;
        case kClose: Close(); break;
        case kTurn: Turn(); break;
        case kSave: Save(); break;
        case kDelete: Delete(); break;
        case kSelect: ToggleSelect(); break;
    }
    return true;
}

// Called for a new page and after a mark changes. It greys the save button each time;
// UpdateSaveButton enables it again at the next draw if the record is loaded.
void CImageViewScene::UpdateButtons(CImageCellInfo* record) {
    Show(m_pSaveButton, m_nMode == kModeView);
    Show(m_pDeleteButton, m_nMode == kModeDelete);
    Show(m_pSelectButton, m_nMode == kModeSelect);
    if (auto* select = dynamic_cast<CLCCheckButton*>(m_pSelectButton))
        select->SetChecked(record && record->selected != 0);
    // Greyed until the picture has loaded.
    if (auto* save = dynamic_cast<CLCButton*>(m_pSaveButton))
        save->SetDisabled(true);
}

void CImageViewScene::UpdateSizeLabel(CImageCellInfo* record) {
    const int width = record ? record->width : 0, height = record ? record->height : 0;
    // Skips the text work while the size is unchanged. m_bSizeShown lets the first call through
    // even for 0 X 0, which equals the starting values of the two fields.
    if (m_bSizeShown && width == m_nShownWidth && height == m_nShownHeight)
        return;
    m_bSizeShown = true;
    m_nShownWidth = width;
    m_nShownHeight = height;
    char text[64];
    std::snprintf(text, sizeof text, "%d X %d", width, height);
    SetLabel(FindViewerControl("Label_number2"), text);
}

void CImageViewScene::UpdateSaveButton() {
    auto* save = dynamic_cast<CLCButton*>(m_pSaveButton);
    CImageCellInfo* record = m_pListView ? m_pListView->GetCurrentRecord() : nullptr;
    if (save && save->IsDisabled() && record && record->loaded)
        save->SetDisabled(false);
}

void CImageViewScene::Save() {
    CImageCellInfo* record = m_pListView->GetCurrentRecord();
    // A handler that returns true has saved the picture itself, so the platform's own saving is
    // left out.
    if (!record || !record->loaded || event.Fire(kEventSave, record, this))
        return;
    const std::string file = m_pListView->ShownFileOf(m_pListView->GetCurrentPage());
    std::string message;
    GetPlatformInterface().SaveImageAs(file, &message);
    // An empty message means there is nothing to tell the user, so no toast appears.
    if (!message.empty())
        GetDialogServices().ShowAutoClearToast(message.c_str(), 0, kSaveToastSeconds, kToastText, kToastBack);
}

void CImageViewScene::Delete() {
    m_pListView->RemoveImage(m_pListView->GetCurrentPage());
    // With the last picture gone there is no page left to show, so the viewer closes itself.
    if (m_pListView->NumberOfPages() == 0)
        Close();
}

void CImageViewScene::Turn() {
    m_pListView->RotateCurrent();
    if (m_pListView->NumberOfPages() == 0)
        Close();
}

// Counts the marks on all pages, not just the current one, since the limit applies to the whole
// list.
int CImageViewScene::CountSelected() const {
    int count = 0;
    for (int i = 0; i < m_pListView->NumberOfPages(); ++i)
        count += m_pListView->GetRecord(i)->selected != 0;
    return count;
}

void CImageViewScene::ToggleSelect() {
    CImageCellInfo* record = m_pListView->GetCurrentRecord();
    if (!record)
        return;
    // Only adding a mark is limited; removing one always works. With a limit of 3 and three marks,
    // a fourth picture brings the toast and stays unmarked. A limit of 0 refuses every mark, and a
    // negative one refuses none.
    if (m_nMaxSelect >= 0 && record->selected == 0 && CountSelected() >= m_nMaxSelect) {
        GetDialogServices().ShowAutoClearToast(kTooManyText, 0, kTooManyToastSeconds, kToastText, kToastBack);
        return;
    }
    record->selected = record->selected ? 0 : 1;
    UpdateButtons(record);
}

void CImageViewScene::Close() {
    // Back key, close button, double tap and an emptied list all end here. The flag makes sure the
    // event fires once and one scene is popped, even if a second request arrives before the scene
    // changes.
    if (m_bClosed)
        return;
    m_bClosed = true;
    event.Fire(kEventClosed, this, nullptr);
    CCDirector* director = CCDirector::sharedDirector();
    // The scene is popped only when this viewer is a direct child of the running scene and another
    // scene lies below it. Otherwise closing just fires the event.
    if (director->getSceneStackCount() > 1 && getParent() == static_cast<CCNode*>(director->getRunningScene()))
        director->popScene();
}
