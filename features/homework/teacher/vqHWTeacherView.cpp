/*
 * Runs the teacher's homework panel: a row of tabs over a strip of pages, of which one is in view.
 * Which tabs exist depends on the manager mode, on whether the user heads a class and on whether
 * there are children; a tab's index is also its page's place on the strip. ShowPage builds a page
 * on its first visit, scrolls to it and starts the load it needs. Screens opened from here leave
 * flags behind, which onEnter and ShowPage use to refresh what may have changed.
 */
#include "features/homework/teacher/vqHWTeacherView.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkPermissions.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/student/vqHWChildCell.h"
#include "features/homework/student/vqHWEarlierHomework.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqSideMenu.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr ccColor3B kTabColor = {0, 0, 0};
constexpr ccColor3B kSelectedTabColor = {254, 101, 83};
// How much of a tab's width its title may take.
constexpr float kTabTitleShare = 0.9f;
constexpr int kViewTag = 1;
// Lower numbers get touches first in cocos2d, so the overlay comes before ordinary controls, and
// the menu's buttons, one lower still, come before the overlay.
constexpr int kOverlayPriority = -200;
constexpr int kTopZ = 100;
constexpr int kNoPopupFlags = 0x20000;

struct TabInfo {
    int kind;
    const char* title;
    const char* stat;
};
// MakeTabs and ShowPage use the result of InfoOf without a null check, so a kind that TabKindsNow
// can list must have an entry here.
constexpr TabInfo kTabInfo[] = {
    {vqHWTeacherView::kPublishTab, "@hw_txt_publish", "hwstat_main_publish"},
    {vqHWTeacherView::kPublishedTab, "@hw_txt_published", "hwstat_main_published"},
    {vqHWTeacherView::kClassTab, "@hw_txt_class", "hwstat_main_class"},
    {vqHWTeacherView::kChildrenTab, "@hw_txt_child", "hwstat_main_child"},
    {vqHWTeacherView::kWrongTab, "@hw_txt_wrong", "hwstat_main_wrong"},
    {vqHWTeacherView::kManagedTab, "@hw_txt_manager", "hwstat_main_manager"},
};

const TabInfo* InfoOf(int kind) {
    for (const TabInfo& info : kTabInfo) {
        if (info.kind == kind)
            return &info;
    }
    return nullptr;
}

// The publish buttons and the kinds they publish, then the section titles between them, in page order.
struct PublishPanel {
    const char* name;
    int hwType;  // 0 for a title
    const char* stat;
};
// InitPublishPage takes these panels out by name and adds them back in this order, so reordering
// the table reorders the page. A name the layout lacks is skipped.
constexpr PublishPanel kPublishPanels[] = {
    {"Panel_169_0_1_2_3_4_5_0", 0, nullptr},
    {"Panel_18", vqHomework::kNotice, "hwstat_main_notice"},
    {"Panel_169", 0, nullptr},
    {"Panel_18_0", vqHomework::kWeike, "hwstat_main_weike"},
    {"Panel_169_0", 0, nullptr},
    {"Panel_31", 0, nullptr},
    {"Panel_169_0_0", 0, nullptr},
    {"Panel_18_0_1", vqHomework::kRecord, "hwstat_main_record"},
    {"Panel_169_0_1_2_3", 0, nullptr},
    {"Panel_18_0_2", vqHomework::kMultiMedia, "hwstat_main_media"},
    {"Panel_169_0_1_2_3_4", 0, nullptr},
    {"Panel_18_0_3", vqHomework::kOnline, "hwstat_main_online"},
    {"Panel_169_0_1_2_3_4_5", 0, nullptr},
    {"Panel_18_0_4", vqHomework::kFlipClass, "hwstat_main_flipclass"},
};

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

template <typename Control>
Control* Detach(CLCBase* parent, const char* name) {
    // The extra reference keeps the control alive while it leaves its parent, and autorelease
    // gives it back later. The caller must add the control to a new parent or retain it before the
    // pool drains. Cleanup is off so that its actions and schedules survive the move.
    Control* control = Find<Control>(parent, name);
    if (control) {
        control->retain();
        control->removeFromParentAndCleanup(false);
        control->autorelease();
    }
    return control;
}

// Small numbers travel in the user data pointer itself, so nothing is allocated and nothing has to
// be freed. AsUserData is the way in and this the way back.
intptr_t ValueOf(void* userData) {
    return reinterpret_cast<intptr_t>(userData);
}

void* AsUserData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}



}  // namespace

// On a failed init the reference from new is released here, which runs the destructor on a
// half-built view; members never reached must therefore be null by then.
vqHWTeacherView* vqHWTeacherView::create(CLCBase* root, CCArray* children, int schoolId, int teacherId) {
    if (!root)
        return nullptr;
    auto* view = new vqHWTeacherView(root, children, schoolId, teacherId);
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqHWTeacherView::vqHWTeacherView(CLCBase* layoutRoot, CCArray* list, int school, int teacher)
    : children(list),
      root(layoutRoot),
      schoolId(school),
      teacherId(teacher),
      managerMode(school != 0 || teacher != 0) {}

vqHWTeacherView::~vqHWTeacherView() {
    // Listeners go first, so no global event can reach the view while it is being taken apart.
    CGlobalEvent::RemoveListenersOf(this);
    CloseMenu();
    // These hold a reference of the view's own, because templates and panels live outside the node
    // tree for much of the time. Those whose page was never built are null.
    for (CLCBase* held : {static_cast<CLCBase*>(tabTemplate), moreOverlay, listHeader, openHeader,
                          closedHeader, homeworkTemplate, classTemplate, readTemplate, submittedTemplate,
                          emptyTemplate, endTemplate, typePanel, filterPanel, filterTitleTemplate, rowOfThree,
                          rowOfTwo, statisticsTemplate, statisticsEmptyTemplate}) {
        if (held)
            held->release();
    }
}

bool vqHWTeacherView::init() {
    if (!CLCLayout::init() || !InitWithSize(root->getContentSize(), CCPointZero, {255, 255, 255}))
        return false;
    setOpacity(0);
    setTag(kViewTag);
    rotated = GetScreenStateServices().IsRotatedLayout();
    // Must come before InitPages, which picks the tabs from headTeacher and decides by it whether
    // to listen for member changes.
    FindHeadTeacherClasses();
    return InitPages();
}

void vqHWTeacherView::FindHeadTeacherClasses() {
    headTeacherClasses = HomeworkHeadTeacherClasses();
    headTeacher = !headTeacherClasses.empty();
}

bool vqHWTeacherView::InitPages() {
    tabList = Find<CLCListView>(root, "ListView_61");
    pageTemplate = Find<CLCListView>(root, "ListView_22");
    CLCBase* titleBar = Find<CLCBase>(root, "Panel_1");
    auto* close = Find<CLCButton>(titleBar, "Button_3");
    auto* more = Find<CLCButton>(titleBar, "Button_45");
    moreMenu = Find<CLCBase>(root, "Image_9");
    auto* tabButton = Find<CLCButton>(tabList, "Button_55_0_0_0");
    auto* delayed = Find<CLCButton>(moreMenu, "Button_1");
    auto* drafts = Find<CLCButton>(moreMenu, "Button_2");
    // moreMenu needs no check of its own: the two buttons are looked up inside it, so finding them
    // proves it is there.
    if (!tabList || !tabList->listView || !pageTemplate || !pageTemplate->listView || !close || !more ||
        !tabButton || !delayed || !drafts) {
        CCLog("teacher homework: %s lacks its tabs, pages or menu", vqHomeworkScene::kTeacherLayout);
        return false;
    }
    // The buttons share one handler, and the code in the user data tells OnButtonEvent which one
    // was pressed.
    close->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), AsUserData(kCloseButton));
    more->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), AsUserData(kMoreButton));
    delayed->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), AsUserData(kDelayedButton));
    drafts->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), AsUserData(kDraftsButton));
    more->setVisible(!managerMode && GetSessionDataServices().IsOldHomework());
    // Moves the menu out of the root layout, so it follows the lookups above.
    MakeMoreOverlay();

    // The tab kinds come before the content size and the tab bar, since both are worked out from
    // their number.
    tabKinds = TabKindsNow();
    pageViewSize = pageTemplate->GetViewSize();
    // The tab bar is hidden for a manager, so its space goes to the pages: a 640 by 800 page under
    // an 80 high bar becomes 640 by 880. In the rotated arrangement the bar stands at the side and
    // its width is added instead.
    if (managerMode) {
        const CCSize tabSize = tabList->GetViewSize();
        pageViewSize = pageViewSize + (rotated ? CCSize(tabSize.width, 0) : CCSize(0, tabSize.height));
    }
    // The step from one page to the next along the scrolling direction, which is the height when
    // rotated.
    pageWidth = rotated ? pageViewSize.height : pageViewSize.width;
    pagesView = CCScrollView::create(pageViewSize);
    pagesView->setContentSize(PagesContentSize());
    pagesView->setDirection(rotated ? cocos2d::extension::kCCScrollViewDirectionVertical
                                    : cocos2d::extension::kCCScrollViewDirectionHorizontal);
    pagesView->ignoreAnchorPointForPosition(false);
    pagesView->setAnchorPoint(CCPointZero);
    CCPoint at = pageTemplate->getPosition();
    // The widened pages also start at the left edge, where the hidden tab column would stand.
    if (rotated && managerMode)
        at.x = 0;
    pagesView->setPosition(at);
    // Pages change only through the tabs.
    pagesView->setTouchEnabled(false);
    addChild(pagesView);
    InitTabBar(tabButton);
    // A class's members read in the background may show only now that the user heads it.
    if (!headTeacher)
        CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, this,
                                  globalevent_selector(vqHWTeacherView::OnMembersChanged), nullptr);
    return true;
}

std::vector<int> vqHWTeacherView::TabKindsNow() const {
    // The order here is the order on screen, and positions are not fixed. A teacher with children
    // has publish, published, children and wrong at 0 to 3; heading a class puts the class tab at
    // 2 and moves children to 3. Code that keeps a page across such a change must go by kind, not
    // by index.
    std::vector<int> kinds = {kPublishTab, kPublishedTab};
    if (managerMode)
        kinds.push_back(kManagedTab);
    if (headTeacher)
        kinds.push_back(kClassTab);
    if (children && children->count() > 0)
        kinds.push_back(kChildrenTab);
    kinds.push_back(kWrongTab);
    return kinds;
}

// One page width per tab, across (or down, in the rotated arrangement).
CCSize vqHWTeacherView::PagesContentSize() const {
    const float count = static_cast<float>(tabKinds.size());
    return rotated ? CCSize(pageViewSize.width, count * pageViewSize.height)
                   : CCSize(count * pageViewSize.width, pageViewSize.height);
}

void vqHWTeacherView::InitTabBar(CLCButton* templateButton) {
    tabList->event.SetHandler(this, event_selector(vqHWTeacherView::OnTabClicked), nullptr);
    // The layout's other sample tabs are removed, as the real ones are cloned from the one
    // template.
    for (const char* spare : {"Button_55_0_0", "Button_55_0", "Button_55_1"}) {
        if (CCNode* node = tabList->FindByName(spare))
            node->removeFromParent();
    }
    // This reference stays with the view until the destructor, so tabs can be cloned again when
    // the row changes.
    templateButton->retain();
    templateButton->removeFromParentAndCleanup(false);
    tabTemplate = templateButton;
    tabList->setVisible(!managerMode);
    MakeTabs();
}

void vqHWTeacherView::MakeTabs() {
    // The row is rebuilt from nothing, because a changed number of tabs alters both their width
    // and the indexes they carry.
    tabList->listView->RemoveAllCells();
    tabs.clear();
    const CCSize listSize = tabList->GetViewSize();
    // Upright, the tabs share the bar evenly: five tabs on 640 get 128 each. Rotated, they keep
    // the template's size.
    const CCSize tabSize = rotated ? tabTemplate->getContentSize()
                                   : CCSize(listSize.width / static_cast<float>(tabKinds.size()), listSize.height);
    for (size_t i = 0; i < tabKinds.size(); ++i) {
        auto* tab = dynamic_cast<CLCButton*>(CLCBase::Clone(tabTemplate));
        // Stopping instead of skipping keeps the positions in tabs equal to those in tabKinds.
        if (!tab)
            break;
        tab->SetButtonSize(tabSize);
        tab->SetText(GetRscString(InfoOf(tabKinds[i])->title, ""));
        tab->SetTextColor(kTabColor);
        // OnTabClicked reads this index back to choose the page.
        tab->setUserData(AsUserData(static_cast<intptr_t>(i)));
        tabList->AddItem(tab, -1);
        tabs.push_back(tab);
    }
    // Runs after the titles are set, since it needs the width of the widest one.
    FitTabTitles(tabSize.width * kTabTitleShare);
    SetTabSelected(currentTab, true);
    tabList->listView->Reload();
}

// A title too wide for its tab shrinks, and the others with it: the row keeps one font size.
void vqHWTeacherView::FitTabTitles(float width) {
    float scale = 1;
    for (CLCButton* tab : tabs) {
        const float wide = tab->titleLabel ? tab->titleLabel->getContentSize().width : 0;
        // The smallest ratio wins: for a width of 90, titles of 100 and 120 give 0.9 and 0.75, so
        // both are scaled by 0.75 to 75 and 90. If none is too wide the scale stays 1.
        if (wide > width && width > 0)
            scale = std::min(scale, width / wide);
    }
    for (CLCButton* tab : tabs) {
        if (tab->titleLabel)
            tab->FitTitleInto(tab->titleLabel->getContentSize().width * scale);
    }
}

void vqHWTeacherView::OnMembersChanged(int, void*, void*, void*) {
    FindHeadTeacherClasses();
    // Keeps listening, as a later change may still make the user a head teacher. Once that happens
    // the listener is removed, so the class tab is added once.
    if (!headTeacher)
        return;
    CGlobalEvent::RemoveListener(vqEvents::kMembersChanged, this,
                                 globalevent_selector(vqHWTeacherView::OnMembersChanged));
    AddClassTab();
}

// The class tab takes its place in the row; built pages move to their new places, the shown one stays.
void vqHWTeacherView::AddClassTab() {
    // Read before tabKinds is replaced, because currentTab is an index into the old row.
    const int shownKind = GetCurrentKind();
    tabKinds = TabKindsNow();
    pagesView->setContentSize(PagesContentSize());
    for (auto& [kind, page] : pages) {
        const int index = PageIndexOfKind(kind);
        page->setPosition(PageOrigin(index));
        // Gives the moved page the same depth rule that PlacePage uses for a new one.
        pagesView->reorderChild(page, kTopZ - index);
    }
    currentTab = PageIndexOfKind(shownKind);
    MakeTabs();
    // The index is -1 when no page has been shown yet; there is then nothing to scroll to, and
    // onEnter chooses the first page.
    if (currentTab >= 0) {
        const CCPoint origin = PageOrigin(currentTab);
        pagesView->setContentOffset(CCPoint(-origin.x, -origin.y), false);
    }
}

void vqHWTeacherView::MakeMoreOverlay() {
    auto* overlay = CLCLayout::create();
    overlay->InitWithSize(getContentSize(), CCPointZero, {255, 255, 255});
    overlay->setOpacity(0);
    overlay->EnsureTouchPriority(kOverlayPriority);
    overlay->AddTouchNode(overlay, this, touchnode_selector(vqHWTeacherView::OnMoreMenuTouched), false);
    // The menu's place is read through its old parent and so before it is removed; converting it
    // into the overlay keeps the menu where the layout had it.
    const CCPoint at = moreMenu->getParent()->convertToWorldSpace(moreMenu->getPosition());
    // Holds the menu between its two parents; the overlay owns it after addChild, so the reference
    // is given back.
    moreMenu->retain();
    moreMenu->removeFromParentAndCleanup(false);
    moreMenu->setPosition(overlay->convertToNodeSpace(at));
    overlay->addChild(moreMenu);
    moreMenu->release();
    // The menu's buttons see touches before the overlay, which takes every touch it is given.
    for (const char* name : {"Button_1", "Button_2"}) {
        if (auto* button = Find<CLCButton>(moreMenu, name))
            button->EnsureTouchPriority(kOverlayPriority - 1);
    }
    // The overlay is a child only while the menu is open, so the view keeps its own reference in
    // between.
    overlay->retain();
    moreOverlay = overlay;
}

int vqHWTeacherView::PageIndexOfKind(int kind) const {
    for (size_t i = 0; i < tabKinds.size(); ++i) {
        if (tabKinds[i] == kind)
            return static_cast<int>(i);
    }
    return -1;
}

int vqHWTeacherView::GetCurrentKind() const {
    // The answer is -1 before a first page is shown, a value the callers compare with or look up
    // without harm.
    return currentTab >= 0 && currentTab < static_cast<int>(tabKinds.size()) ? tabKinds[currentTab] : -1;
}

CLCListView* vqHWTeacherView::GetPage(int kind) const {
    auto found = pages.find(kind);
    return found == pages.end() ? nullptr : found->second;
}

CLCBase* vqHWTeacherView::GetChildRow(int uid) const {
    auto found = childRows.find(uid);
    return found == childRows.end() ? nullptr : found->second;
}

void vqHWTeacherView::onEnter() {
    vqHWHomePanel::onEnter();
    // cocos2d calls onEnter again when a scene pushed on top is popped. The first pass opens the
    // starting page, and later ones only refresh what may have changed meanwhile.
    if (!entered) {
        entered = true;
        if (managerMode) {
            ShowPage(PageIndexOfKind(kManagedTab));
        } else {
            ShowPage(0);
            // The publish page is built and shown first, then the view moves on to the published
            // list, as OnPublishKindClicked turns publishing down for such users.
            if (!GetSessionDataServices().IsOldHomework())
                ShowPage(1);
        }
        return;
    }
    // Set by the actions that open an editor or a child's home, where the children's state may
    // change. Cleared after use, so returning from another screen does not notify again.
    if (m_pChildrenNotifier && notifyOnReturn)
        m_pChildrenNotifier->OnChildrenStateChanged();
    notifyOnReturn = false;
    RefreshChangedClassRows();
}

// Tabs and pages.

void vqHWTeacherView::SetTabSelected(int index, bool selected) {
    // Out of range indexes are ignored, so callers may pass currentTab before it points to a tab.
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    tabs[index]->SetTextColor(selected ? kSelectedTabColor : kTabColor);
}

CCPoint vqHWTeacherView::PageOrigin(int index) const {
    const float offset = static_cast<float>(index) * pageWidth;
    return rotated ? CCPoint(0, offset) : CCPoint(offset, 0);
}

void vqHWTeacherView::PlacePage(CLCListView* page, int index) {
    page->setPosition(PageOrigin(index));
    // Earlier pages lie above later ones: index 0 gets depth 100, index 1 gets 99.
    pagesView->addChild(page, kTopZ - index);
}

void vqHWTeacherView::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(tabKinds.size()))
        return;
    const int kind = tabKinds[index];
    // Pages are built on their first visit. When that fails the tab is still selected, over an
    // empty place, and the next visit tries again.
    if (!GetPage(kind) && !BuildPage(kind, index))
        CCLog("teacher homework: the page of tab kind %d could not be built", kind);
    RecordHomeworkStat(InfoOf(kind)->stat);
    // The old tab loses its colour before the new one gets it, so showing the current tab again
    // leaves it highlighted.
    SetTabSelected(currentTab, false);
    SetTabSelected(index, true);
    currentTab = index;
    const CCPoint origin = PageOrigin(index);
    // The scroll offset moves the content, not the window, hence the minus: page 2 of width 640
    // needs an offset of -1280.
    pagesView->setContentOffset(CCPoint(-origin.x, -origin.y), false);
    CLCListView* page = GetPage(kind);
    if (!page)
        return;
    switch (kind) {
        case kPublishTab:
            page->listView->Reload();
            break;
        case kPublishedTab:
        case kManagedTab:
        case kClassTab: {
            const int flag = kind == kPublishedTab ? kReloadPublished
                             : kind == kClassTab   ? kReloadClass
                                                   : kReloadManaged;
            // A list loads on its first visit and again after something marked it stale; otherwise
            // the homework already received stays. An empty list is asked for again on each visit.
            // The flag is cleared before the load, so one change causes one reload.
            if (ListOf(kind)->empty() || (reloadFlags & flag)) {
                reloadFlags &= ~flag;
                LoadList(kind);
            }
            break;
        }
        case kWrongTab:
            // Asked again at each visit until statistics are held.
            if (!statistics)
                vqHWTeacherRequests::RequestClassStatistics(
                    this, httpresponse_selector(vqHWTeacherView::OnClassStatisticsReply));
            break;
        default:
            break;
    }
}

bool vqHWTeacherView::BuildPage(int kind, int index) {
    switch (kind) {
        case kPublishTab:
            return InitPublishPage(index);
        case kChildrenTab:
            return InitChildrenPage(index);
        case kWrongTab:
            return InitWrongPage(index);
        // The published, class and managed kinds share one builder, which gets the kind to tell
        // them apart.
        default:
            return InitListPage(kind, index);
    }
}

bool vqHWTeacherView::OnTabClicked(int id, void* node, void*, void*) {
    // The list fires other events through the same handler; those are answered false, as not
    // handled.
    if (id != CListView::kOwnerTap || !node)
        return false;
    ShowPage(static_cast<int>(ValueOf(static_cast<CCNode*>(node)->getUserData())));
    return true;
}

bool vqHWTeacherView::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (ValueOf(userData)) {
        case kCloseButton:
            // The view does not close itself; it tells whoever listens to the panel's event.
            event.Fire(kEventClose, this, nullptr);
            break;
        case kMoreButton:
            // A node may have one parent, so a second press while the menu is open must not add
            // the overlay again.
            if (!moreOverlay->getParent())
                addChild(moreOverlay, kTopZ);
            break;
        case kEarlierButton:
            OnEarlierDesignClicked();
            break;
        case kTypeButton:
            OnTypeFilterClicked();
            break;
        case kShareButton:
            OnShareClicked();
            break;
        case kDelayedButton:
        case kDraftsButton:
            OpenOutbox(ValueOf(userData) == kDraftsButton);
            break;
        default:
            return false;
    }
    return true;
}

void vqHWTeacherView::ShowNote(const char* text) {
    // An open popup is closed first, so the note takes its place instead of stacking on it.
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text, nullptr, kNoPopupFlags, nullptr, nullptr);
}

// A screen text; one that names a message ("@key") is that message.
const char* vqHWTeacherView::RscText(const char* key) {
    const char* text = GetRscString(key, "");
    // Two steps for some keys: the screen table may answer with another key, which is then looked
    // up in the message table. A plain text is returned as found.
    return text[0] == '@' ? GetMsgString(text, "") : text;
}

void vqHWTeacherView::PushScene(CCScene* scene, const char* missingLabel) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(missingLabel, ""));
}

// Publishing.

bool vqHWTeacherView::InitPublishPage(int index) {
    // The template itself becomes this page instead of a clone, as the publish panels already lie
    // in it. The member is cleared because the page tree owns the list from here on; ShowPage
    // finds the page in pages afterwards and does not build it twice.
    CLCListView* page = pageTemplate;
    page->retain();
    page->removeFromParentAndCleanup(false);
    page->autorelease();
    pageTemplate = nullptr;
    page->SetViewSize(pageViewSize);
    for (const PublishPanel& panel : kPublishPanels) {
        CLCBase* cell = Detach<CLCBase>(page, panel.name);
        if (!cell)
            continue;
        if (panel.hwType != 0) {
            // OnPublishTouched reads the kind from here. Titles get no touch node and so do not
            // react to taps.
            cell->setUserData(AsUserData(panel.hwType));
            page->AddTouchNode(cell, this, touchnode_selector(vqHWTeacherView::OnPublishTouched), false);
        }
        // Each panel is detached and then added as a list item, which gives the list the order of
        // the table.
        page->AddItem(cell, -1);
    }
    PlacePage(page, index);
    pages[kPublishTab] = page;
    return true;
}

void vqHWTeacherView::OnPublishTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OnPublishKindClicked(static_cast<int>(ValueOf(node->getUserData())));
}

void vqHWTeacherView::OnPublishKindClicked(int hwType) {
    // Two checks come before the editor: the session must be one with the old homework, and a user
    // with management powers must also teach a class. A user without such powers passes the second
    // check.
    if (!GetSessionDataServices().IsOldHomework()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(RscText("@hw_txt_disable_publish"), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    const bool holdsPower = HasHomeworkPowerAll() || HasHomeworkPower() || HasHomeworkBureauPower();
    if (holdsPower && !IsHomeworkClassTeacher()) {
        ShowNote(RscText("@hw_txt_no_publish"));
        return;
    }
    for (const PublishPanel& panel : kPublishPanels) {
        // Titles carry kind 0 and can never match, and a kind the table does not have opens
        // nothing.
        if (panel.hwType != hwType || hwType == 0)
            continue;
        RecordHomeworkStat(panel.stat);
        notifyOnReturn = true;
        PushScene(GetHomeworkAuthoringScreens().CreateEditorScene(hwType, nullptr, this), "@hw_txt_publish");
        return;
    }
}

// The menu's buttons take their own taps; a tap anywhere else on the overlay only closes the menu.
void vqHWTeacherView::OnMoreMenuTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        moreOverlay->removeFromParent();
}

void vqHWTeacherView::OpenOutbox(bool drafts) {
    // The menu is closed before the new screen is pushed, so it is not still open when the user
    // comes back.
    moreOverlay->removeFromParent();
    RecordHomeworkStat(drafts ? "hwstat_main_menu_draft" : "hwstat_main_menu_delay");
    PushScene(GetHomeworkAuthoringScreens().CreateOutboxScene(drafts),
              drafts ? "@hw_txt_menu_draft" : "@hw_txt_menu_delay");
}

void vqHWTeacherView::OnEarlierDesignClicked() {
    RecordHomeworkStat("hwstat_main_publish_deprecate");
    OpenEarlierHomeworkList();
}

// Children.

bool vqHWTeacherView::InitChildrenPage(int index) {
    if (!children || children->count() == 0)
        return false;
    auto* tree = CLCBase::AsControl(LoadLayoutControlTree(kChildrenLayout));
    // The list is taken out of its loaded layout, which is otherwise not used; the header and the
    // sample row are removed before the real rows go in.
    CLCListView* page = Detach<CLCListView>(tree, "ListView_99");
    if (!page || !page->listView)
        return false;
    if (CCNode* header = page->FindByName("Panel_104"))
        header->removeFromParent();
    CLCBase* rowTemplate = CLCBase::TakeOut(Find<CLCBase>(page, "Panel_104_0"));
    if (!rowTemplate)
        return false;
    // Fitted once on the template, so the clones come out at the right width.
    FitChildRow(rowTemplate);
    page->SetViewSize(pageViewSize);
    page->event.SetHandler(this, event_selector(vqHWTeacherView::OnChildrenListEvent), nullptr);
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<vqStudentInfo*>(children->objectAtIndex(i));
        CLCBase* row = CLCBase::Clone(rowTemplate);
        // The first row that cannot be made ends the loop; the page is still shown with the rows
        // before it.
        if (!row || !vqHWChildCell::Fill(row, child))
            break;
        // The node retains its user object, so a tap finds a live child. The map beside it lets a
        // changed count reach its row by uid.
        row->setUserObject(child);
        childRows[child->uid] = row;
        page->AddItem(row, -1);
    }
    // Gives back the reference held since TakeOut; the clones do not depend on the template.
    rowTemplate->release();
    page->listView->Reload();
    PlacePage(page, index);
    pages[kChildrenTab] = page;
    return true;
}

// The row takes the page's width; the badge grows by as much, its two texts centred in it.
void vqHWTeacherView::FitChildRow(CLCBase* row) const {
    // On a page of 640 a row of 600 grows by 40; a badge of 200 becomes 240 and its labels are
    // placed at 120. A wider row gives a negative value and shrinks the same way.
    const float grow = pageViewSize.width - row->getContentSize().width;
    row->setContentSize(CCSize(pageViewSize.width, row->getContentSize().height));
    CLCBase* badge = Find<CLCBase>(row, "Panel_28");
    if (!badge)
        return;
    const CCSize size = badge->getContentSize();
    badge->setContentSize(CCSize(size.width + grow, size.height));
    for (const char* name : {"Label_29_0", "Label_29"}) {
        if (CLCBase* label = Find<CLCBase>(badge, name))
            label->setPositionX((size.width + grow) / 2);
    }
}

bool vqHWTeacherView::OnChildrenListEvent(int id, void* node, void*, void*) {
    if (id != CListView::kOwnerTap || !node)
        return false;
    if (auto* child = dynamic_cast<vqStudentInfo*>(static_cast<CCNode*>(node)->getUserObject()))
        OnChildClicked(child);
    return true;
}

void vqHWTeacherView::OnChildClicked(vqStudentInfo* child) {
    // A child without a class has no homework to show, so the user gets a message instead of a new
    // screen.
    if (child->classId == 0) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString("@hw_child_msg_class"), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // School and user are 0 here: this opens the child's own homework, not a manager's view.
    CCScene* scene = vqHomeworkScene::scene(child, 0, 0);
    if (!scene)
        return;
    notifyOnReturn = true;
    CCDirector::sharedDirector()->pushScene(scene);
}

void vqHWTeacherView::OnStudentInfoChanged(vqStudentInfo* info) {
    if (!info || !children || children->count() == 0)
        return;
    // With a row on screen its badge is updated at once. Before the children page is built there
    // is no row, so the new values are copied into the list's entries and appear when the rows are
    // filled.
    if (CLCBase* row = GetChildRow(info->uid)) {
        vqHWChildCell::ShowCount(row, info->hwCount);
        return;
    }
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<vqStudentInfo*>(children->objectAtIndex(i));
        // The object passed in may itself be in the list and then already has the values; other
        // entries with the same uid are brought in line.
        if (child == info || child->uid != info->uid)
            continue;
        child->classId = info->classId;
        child->schoolId = info->schoolId;
        child->hwCount = info->hwCount;
    }
}

bool vqHWTeacherView::OnEditorChanged(int code, vqFlipClassItem*) {
    // Code 2 is the one acted on here; others are reported as not handled.
    if (code != 2)
        return false;
    reloadFlags |= kReloadPublished;
    if (children && children->count() > 0)
        event.Fire(kEventRecount, this, nullptr);
    // If the published list is in view, showing it again uses up the flag and reloads now.
    // Otherwise the flag waits until the tab is next opened.
    if (GetCurrentKind() == kPublishedTab)
        ShowPage(currentTab);
    return true;
}
