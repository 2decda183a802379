/*
 * Shows the administrators of one app in one bureau as a grid of cards and changes them through a
 * picker. The caller's vqSchoolMgrInfo holds the list and sends the changes; Rebuild copies the
 * app's ids into m_admins and m_adminIds, and the list view then asks back for cells, which
 * FillRow fills. A picked set goes out as a grant or a withdrawal, and a success requests the list
 * again, which redraws the page. Missing names are fetched one by one through the page's own
 * m_pOwn, whose requests end in cleanup.
 */
#include "features/bureaumanage/lists/vqBureauAuthDetailScene.h"

#include "app/public/vqChatServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqDepMgrInfo.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kBureauKind = 1;
constexpr int kHeaderZOrder = 100;
constexpr int kHeaderTouchPriority = -20;
// Can't clash with the other cells, whose ids are indexes into m_admins and start at 0.
constexpr int64_t kHeaderId = -1;

void Hide(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(false);
}

void Remove(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->removeFromParent();
}

}  // namespace

vqBureauAuthDetailScene::vqBureauAuthDetailScene(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app)
    : m_pCaller(caller),
      m_pOwn(vqSchoolMgrInfo::create()),
      m_nBureau(bureau),
      m_pApp(app),
      m_pGrant(vqDepMgrInfo::create()) {
    pageAppId = vqBureauManagerScene::kAppId;
}

vqBureauAuthDetailScene* vqBureauAuthDetailScene::create(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app) {
    // Refused here once, so that the other methods can use m_pCaller and m_pApp without a test.
    if (!caller || !app)
        return nullptr;
    auto* page = new vqBureauAuthDetailScene(caller, bureau, app);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauAuthDetailScene::scene(vqSchoolMgrInfo* caller, int bureau, vqAuthInfo* app) {
    vqBureauAuthDetailScene* page = create(caller, bureau, app);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqBureauAuthDetailScene::~vqBureauAuthDetailScene() {
    // The picker source and the list view both keep a pointer back to this page, and the picker's
    // scene may hold the source longer than the page lives. Both links are cut here; after a
    // failed init either may not exist yet.
    if (m_pPicker)
        m_pPicker->ClearHandler();
    if (m_pList && m_pList->listView)
        m_pList->listView->SetDelegate(nullptr);
}

bool vqBureauAuthDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (!TakeTemplates(root)) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    for (const char* hidden : {"Button_36", "Image_45", "popup_send_1"})
        Hide(root, hidden);
    // The list takes the place of the bar under it.
    if (CLCBase* bar = root->FindByName("Panel_27")) {
        // The height is read before the bar goes. Growing the view and lowering it by the same
        // amount keeps the top edge in place: a view 500 high at y 90 over a bar of 90 becomes 590
        // high at y 0, with its top still at 590.
        const float height = bar->getContentSize().height;
        bar->removeFromParent();
        const CCSize view = m_pList->GetViewSize();
        m_pList->SetViewSize(CCSize(view.width, view.height + height));
        m_pList->setPositionY(m_pList->getPositionY() - height);
        m_pList->Relayout(0);
    }
    // Comes after the list has its final size, since the header is placed from the list's position
    // and height.
    BindHeader();
    m_pList->listView->SetDelegate(this);
    return true;
}

// Takes the header, the row and the card out of the layout and holds them. The header is used
// itself, while row and card are templates to be cloned for each cell. A missing widget makes init
// fail.
bool vqBureauAuthDetailScene::TakeTemplates(CLCBase* root) {
    m_pList = FindChildAs<CLCListView>(root, "ListView_11");
    m_pTitle = FindChildAs<CLCText>(root, "Label_6");
    if (!m_pList || !m_pList->listView || !m_pTitle)
        return false;
    HoldTakenOut(m_pHeader, CLCBase::TakeOut(m_pList->FindRow("Panel_18")));
    HoldTakenOut(m_pRowTemplate, CLCBase::TakeOut(m_pList->FindRow("Panel_31")));
    if (!m_pHeader || !m_pRowTemplate)
        return false;
    // The card has to leave the row before the row is emptied below, or it would be removed with
    // the other children.
    HoldTakenOut(m_pCardTemplate, CLCBase::TakeOut(m_pRowTemplate->FindByName("Panel_33")));
    m_pCount = FindChildAs<CLCText>(m_pHeader.get(), "Label_146");
    m_pWithdraw = FindChildAs<CLCCheckButton>(m_pHeader.get(), "CheckBox_87");
    CLCBase* card = m_pCardTemplate.get();
    if (!card || !m_pCount || !m_pWithdraw || !m_pHeader->FindByName("Button_151") ||
        !card->FindByName("Label_96_0_0") || !card->FindByName("Button_34") ||
        !dynamic_cast<CLCButton*>(card->FindByName("Button_911_0")))
        return false;
    // The row holds only cards, one card high.
    m_pRowTemplate->removeAllChildren();
    m_pRowTemplate->setContentSize(card->getContentSize());
    // The designed x of the card becomes the margin of the grid; FillRow sets the x of every clone
    // by its column.
    const float margin = card->getPositionX();
    card->setPositionY(0);
    Remove(card, "Panel_1");
    Remove(card, "Label_96_0");
    GetSchoolManagementServices().SetChildrenZOrder(card->FindByName("Button_34"));
    m_grid = vqBureauAuthGrid(m_pRowTemplate->getContentSize().width, margin, card->getContentSize().width);
    return true;
}

// The header stays at the top of the list area; an empty row of its height keeps its place in the list.
void vqBureauAuthDetailScene::BindHeader() {
    CLCBase* header = m_pHeader.get();
    for (const char* name : {"Label_146", "Label_146_0"})
        header->FindByName(name)->setZOrder(kHeaderZOrder);
    // Lines the header up with the top of the list area: with the list at y 100, a view 600 high
    // and a header of 80 it sits at 620 and reaches up to 700.
    header->setPosition(ccp(m_pList->getPositionX(), m_pList->getPositionY() + m_pList->GetViewSize().height -
                                                          header->getContentSize().height));
    header->setVisible(true);
    // A sibling of the list instead of a row in it, so it doesn't scroll, and its z-order draws it
    // over the rows that pass beneath.
    m_pList->getParent()->addChild(header, kHeaderZOrder);
    auto* grant = dynamic_cast<CLCButton*>(header->FindByName("Button_151"));
    if (grant) {
        // In cocos2d a lower number is asked first, so the button gets a touch ahead of the cards
        // that scroll under it.
        grant->EnsureTouchPriority(kHeaderTouchPriority);
        grant->event.SetHandler(this, event_selector(vqBureauAuthDetailScene::onGrantTapped), nullptr);
    }
    m_pWithdraw->SetChecked(false);
    m_pWithdraw->AddTouchNode(m_pWithdraw, this, touchnode_selector(vqBureauAuthDetailScene::onWithdrawTouched), false);
}

void vqBureauAuthDetailScene::onEnter() {
    // A bureau of 0 stands for the user's current one. It is settled before the first request, as
    // the list, the grant and the withdrawal all send m_nBureau.
    if (m_nBureau == 0)
        m_nBureau = vqBureauManagerScene::CurrentBureau();
    if (!IsFirstEnter()) {
        CEasyScene::onEnter();
        // A return, for instance from the picker, only draws the cells again from m_admins;
        // changed administrators come through onGranted and its new request.
        m_pList->listView->Reload();
        return;
    }
    std::string title;
    FormatRscString(&title, "@choolMgr_auth_view", m_pApp->appName.c_str());
    m_pTitle->SetText(title.c_str());
    CEasyScene::onEnter();
    // Draws at once what the caller already holds; onAdminList draws again when the reply is
    // there.
    Rebuild();
    RequestAdmins();
}

void vqBureauAuthDetailScene::cleanup() {
    // Name requests carry this page and a bare user pointer, so they are ended when the page is
    // left for good. Pushing the picker over it does not run cleanup, and the names go on loading.
    m_pOwn->cancelRequests();
    CEasyScene::cleanup();
}

void vqBureauAuthDetailScene::RequestAdmins() {
    m_pCaller->getAdminList(kBureauKind, m_nBureau, this, (SEL_CallbackInfo)(&vqBureauAuthDetailScene::onAdminList));
}

// A failed list leaves the caller's administrators as they were; the grid is drawn from them.
void vqBureauAuthDetailScene::onAdminList(int, void*) {
    // Has to come before Rebuild, which reads the app's entry in appAdmins.
    if (m_pCaller->managers)
        m_pCaller->managers->buildUsers(m_pApp->appId);
    Rebuild();
}

void vqBureauAuthDetailScene::Rebuild() {
    m_admins.clear();
    m_adminIds.clear();
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    list->AddCell(vqListViewCellNodeData::createWithId(kHeaderId));
    vqManagerMngInfo* managers = m_pCaller->managers;
    // With no managers there is no map to search, so found is then an empty iterator, which the
    // test below never compares because it looks at managers first.
    const auto found = managers ? managers->appAdmins.find(m_pApp->appId) : decltype(managers->appAdmins.end()){};
    if (managers && found != managers->appAdmins.end()) {
        for (int id : found->second) {
            const int index = static_cast<int>(m_admins.size());
            m_admins.emplace_back(vqUserInfo::create(id));
            m_adminIds.push_back(id);
            // Only the first administrator of a row gets a cell, with the index as its id: 7
            // administrators in 3 columns make cells 0, 3 and 6, and FillRow adds the others of
            // each row.
            if (index % m_grid.columns == 0)
                list->AddCell(vqListViewCellNodeData::createWithId(index));
        }
    }
    std::string count;
    FormatRscString(&count, "@choolMgr_member_count", static_cast<int>(m_admins.size()));
    m_pCount->SetText(count.c_str());
    // With nobody to withdraw the box is hidden, and onWithdrawTouched ignores touches while it
    // is.
    m_pWithdraw->setVisible(!m_admins.empty());
    list->Reload();
}

// Has to agree with CreateCellNode: the placeholder has the header's size and the other cells are
// clones of the row template.
float vqBureauAuthDetailScene::GetCellHeight(vqListViewCellNodeData* data) {
    return (data && data->GetId() == kHeaderId ? m_pHeader : m_pRowTemplate)->getContentSize().height;
}

CCNode* vqBureauAuthDetailScene::CreateCellNode(vqListViewCellNodeData* data) {
    // -2 is neither the header's id nor an index, so missing data falls through to the range test
    // and gives no node.
    const int64_t first = data ? data->GetId() : -2;
    if (first == kHeaderId) {
        CCNode* holder = CCNode::create();
        holder->setContentSize(m_pHeader->getContentSize());
        return holder;
    }
    if (first < 0 || first >= static_cast<int64_t>(m_admins.size()))
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_pRowTemplate.get());
    if (row) {
        row->setVisible(true);
        FillRow(row, static_cast<int>(first));
    }
    return row;
}

int vqBureauAuthDetailScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

void vqBureauAuthDetailScene::FillRow(CLCBase* row, int first) {
    // The last row may be short: the one that starts at 6 of 7 administrators gets a single card.
    for (int column = 0; column < m_grid.columns && first + column < static_cast<int>(m_admins.size()); ++column) {
        CLCBase* card = CLCBase::Clone(m_pCardTemplate.get());
        if (!card)
            continue;
        vqUserInfo* user = m_admins[static_cast<size_t>(first + column)].get();
        card->setVisible(true);
        card->setPositionX(m_grid.CardX(column));
        // onUserInfo finds the card again by this tag and compares the user data with the user of
        // the reply. The pointer stays good because m_admins holds the user.
        card->setTag(column);
        card->setUserData(user);
        FillCard(card, user);
        row->addChild(card);
    }
}

void vqBureauAuthDetailScene::FillCard(CLCBase* card, vqUserInfo* user) {
    GetSchoolManagementServices().SetListMenuButtonBackground(card->FindByName("Button_34"), true);
    SetUserLogoWithTap(card, "Image_65", user->userId);
    Hide(card->FindByName("Panel_2"), "CheckBox_25");
    Hide(card, "Panel_5");
    Hide(card, "Panel_7");
    SetChildText(card, "Label_96_0_0", user->name);
    // A user made from an id alone may have no name yet. The user goes along as user data, so that
    // the answer can be matched to its card.
    if (user->name.empty())
        m_pOwn->requestUserInfo(user, this, (SEL_CallbackInfo)(&vqBureauAuthDetailScene::onUserInfo), user);
    if (auto* chat = dynamic_cast<CLCButton*>(card->FindByName("Button_911_0")))
        chat->event.SetHandler(this, event_selector(vqBureauAuthDetailScene::onChatTapped), user);
}

// A name that comes after the grid was rebuilt from another list has no card to go to.
void vqBureauAuthDetailScene::onUserInfo(int, void* userData) {
    // The pointer is compared only as an address until it is found in m_admins, because a rebuild
    // may have let its user go.
    const auto held = std::find_if(m_admins.begin(), m_admins.end(),
                                   [&](const CCRetained<vqUserInfo>& admin) { return admin.get() == userData; });
    if (held == m_admins.end())
        return;
    const int index = static_cast<int>(held - m_admins.begin());
    // In 3 columns administrator 7 has the card tagged 1 in the row that starts at 6. Without a
    // node for that row nothing is written now, and FillCard sets the name when the card is next
    // made.
    CCNode* row = m_pList->listView->GetNodeAt(m_grid.RowOf(index));
    auto* card = row ? CLCBase::AsControl(row->getChildByTag(index % m_grid.columns)) : nullptr;
    if (card && card->getUserData() == userData)
        SetChildText(card, "Label_96_0_0", (*held)->name);
}

bool vqBureauAuthDetailScene::onChatTapped(int event, void*, void*, void* userData) {
    if (event == vqEvents::kClicked && userData)
        GetChatServices().OpenChatWithUser(static_cast<vqUserInfo*>(userData)->userId);
    return true;
}

bool vqBureauAuthDetailScene::onGrantTapped(int event, void*, void*, void*) {
    if (event == vqEvents::kClicked)
        openPicker(false);
    return true;
}

void vqBureauAuthDetailScene::onWithdrawTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pWithdraw->isVisible())
        return;
    // The check box serves as a plain button, so its tick is taken off again before the picker
    // opens.
    m_pWithdraw->SetChecked(false);
    openPicker(true);
}

void vqBureauAuthDetailScene::openPicker(bool withdraw) {
    CCScene* scene = vqPickerScene::scene();
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    if (!picker)
        return;
    // The former source is cut off before m_bWithdrawing changes, so a late pick from it can't be
    // sent as the wrong kind of change.
    if (m_pPicker)
        m_pPicker->ClearHandler();
    m_pPicker.reset(vqDepMgrTeacherPicker::create(kBureauKind, vqDepMgrTeacherPicker::kMembers, false));
    // Both directions pass the same ids of the present administrators; onlyListed is what tells a
    // withdrawal from a grant.
    m_pPicker->filterIds = m_adminIds;
    m_pPicker->onlyListed = withdraw;
    m_bWithdrawing = withdraw;
    m_pPicker->load();
    m_pPicker->SetHandler(this, event_selector(vqBureauAuthDetailScene::onPicked), nullptr);
    picker->SetDelegate(m_pPicker.get());
    // The picker screen may go after this page (a whole stack dropped at once): it holds its source too.
    picker->setUserObject(m_pPicker.get());
    CCDirector::sharedDirector()->pushScene(scene);
}

bool vqBureauAuthDetailScene::onPicked(int, void* ids, void*, void*) {
    const auto* chosen = static_cast<const std::vector<int>*>(ids);
    // An empty choice sends nothing and leaves the page as it is.
    if (!chosen || chosen->empty())
        return true;
    m_picked = *chosen;
    // The grant object is used for every pick, so the members of the last one are cleared first,
    // or they would be sent again.
    m_pGrant->clearMembers();
    for (int id : m_picked)
        m_pGrant->members.push_back(vqUserInfo::create(id));
    // setManage gets the bureau only through this id, while cancelManage takes it as an argument
    // of its own.
    m_pGrant->id = m_nBureau;
    if (m_bWithdrawing)
        m_pCaller->cancelManage(kBureauKind, m_nBureau, m_pApp->appId, m_picked, this,
                                (SEL_CallbackInfo)(&vqBureauAuthDetailScene::onWithdrawn));
    else
        m_pCaller->setManage(kBureauKind, m_pApp->appId, m_pGrant.get(), this,
                             (SEL_CallbackInfo)(&vqBureauAuthDetailScene::onGranted));
    return true;
}

// Also finishes a successful withdrawal, which onWithdrawn passes on. The grid is not edited here:
// a new list is requested, and its reply redraws the cards, the count and the ids for the next
// picker.
void vqBureauAuthDetailScene::onGranted(int status, void*) {
    m_picked.clear();
    if (status != vqSchoolMgrInfo::kStatusOk)
        return;
    m_pCaller->reloadOnEnter = true;
    RequestAdmins();
}

void vqBureauAuthDetailScene::onWithdrawn(int status, void* userData) {
    if (status == vqSchoolMgrInfo::kStatusOk)
        return onGranted(status, userData);
    m_picked.clear();
    const char* text = GetRscString("@choolMgr_confirm_removefrom_fail", "");
    // A text that still begins with "@" is taken for a key and looked up in the message table
    // instead.
    GetDialogServices().ShowMessageBox(text[0] == '@' ? GetMsgString(text) : text, {{"@btntxt_ok", vqAnswers::kOk}});
}
