/*
 * Builds the screen that lists the apps by category, with the user's common apps in front, and
 * lets the user move apps between the two in edit mode. init takes template nodes out of the
 * layout, and the first onEnter has BuildSections clone them into sections and cells. A tap then
 * either opens the app through the home page or moves its cell, which changes both the sections'
 * cells and the movable id list. Leaving edit mode hands the old and new lists to the session data
 * and has the home page reload its grid.
 */
#include "features/home/vqAppListScene.h"

#include "app/public/vqAppGroupInfo.h"
#include "features/home/vqHomePageScene.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqOrientedLayout.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/NewHomeScene/home_icon_all.json";
constexpr float kColumnSlack = 13;
constexpr float kPressScale = 0.98f;

vqAppListScene* g_current = nullptr;
int g_homeColumns = 4;

vqAppGroupInfo* FindGroup(const std::vector<vqAppGroupInfo*>& groups, int id) {
    for (vqAppGroupInfo* group : groups)
        if (group && group->m_nGroupId == id)
            return group;
    return nullptr;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

vqAppListScene::vqAppListScene() {
    g_current = this;
}

vqAppListScene::~vqAppListScene() {
    // A newer screen may have taken the slot before this one is destroyed; clearing it
    // unconditionally would make Current() lose that one.
    if (g_current == this)
        g_current = nullptr;
    ClearSections();
    for (CCObject* held : {static_cast<CCObject*>(headerTemplate), static_cast<CCObject*>(gridTemplate),
                           static_cast<CCObject*>(separatorTemplate), static_cast<CCObject*>(cellTemplate),
                           static_cast<CCObject*>(cells)}) {
        if (held)
            held->release();
    }
}

vqAppListScene* vqAppListScene::create() {
    auto* screen = new vqAppListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqAppListScene::scene(vqHomePageScene* page) {
    vqAppListScene* screen = create();
    if (screen)
        screen->SetHomePage(page);
    return vqWrapLayer(screen);
}

vqAppListScene* vqAppListScene::Current() {
    return g_current;
}

void vqAppListScene::SetHomeColumns(int count) {
    // A screen reads this count once, in TakeTemplates, so a later change leaves an open screen as
    // it is.
    g_homeColumns = std::max(1, count);
}

vqAppListScene::CommonApps vqAppListScene::CollectCommonAppIds(const std::vector<vqAppGroupInfo*>& groups,
                                                              const std::function<bool(int)>& listed) {
    CommonApps common;
    const vqAppGroupInfo* recommended = FindGroup(groups, vqAppGroupInfo::kRecommendedId);
    const vqAppGroupInfo* mine = FindGroup(groups, vqAppGroupInfo::kMyAppsId);
    const std::vector<int> none;
    const std::vector<int>& offered = recommended ? recommended->m_appIds : none;
    // The clamp keeps the lock count within the offered list, so a negative or too large
    // m_nLockNum cannot index outside it: 5 locks on 3 offered apps become 3.
    const int locks = recommended ? std::clamp(recommended->m_nLockNum, 0, static_cast<int>(offered.size())) : 0;
    auto take = [&](int id) {
        if (id == CAppInfo::kLobbyId || !listed(id) || Contains(common.ids, id))
            return false;
        common.ids.push_back(id);
        return true;
    };
    auto full = [&] { return common.ids.size() >= static_cast<size_t>(kMaxCommonApps); };
    int skipped = 0;
    for (int i = 0; i < locks && !full(); ++i)
        skipped += take(offered[i]) ? 0 : 1;
    // Locked apps that were refused must not pass their lock on to the next app. With offered {5,
    // 7, 9}, 2 locks and app 5 not listed, ids start as {7}, skipped is 1 and locked is min(2 - 1,
    // 1) = 1, so what follows stays movable. The min covers a loop that stopped at the cap: 13
    // listed locks give 11.
    common.locked = std::min(locks - skipped, static_cast<int>(common.ids.size()));
    // An own group that exists but is empty still counts: the rest of the recommended group is
    // then left out, which lets a user keep no movable apps.
    if (mine) {
        for (size_t i = 0; i < mine->m_appIds.size() && !full(); ++i)
            take(mine->m_appIds[i]);
    } else {
        for (size_t i = locks; i < offered.size() && !full(); ++i)
            take(offered[i]);
    }
    return common;
}

bool vqAppListScene::CollectCommonAppIds(CommonApps* out) {
    const std::vector<vqAppGroupInfo*> groups = GetSessionDataServices().GetMyAppList();
    if (groups.empty())
        return false;
    *out = CollectCommonAppIds(groups,
                               [](int id) { return GetShellServices().FindAppInfo(id) != nullptr; });
    return true;
}

bool vqAppListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqAppListScene::OnReturnClicked), nullptr);
    editButton = CLCBase::AsControl(FindControl("Button_38"));
    if (editButton)
        editButton->event.SetHandler(this, event_selector(vqAppListScene::OnEditClicked), nullptr);
    listView = dynamic_cast<CLCListView*>(FindControl("ListView_100"));
    // Without its list the screen stays empty.
    return !listView || TakeTemplates();
}

// Takes the sample nodes out of the layout so that they can be cloned. The cell comes out of the
// grid sample, which leaves the grid's clones without it. A missing grid, cell or inner list makes
// this fail; a missing header or separator does not.
bool vqAppListScene::TakeTemplates() {
    headerTemplate = CLCBase::TakeOut(listView->FindByName("Panel_78"));
    separatorTemplate = CLCBase::TakeOut(listView->FindByName("Panel_70_0"));
    gridTemplate = CLCBase::TakeOut(listView->FindByName("scrollview_icon"));
    cellTemplate = CLCBase::TakeOut(gridTemplate ? gridTemplate->FindByName("Panel_66") : nullptr);
    if (!gridTemplate || !cellTemplate || !listView->listView)
        return false;
    const float cellWidth = cellTemplate->getContentSize().width;
    // Counts the columns that fit: a grid 687 wide with cells of 175 gives (687 + 13) / 175 = 4,
    // where 687 / 175 alone would be cut to 3. A cell of no width counts as one column, which
    // avoids dividing by zero.
    const int own = cellWidth > 0 ? static_cast<int>((gridTemplate->getContentSize().width + kColumnSlack) / cellWidth)
                                  : 1;
    columns = std::max({1, g_homeColumns, own});
    cells = CCArray::create();
    cells->retain();
    return true;
}

void vqAppListScene::onEnter() {
    // Asked before the base class handles the entry. Sections are built on the first entry alone,
    // so coming back to the screen keeps its cells and edit state.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        BuildSections();
}

void vqAppListScene::keyBackClicked() {
    vqPopLayer(this);
}

bool vqAppListScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    keyBackClicked();
    return true;
}

// Gives back the references AddSection took. The sections go before the cells, since they hold
// plain pointers to objects that the cells array keeps alive.
void vqAppListScene::ClearSections() {
    for (Section& section : sections) {
        for (CLCBase* node : {section.separator, section.header, section.grid})
            if (node)
                node->release();
    }
    sections.clear();
    if (cells)
        cells->removeAllObjects();
}

void vqAppListScene::BuildSections() {
    if (!listView || !cells)
        return;
    CommonApps common;
    CollectCommonAppIds(&common);
    lockedCount = common.locked;
    // The ids from lockedCount on are the part the user may change; savedMovable keeps their
    // stored state for StoreMyApps to replace.
    movable.assign(common.ids.begin() + lockedCount, common.ids.end());
    savedMovable = movable;
    listView->listView->RemoveAllCells();
    ClearSections();

    // Null for an app the shell does not list. The layout's user data leads a tap back to its
    // cell, and the cells array holds a reference to the cell, as sections do not retain it.
    auto cellOf = [this](int id) -> vqNewAppCell* {
        CAppInfo* info = GetShellServices().FindAppInfo(id);
        CLCBase* layout = info ? CLCBase::Clone(cellTemplate) : nullptr;
        vqNewAppCell* cell = layout ? vqNewAppCell::create(layout, info) : nullptr;
        if (cell) {
            layout->setUserData(cell);
            cells->addObject(cell);
        }
        return cell;
    };
    // sections is a deque, so this reference survives the AddSection calls of the loop below; with
    // a vector it could dangle before PlaceCells(mine).
    Section& mine = AddSection(nullptr, CLCBase::Clone(headerTemplate), {});
    for (int id : common.ids)
        if (vqNewAppCell* cell = cellOf(id))
            AddCell(mine, cell);
    for (vqAppGroupInfo* group : GetSessionDataServices().GetMyAppList()) {
        if (!group || group->m_nGroupId == vqAppGroupInfo::kMyAppsId ||
            group->m_nGroupId == vqAppGroupInfo::kRecommendedId)
            continue;
        CLCBase* header = CLCBase::Clone(headerTemplate);
        if (auto* name = dynamic_cast<CLCText*>(header ? header->FindByName("Label_19") : nullptr))
            name->SetText(group->m_strName.c_str());
        // Gets the group's full id list, including the apps skipped below because they are common,
        // so MoveBack can find this category for them.
        Section& section = AddSection(separatorTemplate ? CLCBase::Clone(separatorTemplate) : nullptr, header,
                                      group->m_appIds);
        for (int id : group->m_appIds) {
            if (id == CAppInfo::kLobbyId || Contains(common.ids, id))
                continue;
            if (vqNewAppCell* cell = cellOf(id))
                AddCell(section, cell);
        }
        // AddCell already places the cells, but a category that received none has to be folded
        // here.
        PlaceCells(section);
    }
    PlaceCells(mine);
    UpdateMarks();
    Relayout();
}

vqAppListScene::Section& vqAppListScene::AddSection(CLCBase* separator, CLCBase* header,
                                                    const std::vector<int>& appIds) {
    Section section;
    section.separator = separator;
    section.header = header;
    section.grid = CLCBase::Clone(gridTemplate);
    section.ids.insert(appIds.begin(), appIds.end());
    for (CLCBase* node : {section.separator, section.header, section.grid}) {
        if (!node)
            continue;
        node->retain();
        listView->AddItem(node, -1);
    }
    sections.push_back(section);
    return sections.back();
}

void vqAppListScene::AddCell(Section& section, vqNewAppCell* cell) {
    if (!section.grid)
        return;
    CLCBase* layout = cell->GetLayout();
    section.grid->addChild(layout);
    // The tap is registered on the grid that holds the layout, so RemoveCell has to take it back
    // from the same grid.
    section.grid->AddTouchNodeWithScale(layout, this, touchnode_selector(vqAppListScene::OnCellTapped), 1.0f,
                                        kPressScale);
    section.cells.push_back(cell);
    PlaceCells(section);
}

void vqAppListScene::RemoveCell(Section& section, vqNewAppCell* cell) {
    CLCBase* layout = cell->GetLayout();
    if (section.grid)
        section.grid->RemoveTouchNode(layout);
    layout->removeFromParent();
    section.cells.erase(std::remove(section.cells.begin(), section.cells.end(), cell), section.cells.end());
    PlaceCells(section);
}

// Rows from the top; a category without apps folds its separator, header and grid away.
void vqAppListScene::PlaceCells(Section& section) {
    if (!section.grid)
        return;
    const int count = static_cast<int>(section.cells.size());
    // Rounds up: 9 cells in 4 columns make (9 + 3) / 4 = 3 rows, and no cells make 0.
    const int rows = (count + columns - 1) / columns;
    const CCSize cell = cellTemplate->getContentSize();
    const CCPoint origin = cellTemplate->getPosition();
    const float width = gridTemplate->getContentSize().width;
    section.grid->setContentSize(CCSize(width, gridTemplate->getContentSize().height * rows));
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        // Positions count upwards in cocos2d-x, so the first row gets the largest offset. With 3
        // rows and 4 columns, cell 5 stands in column 1 of row 1, one cell height above the
        // origin.
        section.cells[i]->GetLayout()->setPosition(
            ccp(origin.x + column * cell.width, origin.y + (rows - 1 - row) * cell.height));
    }
    // The common section is exempt from folding, so its header and grid are not hidden when it has
    // no cells. The test is by address, so the section passed in must be an element of sections.
    const bool category = &section != &sections.front();
    if (!category)
        return;
    const bool shown = count > 0;
    section.grid->setVisible(shown);
    const std::pair<CLCBase*, CLCBase*> folded[] = {{section.separator, separatorTemplate},
                                                    {section.header, headerTemplate}};
    for (const auto& [node, source] : folded) {
        if (!node || !source)
            continue;
        node->setVisible(shown);
        // Hiding a node does not change its size, so the height is set to 0 too; the template
        // still has the full height to restore.
        node->setContentSize(CCSize(width, shown ? source->getContentSize().height : 0));
    }
}

void vqAppListScene::Relayout() {
    if (CListView* list = listView ? listView->listView : nullptr) {
        // PlaceCells changes node sizes without telling the list, so the methods that move cells
        // finish with this.
        list->UpdateCellSize(nullptr);
        list->Relayout(0);
    }
}

vqAppListScene::Section* vqAppListScene::SectionOf(vqNewAppCell* cell, size_t* position) {
    for (Section& section : sections) {
        auto found = std::find(section.cells.begin(), section.cells.end(), cell);
        if (found != section.cells.end()) {
            *position = static_cast<size_t>(found - section.cells.begin());
            return &section;
        }
    }
    return nullptr;
}

void vqAppListScene::OnCellTapped(CCNode* node, int phase) {
    auto* cell = phase == kTouchNodeTapped && node ? static_cast<vqNewAppCell*>(node->getUserData()) : nullptr;
    if (!cell || !cell->GetApp())
        return;
    if (!editing) {
        if (homePage)
            homePage->OpenAppFromTile(cell->GetApp());
        return;
    }
    size_t position = 0;
    Section* section = SectionOf(cell, &position);
    if (!section)
        return;
    Section& common = sections.front();
    // With 11 common apps a category cell only shakes, as does a locked one: with lockedCount 2,
    // positions 0 and 1 stay and position 2 moves back. MoveBack needs a second section, because
    // its fallback target is the last one, which would otherwise be the common section itself.
    if (section != &common && common.cells.size() < static_cast<size_t>(kMaxCommonApps))
        MoveToCommon(*section, cell);
    else if (section == &common && position >= static_cast<size_t>(lockedCount) && sections.size() > 1)
        MoveBack(cell);
    else
        cell->Shake();
}

void vqAppListScene::MoveToCommon(Section& from, vqNewAppCell* cell) {
    cell->ShowMark(vqNewAppCell::Mark::Remove);
    RemoveCell(from, cell);
    AddCell(sections.front(), cell);
    cell->Shake();
    changed = true;
    // The cell was appended to the common section too, so movable keeps the order of the cells
    // behind the locked ones.
    movable.push_back(cell->GetApp()->m_nAppId);
    Relayout();
}

// Back to the first category that lists the app, else to the last one.
void vqAppListScene::MoveBack(vqNewAppCell* cell) {
    const int id = cell->GetApp()->m_nAppId;
    Section* target = &sections.back();
    for (size_t i = 1; i < sections.size(); ++i) {
        if (sections[i].ids.count(id)) {
            target = &sections[i];
            break;
        }
    }
    cell->ShowMark(vqNewAppCell::Mark::Add);
    RemoveCell(sections.front(), cell);
    AddCell(*target, cell);
    cell->Shake();
    movable.erase(std::remove(movable.begin(), movable.end(), id), movable.end());
    changed = true;
    Relayout();
}

bool vqAppListScene::OnEditClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    editing = !editing;
    auto* button = dynamic_cast<CLCButton*>(editButton);
    if (editing) {
        changed = false;
        if (button)
            button->SetText(GetRscString("@btntxt_ok", "OK"));
    } else {
        if (button)
            button->SetText(GetRscString("@education_news_model_edit", "Edit"));
        // StoreMyApps is called from here alone, and not at all when nothing was moved.
        if (changed)
            StoreMyApps();
    }
    UpdateMarks();
    return true;
}

// The choice replaces the movable part of the user's own group; an empty choice keeps the group, empty.
void vqAppListScene::StoreMyApps() {
    // savedMovable names the part to be replaced and movable what replaces it. When the call
    // returns false, savedMovable keeps the last accepted list, so a later attempt still names the
    // right part.
    if (!GetSessionDataServices().ReplaceMyApps(savedMovable, movable))
        return;
    savedMovable = movable;
    if (homePage)
        homePage->ReloadAppGrid();
}

// Section 0 is the common one: with lockedCount 2 its cells 0 and 1 show Locked and the rest
// Remove, while category cells show Add. Outside edit mode the same pass clears the marks.
void vqAppListScene::UpdateMarks() {
    using Mark = vqNewAppCell::Mark;
    for (size_t s = 0; s < sections.size(); ++s) {
        for (size_t i = 0; i < sections[s].cells.size(); ++i) {
            Mark mark = Mark::None;
            if (editing && s > 0)
                mark = Mark::Add;
            else if (editing)
                mark = i < static_cast<size_t>(lockedCount) ? Mark::Locked : Mark::Remove;
            sections[s].cells[i]->ShowMark(mark);
        }
    }
}

vqNewAppCell* vqAppListScene::FindCellByAppId(int appId) {
    // cells is null when the layout had no list. The search runs in creation order, so an app
    // listed in two categories gives the cell of the earlier one.
    for (unsigned i = 0; cells && i < cells->count(); ++i) {
        auto* cell = static_cast<vqNewAppCell*>(cells->objectAtIndex(i));
        if (cell->GetApp() && cell->GetApp()->m_nAppId == appId)
            return cell;
    }
    return nullptr;
}

std::vector<int> vqAppListScene::GetSectionAppIds(size_t section) const {
    std::vector<int> ids;
    if (section < sections.size())
        for (vqNewAppCell* cell : sections[section].cells)
            ids.push_back(cell->GetApp()->m_nAppId);
    return ids;
}

CLCBase* vqAppListScene::GetSectionHeader(size_t section) const {
    return section < sections.size() ? sections[section].header : nullptr;
}

CLCBase* vqAppListScene::GetSectionGrid(size_t section) const {
    return section < sections.size() ? sections[section].grid : nullptr;
}
