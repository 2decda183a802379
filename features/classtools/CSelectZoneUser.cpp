/*
 * Lets the user tick members of chosen zones and hands the ticked ids back through a list that
 * belongs to the caller. init takes its input from two global parameters and sets up an empty
 * grid. The first onEnter starts a read for listed zones whose members are not yet held; the last
 * reply, or onEnter itself when nothing is pending, runs BuildGrid. That adds headings and cells,
 * restores earlier ticks and sorts by name, and OnOk later reads the ticks from the grid.
 */
#include "features/classtools/CSelectZoneUser.h"

#include "base/vqEncoding.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kGridZOrder = 100;
constexpr float kCellHeight = 140;
constexpr float kCellGap = 2;
constexpr float kPictureLeft = 90;
constexpr float kNameGap = 20;
constexpr float kFontSize = 35;
constexpr float kBoxOffset = 20;
constexpr const char* kFont = "宋体";
constexpr ccColor4B kHeadingGround = {255, 228, 196, 255};
constexpr ccColor4B kMemberGround = {240, 255, 255, 255};
constexpr ccColor3B kPictureGround = {211, 211, 211};
constexpr ccColor3B kNameColour = {32, 32, 32};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

// The picture of a heading or member: a logo of 0.8 of the cell's height, a tenth of it from the bottom.
void AddPicture(CCLayerColor* cell, int id, bool isGroup) {
    const float h = cell->getContentSize().height;
    CLCImage* picture = CLCImage::create();
    picture->InitWithRect(CCSize(0.8f * h, 0.8f * h), CCPoint(kPictureLeft * Scale(), 0.1f * h), kPictureGround);
    picture->SetUserLogo(id, isGroup);
    cell->addChild(picture);
}

// Puts the name right of the picture, centred in height. With scale 1 and a cell 140 high, x is 90
// + 112 + 20 = 222, and a label 40 high sits at y = 50.
void PlaceName(CCLayerColor* cell, CCNode* label) {
    const float h = cell->getContentSize().height;
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(kPictureLeft * Scale() + 0.8f * h + kNameGap * Scale(),
                               (h - label->getContentSize().height) / 2));
    cell->addChild(label);
}

// Unsigned bytes of the names in the system code page, as the grid compares them.
int CompareSortKeys(CCNode* a, CCNode* b) {
    auto* first = dynamic_cast<CSelectZoneUserCell*>(a);
    auto* second = dynamic_cast<CSelectZoneUserCell*>(b);
    if (!first || !second)
        return 0;
    const std::string& x = first->GetSortKey();
    const std::string& y = second->GetSortKey();
    const int common = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    if (common != 0)
        return common;
    // When one name begins the other, the shorter goes first: "ab" (2 bytes) against "abc" (3)
    // gives -1.
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

}  // namespace

bool CSelectZoneUserGroupCell::InitWithZone(int id, const std::string& name, const CCSize& size) {
    if (!initWithColor(kHeadingGround, size.width, size.height))
        return false;
    zoneId = id;
    AddPicture(this, id, true);
    CCLabelTTF* label = CVQLabelTTF::create(name.c_str(), kFont, kFontSize * Scale(), CCSize(0, 0),
                                            kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, true, false, 700);
    if (!label)
        return false;
    label->setColor(kNameColour);
    PlaceName(this, label);
    setUserData(this);
    return true;
}

bool CSelectZoneUserCell::InitWithMember(const vqSessionUserServices::ZoneMember& member, const CCSize& size) {
    if (!initWithColor(kMemberGround, size.width, size.height))
        return false;
    userId = member.userId;
    // The order comes from member.name, while the label below is made from the user id, so a shown
    // name that differs does not move the cell.
    sortKey = vq_utf8_to_ansi(member.name.c_str());
    AddPicture(this, member.userId, false);
    CNickNameLabel* label = CNickNameLabel::createForUser(member.userId, kFontSize * Scale());
    if (!label)
        return false;
    label->setColor(kNameColour);
    PlaceName(this, label);
    setUserData(this);
    return true;
}

CSelectZoneUser* CSelectZoneUser::create() {
    auto* screen = new (std::nothrow) CSelectZoneUser();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool CSelectZoneUser::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    auto* zones = static_cast<std::vector<int>*>(GetGlobalParam("grouplist"));
    // Kept as a pointer, so the caller's vector must outlive this screen.
    userList = static_cast<std::vector<int>*>(GetGlobalParam("userlist"));
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!zones || !userList || !main)
        return false;
    groupIds = *zones;
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    const CCSize view(size.width * layoutScaleX, size.height * layoutScaleY);
    cellSize = CCSize(view.width, kCellHeight * designScaleY);
    grid = CGridView::create();
    grid->Init(view, CGridView::kDirectionVertical, cellSize, 0, static_cast<int>(kCellGap * designScaleY));
    grid->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    // The headings run across the grid from its left edge, their boxes over them like the members'.
    grid->SetHeaderTapMargin(-1);
    addChild(grid, kGridZOrder);
    SetTouchHandler("top", "back", toucheventselector(CSelectZoneUser::OnBack));
    SetTouchHandler("top", "ok", toucheventselector(CSelectZoneUser::OnOkTouched));
    return true;
}

std::vector<vqSessionUserServices::ClassZone> CSelectZoneUser::ListedZones() const {
    std::vector<vqSessionUserServices::ClassZone> listed;
    // Walks the user's own zones, not groupIds: an id the user has no zone for yields nothing, and
    // an id repeated in groupIds adds no second entry.
    for (const vqSessionUserServices::ClassZone& zone : GetSessionUserServices().GetZones()) {
        if (std::find(groupIds.begin(), groupIds.end(), zone.id) != groupIds.end())
            listed.push_back(zone);
    }
    return listed;
}

void CSelectZoneUser::onEnter() {
    // Read before the base call, so that nothing done there can change the answer. A later return
    // to this screen keeps the grid and its ticks.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    pendingLoads = 0;
    vqSessionUserServices& user = GetSessionUserServices();
    for (const vqSessionUserServices::ClassZone& zone : ListedZones()) {
        std::vector<vqSessionUserServices::ZoneMember> members;
        // Members already held need no read. A read that does not start is not counted either,
        // because the count must match the replies still to come.
        if (user.GetZoneMembers(zone.id, &members))
            continue;
        // The screen lives as long as the read holds it.
        if (user.ReadZoneMemberIds(zone.id, this, static_cast<SEL_vqZoneMembers>(&CSelectZoneUser::OnMembersLoaded),
                                   nullptr))
            ++pendingLoads;
    }
    if (pendingLoads == 0)
        BuildGrid();
    else
        GetDialogServices().ShowWaitingBoxOnRunningScene(GetMsgString("@readingzoneinfo", ""), {255, 255, 255},
                                                         {0, 0, 0});
}

// Whatever the read gave: a zone whose members could not be read shows none.
void CSelectZoneUser::OnMembersLoaded(bool, const std::vector<int>&, void*) {
    // With three zones, one of them already held, the count starts at 2: the first reply lowers it
    // to 1 and returns, the second reaches 0 and builds. A failed read must count down too, or the
    // waiting box would stay.
    if (--pendingLoads > 0)
        return;
    GetDialogServices().HideWaitingBox();
    BuildGrid();
}

void CSelectZoneUser::BuildGrid() {
    vqSessionUserServices& user = GetSessionUserServices();
    const int self = user.GetUserId();
    int headings = 0;
    for (const vqSessionUserServices::ClassZone& zone : ListedZones()) {
        std::vector<vqSessionUserServices::ZoneMember> members;
        if (!user.GetZoneMembers(zone.id, &members) || members.empty())
            continue;
        CSelectZoneUserGroupCell* heading = CSelectZoneUserGroupCell::create();
        // A zone whose heading fails loses its members too, as their cells would otherwise carry
        // the group number of another zone.
        if (!heading || !heading->InitWithZone(zone.id, zone.name, cellSize) || !grid->AddGroupHeader(heading))
            continue;
        for (const vqSessionUserServices::ZoneMember& member : members) {
            // Either bit is enough: a role of 0x21 gives 0x21 & 0x30 = 0x20 and is skipped. A zone
            // with nobody else in it keeps its bare heading.
            if (member.userId == self || (member.eduRole & kTeacherRoles))
                continue;
            CSelectZoneUserCell* cell = CSelectZoneUserCell::create();
            if (!cell || !cell->InitWithMember(member, cellSize) || !grid->AddCell(cell, headings))
                continue;
            const bool chosen = std::find(userList->begin(), userList->end(), member.userId) != userList->end();
            // The new cell is looked up as the last one, which works only before the sort below,
            // so the tick has to be set here.
            CGridViewCellInfo* info = grid->CellAt(static_cast<int>(grid->GetCells()->count()) - 1);
            info->m_pCheckBox->setSelectedState(chosen);
        }
        // Raised only for a zone whose heading the grid took, so skipped zones leave no gap in the
        // group numbers.
        ++headings;
    }
    grid->SetCheckBoxOffset(CCPoint(kBoxOffset * designScaleY, 0));
    grid->ShowCheckBoxes(true);
    grid->ShowGroupHeaders(true);
    // The name order is handed over separately from CompareGridCells and cleared after the sort,
    // so that it does not stay set for later ones.
    SetGridNodeComparison(CompareSortKeys);
    grid->GetCells()->sortArray(CompareGridCells);
    SetGridNodeComparison(nullptr);
    grid->Layout();
    grid->ScrollToTop();
}

void CSelectZoneUser::OnOk() {
    userList->clear();
    const int headings = static_cast<int>(grid->GetHeaders()->count());
    // One pass per heading gives heading order first and cell order within it, however the sort
    // mixed the groups. A user ticked in two zones is written once, at the first.
    for (int group = 0; group < headings; ++group) {
        for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
            CGridViewCellInfo* info = grid->CellAt(static_cast<int>(i));
            auto* cell = dynamic_cast<CSelectZoneUserCell*>(info->m_pNode);
            if (cell && info->m_nGroup == group && grid->IsChecked(static_cast<int>(i)) &&
                std::find(userList->begin(), userList->end(), cell->GetUserId()) == userList->end())
                userList->push_back(cell->GetUserId());
        }
    }
    CCDirector::sharedDirector()->popScene();
    SetGlobalParam("FlushUserList", GlobalParamInt(1));
}

void CSelectZoneUser::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}

void CSelectZoneUser::OnOkTouched(CCObject*, int type) {
    if (type == kTouchEnded)
        OnOk();
}
