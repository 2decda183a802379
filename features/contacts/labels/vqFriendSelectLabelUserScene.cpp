/*
 * Shows the members of one friend label with tick boxes and writes the choice into a
 * vqLabelPickRecord. SceneFor stores a pointer to the record, which must stay alive as long as the
 * screen, and the first entry builds the rows through Fill. A tap changes the record's userIds at
 * once, so confirming only leaves the screen, while cancelling or going back empties the ids
 * first. m_rows links each row node to its user id for the taps.
 */
#include "features/contacts/labels/vqFriendSelectLabelUserScene.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/picker/vqLabelPickRecord.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";
constexpr const char* kNoTouchParam = "Choice_Widget_DisableTouch";
constexpr size_t kTitleCharacters = 10;

// Null for a null row and for a row that has no check button called "Choice".
CLCCheckButton* BoxOf(CLCBase* row) {
    return row ? dynamic_cast<CLCCheckButton*>(row->FindByName("Choice")) : nullptr;
}

bool InZone(int zoneId, int userId) {
    // A zone id of 0 or less means no zone, and then no user counts as a member.
    CGroupInfo* zone = zoneId > 0 ? GetSessionDataServices().FindZone(zoneId) : nullptr;
    return zone && zone->FindMember(userId) != nullptr;
}

// The first characters of a text, whole UTF-8 characters, with ".." when it is longer.
std::string Cut(const std::string& text, size_t characters) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the first byte of each
        // character is counted and a cut never splits one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // With a limit of 10, a text of 10 characters comes back whole. At the first byte of an
        // 11th character the count is 10, and the text ends just before it.
        if (count++ == characters)
            return text.substr(0, i) + "..";
    }
    return text;
}

}  // namespace

vqFriendSelectLabelUserScene* vqFriendSelectLabelUserScene::create() {
    auto* screen = new vqFriendSelectLabelUserScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendSelectLabelUserScene::SceneFor(vqLabelPickRecord* record) {
    vqFriendSelectLabelUserScene* screen = create();
    CCScene* scene = screen ? SceneHolding(screen) : nullptr;
    if (!scene)
        return nullptr;
    // Set after init but before the scene is entered, which is when Fill first reads it.
    screen->m_pRecord = record;
    return scene;
}

bool vqFriendSelectLabelUserScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    m_pTopMenu = vqFindWidget(layoutRoot, "top_menu");
    if (ui::Widget* back = vqFindWidget(m_pTopMenu, "return"))
        back->addTouchEventListener(this, toucheventselector(vqFriendSelectLabelUserScene::OnCancelTouched));
    if (ui::Widget* confirm = vqFindWidget(m_pTopMenu, "upload"))
        confirm->addTouchEventListener(this,
                                       toucheventselector(vqFriendSelectLabelUserScene::OnConfirmTouched));
    m_pRowTemplate = vqFindWidget(layoutRoot, "button_friend_0");
    m_pLastRowTemplate = vqFindWidget(layoutRoot, "button_friend");
    // The templates stay hidden, so Fill has to make each copy visible.
    for (ui::Widget* row : {m_pRowTemplate, m_pLastRowTemplate})
        if (row)
            row->setVisible(false);
    return true;
}

void vqFriendSelectLabelUserScene::onEnter() {
    // List and rows are made once, so entering the screen again keeps the ticks as they are.
    if (IsFirstEnter()) {
        CCPoint origin;
        CCSize menu;
        GetNodeScreenRect(m_pTopMenu, &origin, &menu);
        const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
        m_pList = CListView::create();
        // The list reaches from the bottom of the screen up to the lower edge of the top menu: a
        // menu that starts at y 860 leaves a list 860 high. The lower bound of 0 prevents a
        // negative height.
        if (m_pList && m_pList->InitWithViewSize(CCSize(visible.width, std::max(0.0f, origin.y)),
                                                 CListView::kDirectionVertical, 0)) {
            m_pList->setAnchorPoint(CCPointZero);
            m_pList->setPosition(CCPointZero);
            m_pList->SetHandler(this, event_selector(vqFriendSelectLabelUserScene::OnListEvent), nullptr);
            addChild(m_pList, -1);
            // Fill uses m_pList without a test, so it may run only once the list is set up.
            Fill();
        } else {
            m_pList = nullptr;
        }
    }
    CEasyScene::onEnter();
}

std::string vqFriendSelectLabelUserScene::Title() const {
    auto* title = dynamic_cast<ui::Label*>(vqFindWidget(m_pTopMenu, "top_z"));
    return title ? title->getStringValue() : std::string();
}

void vqFriendSelectLabelUserScene::Fill() {
    m_rows.clear();
    CFriendLabelInfo* label =
        m_pRecord ? GetSessionDataServices().FindFriendLabel(m_pRecord->labelId) : nullptr;
    // Without a record or a held label, the list stays empty and the title keeps the layout's
    // text.
    if (!label)
        return;
    if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(m_pTopMenu, "top_z")))
        title->setText(Cut(label->m_strLabelName, kTitleCharacters).c_str());
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // With nobody logged in this is 0, which hides no real member, since ids of 0 or less are
    // skipped anyway.
    const int own = user ? user->m_nUserID : 0;
    // The global parameters are needed only while rows are made. The two id parameters are
    // overwritten for each row, and all three are removed after the loop, so the loop must not
    // return early.
    SetGlobalParam(kNoTouchParam, GlobalParamInt(1));
    for (size_t i = 0; i < label->m_members.size(); ++i) {
        const int id = label->m_members[i];
        if (id == own || id <= 0)
            continue;
        SetGlobalParam(kNameParam, GlobalParamInt(id));
        SetGlobalParam(kImageParam, GlobalParamInt(id));
        // The last entry of the member list uses its own template: with 3 members that is index 2.
        ui::Widget* widget = i + 1 == label->m_members.size() ? m_pLastRowTemplate : m_pRowTemplate;
        CLCBase* row = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
        if (!row)
            continue;
        row->setVisible(true);
        const bool member = InZone(m_pRecord->zoneId, id);
        const bool chosen =
            std::find(m_pRecord->userIds.begin(), m_pRecord->userIds.end(), id) != m_pRecord->userIds.end();
        // A member of the zone is unticked and locked, even if the record holds the id. Another
        // user whose id is in the record is ticked and locked. Everyone else starts unticked and
        // can be tapped.
        if (CLCCheckButton* box = BoxOf(row)) {
            box->SetChecked(!member && chosen);
            box->SetEnabled(!(member || chosen));
        }
        row->Build();
        m_pList->AddNode(row);
        // The row pointer is the key by which OnRowTapped finds the user id.
        m_rows.emplace_back(row, id);
    }
    for (const char* name : {kNoTouchParam, kNameParam, kImageParam})
        RemoveGlobalParam(name);
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
}

bool vqFriendSelectLabelUserScene::OnListEvent(int id, void* p1, void*, void*) {
    // For a tapped row, p1 is the row's node. Other events are ignored, and the handler returns
    // true for them as well.
    if (id == CListView::kRowTapped)
        OnRowTapped(CLCBase::AsControl(static_cast<CCObject*>(p1)));
    return true;
}

bool vqFriendSelectLabelUserScene::OnRowTapped(CLCBase* row) {
    CLCCheckButton* box = BoxOf(row);
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& entry) { return entry.first == row; });
    // A row without a tick box, with a locked one or not listed in m_rows changes nothing and
    // gives false.
    if (!box || box->disabled || found == m_rows.end())
        return false;
    box->SetChecked(!box->checked);
    box->UpdateState();
    if (!m_pRecord)
        return true;
    std::vector<int>& ids = m_pRecord->userIds;
    // The id is removed first and added back only if the box is now ticked, so it occurs at most
    // once. Ticking 5 and 7 gives 5, 7, and unticking 5 then leaves 7.
    ids.erase(std::remove(ids.begin(), ids.end(), found->second), ids.end());
    if (box->checked)
        ids.push_back(found->second);
    return true;
}

// The back key and the cancel button both leave this way. Taps have already changed the record, so
// its ids are emptied before the screen closes.
void vqFriendSelectLabelUserScene::keyBackClicked() {
    if (m_pRecord)
        m_pRecord->userIds.clear();
    vqPopOwnScene(this);
}

void vqFriendSelectLabelUserScene::OnCancelTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

void vqFriendSelectLabelUserScene::OnConfirmTouched(CCObject*, int type) {
    // Nothing is copied here, because the record already holds the ticked ids.
    if (type == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}
