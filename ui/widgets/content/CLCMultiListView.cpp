/*
 * Shows one list at a time under a tab bar and passes the list's events on to whoever received
 * them before. A tap runs through OnTabEvent, which stores the choice, to ShowTab, which asks the
 * screen for a missing list, swaps the lists in the content layer and takes over the event
 * handler. Relayout then sizes the list, the bar and the layer, and tells an enclosing list when
 * the total changed. Lists and bar are retained, so they outlive the content layer and are reused
 * by the next BuildContent.
 */
#include "ui/widgets/content/CLCMultiListView.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr float kTabFontSize = 40;

bool SameSize(const CCSize& a, const CCSize& b) { return a.width == b.width && a.height == b.height; }

}  // namespace

CLCMultiListView::CLCMultiListView() {
    layerColor = ccc3(245, 245, 245);
    autoClearOnExit = false;
    tabHeight = 55 * designScale;
}

CLCMultiListView::~CLCMultiListView() {
    for (Tab& tab : tabs) {
        if (!tab.list)
            continue;
        // A list the screen still holds answers to its own receiver again, not to a control that is gone.
        if (tab.list->GetTarget() == this)
            tab.list->SetHandler(tab.listTarget, tab.listHandler, tab.listUserData);
        tab.list->release();
    }
    CC_SAFE_RELEASE(tabBar);
}

// The settings key must be set before this call for the stored tab to be read. The index isn't
// checked here, since tabs may still be added; BuildContent falls back to 0 when it is out of
// range. A width of 0 keeps the layout width as it is.
bool CLCMultiListView::InitMultiList(float newHeight, float width) {
    height = newHeight;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    selectedTab = 0;
    vqJson* settings =
        settingsKey.empty() ? nullptr : GetSettingsDocumentServices().GetUserSettingsDocument();
    if (settings)
        selectedTab = settings->getInt(settingsKey.c_str(), 0);
    return true;
}

bool CLCMultiListView::AddTab(const char* title, int id) {
    Tab tab;
    tab.title = title ? title : "";
    tab.id = id;
    tabs.push_back(tab);
    return true;
}

// Null unless the selected tab's list really sits in the current content layer, so a list that is
// adopted but detached doesn't count as shown.
CListView* CLCMultiListView::GetShownList() const {
    if (selectedTab < 0 || selectedTab >= static_cast<int>(tabs.size()))
        return nullptr;
    CListView* list = tabs[selectedTab].list;
    return list && contentNode && list->getParent() == contentNode ? list : nullptr;
}

bool CLCMultiListView::MakeTabBar(float width) {
    CHorMenuBar* bar = CHorMenuBar::create();
    if (!bar)
        return false;
    bar->setTouchPriority(-1);
    bar->setTouchEnabled(true);
    CHorMenuBarInit shape;
    shape.size = CCSize(width, tabHeight);
    shape.fontSize = kTabFontSize * designScale;
    shape.packed = true;
    if (!bar->InitWithSize(shape))
        return false;
    // The bar outlives the content layer it is placed in, so the control needs its own reference;
    // the destructor gives it back.
    bar->retain();
    tabBar = bar;
    bar->SetHandler(this, event_selector(CLCMultiListView::OnTabEvent), nullptr);
    // The items are copied from the tabs once, when the bar is made. Tabs therefore have to be
    // added before the first build.
    for (Tab& tab : tabs)
        bar->AddItem(GetRscString(tab.title.c_str()), tab.id, tab.icon);
    bar->selectedTextColour = selectedTabColor;
    bar->normalBackColour = barColor;
    bar->normalBackOpacity = 255;
    bar->selectedBackColour = selectedBarColor;
    bar->selectedBackOpacity = 255;
    bar->Layout();
    return true;
}

// A fixed-height control without a list still keeps the list's room: height 800 with a bar of 55
// gives 745. A growing one shrinks to its bar.
float CLCMultiListView::ListHeight(CListView* list) const {
    if (!list)
        return height > 0 ? height - barHeight : 0;
    return height > 0 ? list->getViewSize().height : list->getContentSize().height;
}

bool CLCMultiListView::BuildContent() {
    const float width = contentWidth;
    CCLayer* layer = CCLayer::create();
    addChild(layer);
    contentNode = layer;
    if (tabs.empty()) {
        layer->setContentSize(CCSizeZero);
        return true;
    }
    if (!tabBar && !MakeTabBar(width))
        return true;
    // On a rebuild the bar may still hang in the previous layer, and a node can have only one
    // parent. Passing false keeps its running state.
    tabBar->removeFromParentAndCleanup(false);
    barHeight = 0;
    // A single tab shows no bar and reserves no height for it, yet the bar object is still needed
    // below to select the tab and fire the tap.
    if (tabs.size() > 1) {
        barHeight = tabBar->getContentSize().height;
        layer->addChild(tabBar);
    }
    if (selectedTab < 0 || selectedTab >= static_cast<int>(tabs.size()))
        selectedTab = 0;
    tabBar->SelectItem(selectedTab);
    if (CListView* list = tabs[selectedTab].list) {
        list->removeFromParentAndCleanup(false);
        layer->addChild(list, kListZOrder);
    }
    Relayout();
    // Asked as if tapped, once the control stands: the screen's answer lands in the built layer.
    if (!tabs[selectedTab].list)
        tabBar->Fire(CHorMenuBar::kTapEvent, tabBar->GetItem(selectedTab), nullptr);
    return true;
}

void CLCMultiListView::StoreSelectedTab() {
    vqJson* settings =
        settingsKey.empty() ? nullptr : GetSettingsDocumentServices().GetUserSettingsDocument();
    if (!settings)
        return;
    settings->setInt(settingsKey.c_str(), selectedTab);
    GetSettingsDocumentServices().SaveUserSettingsDocument();
}

bool CLCMultiListView::OnTabEvent(int id, void* p1, void*, void*) {
    if (id != CHorMenuBar::kTapEvent || !tabBar)
        return false;
    int index = -1;
    for (int i = 0; i < tabBar->GetItemCount(); ++i) {
        // The event carries the tapped item, not its position, so the index is found by comparing
        // pointers. An unknown item leaves -1 and the tap is swallowed.
        if (tabBar->GetItem(i) == p1)
            index = i;
    }
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return true;
    selectedTab = index;
    tabBar->SelectItem(index);
    StoreSelectedTab();
    ShowTab(index);
    return true;
}

void CLCMultiListView::ShowTab(int index) {
    Tab& tab = tabs[index];
    if (!tab.list) {
        ListRequest request;
        request.tabIndex = index;
        request.id = tab.id;
        request.icon = tab.icon;
        if (!event.Fire(kEventNeedList, this, &request) || !request.list) {
            Relayout();
            return;
        }
        AdoptList(tab, request.list);
    }
    for (Tab& other : tabs) {
        // Comparing the lists as well as the tabs keeps a list in place when two tabs share it.
        if (other.list && other.list != tab.list && other.list->getParent() == contentNode)
            other.list->removeFromParentAndCleanup(false);
    }
    if (!tab.list->getParent())
        contentNode->addChild(tab.list, kListZOrder);
    if (publishList)
        SetGlobalParam("curlistview", tab.list);
    // Only a foreign receiver is saved. Saving again on a second showing would record the control
    // itself, and OnListEvent would then call itself without end. The list goes along as user
    // data, which is how OnListEvent finds its tab.
    if (tab.list->GetTarget() != this) {
        tab.listTarget = tab.list->GetTarget();
        tab.listHandler = tab.list->GetHandler();
        tab.listUserData = tab.list->GetUserData();
        tab.list->SetHandler(this, event_selector(CLCMultiListView::OnListEvent), tab.list);
    }
    Relayout();
}

void CLCMultiListView::AdoptList(Tab& tab, CListView* list) {
    // The reference keeps the list alive while another tab is shown and it has no parent.
    list->retain();
    tab.list = list;
    FitList(list);
}

void CLCMultiListView::FitList(CListView* list) {
    if (height > 0) {
        const CCSize view(contentWidth, height - barHeight);
        // The list is laid out again only when its view really changes, so repeated Relayout calls
        // leave it alone.
        if (!SameSize(list->getViewSize(), view)) {
            list->setViewSize(view);
            list->Relayout(0);
        }
    } else {
        // A growing list shows all its rows from the first.
        const CCSize whole(contentWidth, list->getContentSize().height);
        if (!SameSize(list->getViewSize(), whole))
            list->setViewSize(whole);
        // With the view as high as the content there is nothing to scroll, so the offset is put
        // back to zero.
        list->setContentOffset(CCPointZero, false);
    }
    list->setPosition(CCPointZero);
}

bool CLCMultiListView::OnListEvent(int id, void* p1, void* p2, void* userData) {
    auto found = std::find_if(tabs.begin(), tabs.end(), [&](const Tab& tab) { return tab.list == userData; });
    if (found == tabs.end())
        return false;
    // A copy, because tabs added while the calls below run could move the vector's elements and
    // leave a reference dangling.
    const Tab tab = *found;
    // A growing control follows its list's new height before the event is passed on, so the
    // receiver already finds the new layout.
    if (height <= 0 && tab.list == GetShownList() && id == CListView::kAfterReload)
        Relayout();
    if (!tab.listTarget || !tab.listHandler)
        return false;
    return (tab.listTarget->*tab.listHandler)(id, p1, p2, tab.listUserData);
}

void CLCMultiListView::Relayout() {
    if (!contentNode)
        return;
    const float width = contentWidth;
    CListView* list = GetShownList();
    if (list)
        FitList(list);
    if (height > 0)
        listViewSize = CCSize(width, height - barHeight);
    const CCSize size(width, barHeight + ListHeight(list));
    // The origin is at the bottom left, so the bar sits above the list: a growing list of 1200 and
    // a bar of 55 make a layer of 1255 with the bar at y 1200.
    if (tabBar && tabBar->getParent() == contentNode)
        tabBar->setPosition(ccp(0, size.height - barHeight));
    // An unchanged size ends here, which spares the enclosing list a layout on each tab change of
    // a fixed-height control.
    if (SameSize(contentNode->getContentSize(), size))
        return;
    contentNode->setContentSize(size);
    // False while BuildContent is still running; decorations and the enclosing list are touched
    // only for a control that already stands.
    if (!built)
        return;
    BuildDecorations();
    if (CListView* owner = GetOwnerListView())
        owner->Relayout(0);
}
