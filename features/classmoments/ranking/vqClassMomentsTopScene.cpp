/*
 * Shows paged rankings in a list and rebuilds them whenever a menu choice or a tapped row changes
 * m_filter. init() binds the layout's controls, setRankingScope() then gives the filter its start
 * values, and the first onEnter() lays out the menus and requests page 1, so these must run in
 * that order. Replies go through onRankingReply() to showReply(), which replaces the rows on the
 * first page and appends them on later ones. m_nPagesLoaded, m_bLoading and m_bRestart together
 * decide which page is asked for next and whether an arriving reply is still wanted.
 */
#include "features/classmoments/ranking/vqClassMomentsTopScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/ranking/vqClassRankingRows.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <map>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kOpenCaption{254, 101, 83};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
// More ranked items than this in one page of 20 are outside input: the rest are left out.
constexpr size_t kMaxItemsPerPage = 100;

// Control names of one tab: the check button, the caption shown while its menu is closed, the
// caption shown while it is open, and the menu panel.
struct TabWidgets {
    const char* tab;
    const char* closed;
    const char* open;
    const char* menu;
};
// Indexed by the Tab enum, so the order must stay level, scope, period. The names must match the
// layout exactly, including the space in the first one.
constexpr TabWidgets kTabs[] = {{"CheckBox_ week", "Label_54", "Label_55", "Panel_bj"},
                                {"CheckBox_month", "Label_58", "Label_57", "Panel_xn"},
                                {"CheckBox_total", "Label_60", "Label_61", "Panel_zp"}};

struct MenuButton {
    int id;
    const char* name;
};
// The id carries the meaning: 1 to 6 is level id - 1, 7 to 9 is period id - 7, and 10 to 14 is
// scope id - 10. Renumbering would break vqClassRankingFilter::ChooseMenu() and the menu tests in
// setupFilterTabs() and OnMenu().
constexpr MenuButton kButtons[] = {
    {1, "Button_bj"},  {2, "Button_xj"},   {3, "Button_qj"},  {4, "Button_sj"}, {5, "Button_shj"},
    {6, "Button_ my"}, {7, "Button_zb"},   {8, "Button_yp"},  {9, "Button_zp"}, {10, "Button_xn"},
    {11, "Button_qn"}, {12, "Button_shn"}, {13, "Button_sn"}, {14, "Button_qg"}};

// Indexed by the filter's level, with the mine view last; the two tables below are indexed by
// scope and by period in the same way.
constexpr const char* kLevelCaptions[] = {"@classspace_fineness_class",    "@classspace_fineness_school",
                                          "@classspace_fineness_area",     "@classspace_fineness_city",
                                          "@classspace_fineness_province", "@classspace_fineness_my"};
constexpr const char* kScopeCaptions[] = {"@classspace_range_school", "@classspace_range_area",
                                          "@classspace_range_city", "@classspace_range_province",
                                          "@classspace_range_country"};
constexpr const char* kPeriodCaptions[] = {"@classspace_type_week", "@classspace_type_month",
                                           "@classspace_type_all"};

// Carries a small integer in the pointer-sized user data of an event; the result is never
// dereferenced, only turned back by FromUserData().
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

// Passed to DrillDown() as its area lookup. When the area is not found, both outputs are left
// unwritten, so the caller must look at the result first.
bool AreaParents(int areaId, int* province, int* city) {
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (area == nullptr)
        return false;
    *province = area->GetProvinceId();
    *city = area->GetCityId();
    return true;
}

// A missing control counts as zero height, so the menu layouts can do their sums without testing
// for it.
float HeightOf(CLCBase* node) {
    return node ? node->getContentSize().height : 0.0f;
}

// A menu's ground lies behind its visible buttons, from the top of the highest to the foot of the lowest.
void FitGround(CLCBase* ground, float top, float bottom) {
    const float height = HeightOf(ground);
    // The content height does not include the node's scale, so repeated calls do not build on each
    // other. A ground 50 high fitted from 300 down to 100 gets scale 4 and y 100. An empty span,
    // as when no button is visible, leaves the ground as it was.
    if (ground == nullptr || height <= 0 || top <= bottom)
        return;
    ground->setScaleY((top - bottom) / height);
    ground->setPositionY(bottom);
}

}  // namespace

CCScene* vqClassMomentsTopScene::sceneFor(int period, int province, int city, int district, int school,
                                          int classId, int level) {
    // create() has already run init() by the time it returns, so init() cannot depend on the
    // ranking scope set below; whatever does depend on it waits for onEnter().
    vqClassMomentsTopScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->setRankingScope(period, province, city, district, school, classId, level);
    return SceneHolding(screen);
}

vqClassMomentsTopScene::~vqClassMomentsTopScene() {
    // Requests are sent with this object as their target, so a reply must not arrive once it is
    // gone.
    GetApiServerServices().CancelRequestsOf(this);
}

bool vqClassMomentsTopScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView"));
    if (list == nullptr || list->listView == nullptr)
        return false;
    // Non-null from here on; the other methods use it without a test.
    m_pList = list->listView;
    m_pList->setBounceable(false);
    list->event.SetHandler(this, event_selector(vqClassMomentsTopScene::OnListEvent), nullptr);
    // Kept because an open menu replaces the list's touch rectangle with an empty one, and
    // closeMenus() needs the original to restore it.
    m_listTouchRect = m_pList->getTouchViewRect();
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->SetText("");
        back->event.SetHandler(this, event_selector(vqClassMomentsTopScene::OnBack), nullptr);
    }
    // The row panels are taken out of the layout to serve as templates. One that is not found is
    // merely skipped here; Complete() has the last word on whether init() succeeds.
    std::map<std::string, CLCBase*> templates;
    for (const char* name : vqClassRankingRows::kTemplates)
        if (CLCBase* panel = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name))))
            templates[name] = panel;
    m_rows = std::make_unique<vqClassRankingRows>(templates);
    // Every tab and menu is required, which lets the later loops over m_tabs and m_menus go
    // without null checks.
    for (int tab = 0; tab < 3; ++tab) {
        m_tabs[tab] = dynamic_cast<CLCCheckButton*>(FindControl(kTabs[tab].tab));
        m_menus[tab] = CLCBase::AsControl(FindControl(kTabs[tab].menu));
        if (m_tabs[tab] == nullptr || m_menus[tab] == nullptr)
            return false;
    }
    // Both heights are read before layoutScopeMenu() first moves the buttons; afterwards the
    // layout's own positions would be lost.
    if (CLCBase* top = menuButton(14))
        m_fScopeTopY = top->getPositionY();
    if (CLCBase* second = menuButton(11))
        m_fScopeSecondY = second->getPositionY();
    return m_rows->Complete();
}

void vqClassMomentsTopScene::setRankingScope(int period, int provinceId, int cityId, int districtId,
                                             int schoolId, int classId, int level) {
    m_filter.SetRankingScope(period, provinceId, cityId, districtId, schoolId, classId, level);
}

void vqClassMomentsTopScene::onEnter() {
    // onEnter() runs again when a scene pushed on top is popped. A second setup would register the
    // touch nodes twice, swap the weekly and overall buttons back and reset the scope.
    const bool first = !m_bSetUp;
    CEasyScene::onEnter();
    if (!first)
        return;
    m_bSetUp = true;
    setupFilterTabs();
    // The scope menu comes first because its UpdateScopes() call can change the scope, and the
    // scope decides which level buttons are shown.
    layoutScopeMenu();
    layoutLevelMenu();
    requestRanking();
}

void vqClassMomentsTopScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// Looks the control up by name on each call; null for an unknown id or a button the layout lacks,
// so callers test the result.
CLCBase* vqClassMomentsTopScene::menuButton(int id) const {
    for (const MenuButton& button : kButtons)
        if (button.id == id)
            return CLCBase::AsControl(const_cast<vqClassMomentsTopScene*>(this)->FindControl(button.name));
    return nullptr;
}

void vqClassMomentsTopScene::setupFilterTabs() {
    for (int tab = 0; tab < 3; ++tab) {
        m_tabs[tab]->manualCheck = true;
        m_tabs[tab]->SetChecked(false);
        m_tabs[tab]->event.SetHandler(this, event_selector(vqClassMomentsTopScene::OnTab), AsUserData(tab));
        if (auto* open = dynamic_cast<CLCText*>(FindControl(kTabs[tab].open)))
            open->SetTextColor(kOpenCaption);
        m_menus[tab]->setZOrder(10);
        m_menus[tab]->AddTouchNode(m_menus[tab], this,
                                   touchnode_selector(vqClassMomentsTopScene::OnMenuTouched), false);
    }
    // Brings tabs, captions, menus and m_nOpenMenu to one agreed state before the first tap.
    closeMenus();
    // Must precede showCaptions(), which picks the scope caption by m_filter.scope.
    m_filter.StartScope();
    showCaptions();
    for (const MenuButton& button : kButtons) {
        CLCBase* control = menuButton(button.id);
        if (control == nullptr)
            continue;
        // A button can report a tap through this event or through the touch node added below; both
        // end in OnMenu().
        control->event.SetHandler(this, event_selector(vqClassMomentsTopScene::OnMenu),
                                  AsUserData(button.id));
        // Registered after its menu's ground, a button is asked first for a tap on it.
        const int menu = button.id <= 6 ? kLevelTab : button.id <= 9 ? kPeriodTab : kScopeTab;
        m_menus[menu]->AddTouchNode(control, this, touchnode_selector(vqClassMomentsTopScene::OnMenuTouched),
                                    true);
    }
    // Exchanges only the places of the weekly and overall buttons; their ids and handlers stay
    // with them. Running this twice would undo it.
    CLCBase* weekly = menuButton(7);
    CLCBase* overall = menuButton(9);
    if (weekly && overall) {
        const CCPoint at = weekly->getPosition();
        weekly->setPosition(overall->getPosition());
        overall->setPosition(at);
    }
}

std::string vqClassMomentsTopScene::caption(int tab) const {
    if (tab < 0 || tab > 2)
        return std::string();
    // Reading the closed caption is enough even while the menu is open, since showCaptions()
    // writes the same text to both labels.
    auto* label =
        dynamic_cast<CLCText*>(const_cast<vqClassMomentsTopScene*>(this)->FindControl(kTabs[tab].closed));
    return label ? label->text : std::string();
}

// The filter values index the caption tables directly, so level must be within 0 to 5, scope
// within 0 to 4 and period within 0 to 2.
void vqClassMomentsTopScene::showCaptions() {
    const char* texts[] = {kLevelCaptions[m_filter.level], kScopeCaptions[m_filter.scope],
                           kPeriodCaptions[m_filter.period]};
    for (int tab = 0; tab < 3; ++tab) {
        const char* text = GetRscString(texts[tab], "");
        for (const char* name : {kTabs[tab].closed, kTabs[tab].open})
            if (auto* label = dynamic_cast<CLCText*>(FindControl(name)))
                label->SetText(text);
    }
}

// Stacks the visible level buttons downwards without gaps, starting where button 1 stands. With
// button 1 at y 200, heights of 40 and buttons 1, 2 and 6 shown, they land at 200, 160 and 120,
// and the ground spans 240 to 120. The start does not drift between calls, because button 1 is put
// back at its own height.
void vqClassMomentsTopScene::layoutLevelMenu() {
    CLCBase* top = menuButton(1);
    float y = top ? top->getPositionY() : 0.0f;
    const float menuTop = y + HeightOf(top);
    float bottom = menuTop;
    for (int id = 1; id <= 6; ++id) {
        CLCBase* button = menuButton(id);
        if (button == nullptr)
            continue;
        const bool shown = m_filter.LevelShown(id - 1);
        button->setVisible(shown);
        if (!shown)
            continue;
        button->setPositionY(y);
        bottom = y;
        y -= HeightOf(button);
    }
    FitGround(CLCBase::AsControl(FindControl("Image_44")), menuTop, bottom);
}

// Stacks the visible scope buttons from the widest (14) down to the narrowest (10). With a top
// slot at 300, heights of 40 and only 14 and 12 shown, they land at 300 and 260, and the ground
// spans 340 to 260.
void vqClassMomentsTopScene::layoutScopeMenu() {
    m_filter.UpdateScopes();
    float y = 0;
    float menuTop = 0;
    bool first = true;
    for (int id = 14; id >= 10; --id) {
        CLCBase* button = menuButton(id);
        if (button == nullptr)
            continue;
        const bool shown = m_filter.ScopeShown(id - 10);
        button->setVisible(shown);
        if (!shown)
            continue;
        if (first) {
            // The first visible button takes the top slot if it is 14 or 10, otherwise the second
            // slot. Recorded heights are used because the buttons' current positions come from the
            // previous layout.
            y = id == 14 || id == 10 ? m_fScopeTopY : m_fScopeSecondY;
            menuTop = y + HeightOf(button);
        } else {
            y -= HeightOf(button);
        }
        first = false;
        button->setPositionY(y);
    }
    FitGround(CLCBase::AsControl(FindControl("Image_46")), menuTop, y);
    // UpdateScopes() may have changed the scope, so the tab captions are written again.
    showCaptions();
}

bool vqClassMomentsTopScene::listTakesTouches() const {
    // onFilterTabTapped() gives the list an empty rectangle while a menu is open, so an empty one
    // means the list is blocked.
    const CCRect& rect = m_pList->getTouchViewRect();
    return rect.size.width > 0 && rect.size.height > 0;
}

// Harmless when no menu is open; onFilterTabTapped() relies on that to close whichever menu was
// open before it opens another.
void vqClassMomentsTopScene::closeMenus() {
    // The list had no touch rectangle of its own: one past every edge of the screen gives it every touch.
    const CCRect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
    m_pList->setTouchViewRect(m_listTouchRect.size.width > 0 ? m_listTouchRect : everywhere, false);
    for (int tab = 0; tab < 3; ++tab) {
        m_tabs[tab]->SetChecked(false);
        m_menus[tab]->setVisible(false);
        if (CCNode* closed = FindControl(kTabs[tab].closed))
            closed->setVisible(true);
        if (CCNode* open = FindControl(kTabs[tab].open))
            open->setVisible(false);
    }
    m_nOpenMenu = -1;
}

void vqClassMomentsTopScene::onFilterTabTapped(int tab) {
    if (tab < 0 || tab > 2)
        return;
    // A second tap on the tab of the open menu just closes it.
    if (tab == m_nOpenMenu) {
        closeMenus();
        return;
    }
    closeMenus();
    // Keeps the list from taking touches while the menu is open. It has to follow closeMenus(),
    // which gives the list its rectangle back.
    m_pList->setTouchViewRect(CCRect(), false);
    m_tabs[tab]->SetChecked(true);
    if (CCNode* closed = FindControl(kTabs[tab].closed))
        closed->setVisible(false);
    if (CCNode* open = FindControl(kTabs[tab].open))
        open->setVisible(true);
    m_menus[tab]->setVisible(true);
    m_nOpenMenu = tab;
}

void vqClassMomentsTopScene::onMenuBackgroundTapped(int tab) {
    if (tab == m_nOpenMenu)
        closeMenus();
}

// Applies the choice to the filter, then lays the menus out from the new state, scope before
// level, and reloads from page 1. Picking the current entry again also reloads.
void vqClassMomentsTopScene::onMenuButton(int id) {
    if (!m_filter.ChooseMenu(id))
        return;
    layoutScopeMenu();
    layoutLevelMenu();
    closeMenus();
    restart();
}

void vqClassMomentsTopScene::restart() {
    // A choice made while a page loads waits for that reply, which is dropped, so two choices never mix.
    if (m_bLoading) {
        // The filter already holds the new choice, so onRankingReply() only has to send a fresh
        // request; several choices made during one load end in a single reload.
        m_bRestart = true;
        return;
    }
    // Zero makes the next reply replace the rows; until it arrives the old ones stay in the list.
    m_nPagesLoaded = 0;
    requestRanking();
}

bool vqClassMomentsTopScene::requestRanking() {
    m_pList->setBounceable(false);
    if (m_bLoading)
        return false;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr)
        return false;
    vqJson fields;
    bool mineSent = false;
    m_filter.RequestFields(m_nPagesLoaded, &fields, &mineSent);
    if (!client->CallRpc(kSpacePath, "GetZoneRanking", &fields, this,
                         httpresponse_selector(vqClassMomentsTopScene::onRankingReply),
                         AsUserData(m_filter.level == vqClassRankingFilter::kMine ? 0 : 1)))
        return false;
    // Set only once the call has been accepted; a request that could not be sent must not leave
    // the screen waiting for a reply.
    m_bLoading = true;
    // Remembered for addHeadRows(), which needs to know whether this request named a unit of the
    // user's own.
    m_bMineSent = mineSent;
    // Only the first page puts up the waiting box; further pages load while the list stays in use.
    if (m_nPagesLoaded == 0)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    return true;
}

void vqClassMomentsTopScene::onRankingReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Cleared before the restart below, because requestRanking() refuses to send while a load is
    // marked as running.
    m_bLoading = false;
    m_pList->setBounceable(false);
    // The reply belongs to an earlier choice, so it is dropped without even being checked for
    // failure.
    if (m_bRestart) {
        m_bRestart = false;
        m_nPagesLoaded = 0;
        requestRanking();
        return;
    }
    // After a failed reply m_nPagesLoaded is unchanged, so the next request asks for the same page
    // again.
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (reply == nullptr)
        return;
    vqJson* v = reply->getObject("v", false);
    if (v == nullptr) {
        m_pList->RemoveAllCells();
        m_pList->Relayout(0);
        return;
    }
    // Menu choices and drill-downs made during the load go through restart(), so a reply that gets
    // this far is shown under the choices it was requested with.
    showReply(v);
}

void vqClassMomentsTopScene::showReply(vqJson* v) {
    if (m_nPagesLoaded == 0) {
        m_pList->RemoveAllCells();
        addHeadRows(v);
    }
    std::vector<vqJsonNode*>* items = v->getArray("v1");
    size_t taken = 0;
    // A missing array is treated as an empty one. The conditional yields a temporary vector of
    // node pointers that lives until the loop ends.
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (item == nullptr)
            continue;
        // Counts objects, whether or not a row comes of them; entries of another kind were skipped
        // above. The 101st object ends the loop.
        if (taken++ == kMaxItemsPerPage)
            break;
        if (CLCBase* row = m_rows->MakeRow(item, m_filter, false))
            m_pList->AddNode(row);
    }
    m_pList->Relayout(0);
    // Later pages keep the user's scroll position. The count goes up only after this test, since
    // both first-page branches depend on it being zero.
    if (m_nPagesLoaded == 0)
        m_pList->ScrollToBeginning(false);
    ++m_nPagesLoaded;
    // Only an empty page ends the paging, not a short one: 45 items arrive as 20, 20 and 5, and
    // the empty fourth page switches it off.
    m_pList->EnableShowNext(items && !items->empty());
}

// Adds the rows above the ranking: a title, the fixed Panel_118, the user's own units from "v2",
// perhaps a notice, and the closing Panel_36. The mine view has neither title nor notice.
void vqClassMomentsTopScene::addHeadRows(vqJson* v) {
    const bool mine = m_filter.level == vqClassRankingFilter::kMine;
    std::vector<vqJsonNode*>* own = v->getArray("v2");
    // The title may draw on the first own unit, so that is found before any row is added.
    vqJson* firstOwn = nullptr;
    for (vqJsonNode* node : own ? *own : std::vector<vqJsonNode*>())
        if (!firstOwn && node && node->kind == vqJsonNode::kObject)
            firstOwn = node->getObject();
    if (!mine) {
        CLCBase* title = m_rows->Fixed("Panel_119");
        if (auto* label = FindChildAs<CLCText>(title, "Label_119"))
            label->SetText(vqClassRankingRows::Title(m_filter, firstOwn).c_str());
        m_pList->AddNode(title);
    }
    m_pList->AddNode(m_rows->Fixed("Panel_118"));
    int ownRows = 0;
    for (vqJsonNode* node : own ? *own : std::vector<vqJsonNode*>()) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (CLCBase* row = item ? m_rows->MakeRow(item, m_filter, true) : nullptr) {
            m_pList->AddNode(row);
            ++ownRows;
        }
    }
    if (mine) {
        // With no own rows in the mine view there is nothing to close off, so the panel is left
        // out.
        if (ownRows > 0)
            m_pList->AddNode(m_rows->Fixed("Panel_36"));
        return;
    }
    // The notice needs both a request that named an own unit and a reply without any "v2" array;
    // an empty array does not bring it up.
    if (own == nullptr && m_bMineSent) {
        CLCBase* notice = m_rows->Fixed("Panel_tap_no");
        if (auto* label = FindChildAs<CLCText>(notice, "Label_112"))
            label->SetText(vqClassRankingRows::NoticeText(m_filter.level).c_str());
        m_pList->AddNode(notice);
    }
    m_pList->AddNode(m_rows->Fixed("Panel_36"));
}

void vqClassMomentsTopScene::onRowTapped(int zoneId, CLCBase* row) {
    // While page 1 loads the rows are about to go. A later page may have been asked for by the very
    // touch that ends in this tap (the end of the list came into view): that page is dropped instead.
    if ((m_bLoading && m_nPagesLoaded == 0) || zoneId == 0)
        return;
    // When the list shows classes the row's id is a class id, and there is no level below it to
    // drill into.
    if (m_filter.ListsClasses()) {
        openClass(zoneId, row);
        return;
    }
    if (!m_filter.DrillDown(zoneId, AreaParents))
        return;
    layoutScopeMenu();
    layoutLevelMenu();
    restart();
}

void vqClassMomentsTopScene::openClass(int classId, CLCBase* row) {
    auto* name = FindChildAs<CLCText>(row, "Label_class");
    // The group record is written only when the row supplies a name; without one the class is
    // still opened below.
    if (name && !name->text.empty()) {
        vqJson group;
        group.setInt("zone_id", classId);
        group.setStdString("zone_name", name->text);
        GetUserDatabaseServices().AddGroup(&group);
    }
    // Membership is checked again by the feed's entry.
    if (CCScene* scene = vqClassMomentsScene::sceneFromApp(false, classId, false))
        CCDirector::sharedDirector()->pushScene(scene);
}

bool vqClassMomentsTopScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqClassMomentsTopScene::OnTab(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        onFilterTabTapped(FromUserData(userData));
    return true;
}

bool vqClassMomentsTopScene::OnMenu(int id, void*, void*, void* userData) {
    const int button = FromUserData(userData);
    // Buttons of a closed menu are hidden with it and take no taps meant for the list below.
    const int menu = button <= 6 ? kLevelTab : button <= 9 ? kPeriodTab : kScopeTab;
    // Choosing an entry closes the menu and sets m_nOpenMenu to -1, so if the same tap arrives by
    // both routes the second one does nothing.
    if (id == CLCButton::kEventClicked && menu == m_nOpenMenu)
        onMenuButton(button);
    return true;
}

// Turns touch-node taps into the same calls the control events make. A node is either a button or
// a menu's ground, so at most one of the two loops acts on it.
void vqClassMomentsTopScene::OnMenuTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    for (const MenuButton& button : kButtons)
        if (menuButton(button.id) == node && node->isVisible())
            OnMenu(CLCButton::kEventClicked, nullptr, nullptr, AsUserData(button.id));
    for (int tab = 0; tab < 3; ++tab)
        if (m_menus[tab] == node)
            onMenuBackgroundTapped(tab);
}

// Handles the request for a further page and taps on rows; other events return false. A row's user
// data is read as its zone id, and a row without any gives 0, which onRowTapped() ignores.
bool vqClassMomentsTopScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        if (!m_bLoading)
            requestRanking();
        return true;
    }
    if (id != CListView::kRowTapped && id != CListView::kOwnerTap)
        return false;
    auto* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row)
        onRowTapped(FromUserData(row->getUserData()), row);
    return true;
}
