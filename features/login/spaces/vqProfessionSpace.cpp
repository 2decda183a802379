/*
 * Shows the user's profession spaces as a list of cells and an animated menu to create, scan for
 * or join one. The layout's nodes are taken out once as templates, and the list is rebuilt from
 * clones of them whenever the page is entered. Members or conversations not there at that moment
 * are filled in by RefreshNow, which runs on a timer while the page is shown. Buttons carry an
 * action and a space number in one value, which OnButton unpacks and Act carries out. The menu
 * moves through closed, moving and open by timed steps, and Act heeds the add and cancel buttons
 * only in the resting state that suits them.
 */
#include "features/login/spaces/vqProfessionSpace.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatRecordServices.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqClassSpaceServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/login/spaces/vqJoinSpace.h"
#include "features/login/spaces/vqNewSpace.h"
#include "features/login/vqSideScene.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kMenuPriority = -10;
constexpr int kOwnerRole = 4;
constexpr int kLiveAppId = 1068;
constexpr int kLiveTab = 1;
// The order is shared with the actions array in TakeMenu, and kCancelIndex points into it: a name
// moved here has to move there as well.
constexpr const char* kMenuNames[] = {"quxiao", "xinjian", "sao", "jiaru"};
constexpr size_t kCancelIndex = 0;

CLCText* TextOf(CLCBase* parent, const char* name) {
    return dynamic_cast<CLCText*>(parent ? parent->FindByName(name) : nullptr);
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void ShowName(CLCText* text, int id, bool isGroup) {
    if (!text)
        return;
    text->SetOverflowEllipsis(true, "..");
    text->SetNickName(id, isGroup, "%s");
}

}  // namespace

CCScene* vqProfessionSpace::scene() {
    vqProfessionSpace* page = create();
    return page ? vqSideScene::Wrap(page) : nullptr;
}

vqProfessionSpace::~vqProfessionSpace() {
    // Gives back the references BuildList took on the cells. The templates may still be null when
    // init failed early, which the macro allows for.
    DropCells();
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pCellTemplate);
    CC_SAFE_RELEASE(m_pNoneTemplate);
}

bool vqProfessionSpace::init() {
    // The order matters: the menu and the templates are looked up among the controls the layout
    // call has just made.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !TakeMenu() || !TakeTemplates()) {
        CCLog("profession spaces: cannot build the page from %s", kLayout);
        return false;
    }
    pageAppId = kAppId;
    BindButton(CLCBase::AsControl(FindControl("Button_back")), kBack);
    return true;
}

bool vqProfessionSpace::TakeMenu() {
    m_pAddPanel = CLCBase::AsControl(FindControl("jia1"));
    m_pMenu = CLCBase::AsControl(FindControl("jia2"));
    m_pAddButton = m_pAddPanel ? m_pAddPanel->FindByName("xinjian") : nullptr;
    // A missing add panel is caught here too, since the button is then null.
    if (!m_pAddButton || !m_pMenu)
        return false;
    for (size_t i = 0; i < std::size(kMenuNames); ++i) {
        m_menuButtons[i].button = m_pMenu->FindByName(kMenuNames[i]);
        if (!m_menuButtons[i].button)
            return false;
    }
    m_pAddPanel->setZOrder(10);
    // Stays hidden until onEnter calls CloseMenu, which shows it and lets the button grow.
    m_pAddPanel->setVisible(false);
    // Scaling works around the anchor point, so the centre is chosen to make the button shrink and
    // grow about its middle.
    m_pAddButton->SetAnchorPointKeepPosition(ccp(0.5f, 0.5f));
    m_fAddWidth = m_pAddButton->getContentSize().width;
    // The layout's own scale is the size the later animations return to; it need not be 1.
    m_fAddScale = m_pAddButton->getScale();
    BindButton(m_pAddButton, kAdd);
    // The open menu takes every touch before the page; its buttons take theirs before it.
    m_pMenu->setZOrder(10);
    m_pMenu->EnsureTouchPriority(kMenuPriority);
    m_pMenu->SetKeepUnhandled(true);
    const Action actions[] = {kCancel, kCreate, kScan, kJoin};
    for (size_t i = 0; i < std::size(kMenuNames); ++i) {
        MenuButton& entry = m_menuButtons[i];
        entry.button->SetAnchorPointKeepPosition(ccp(0.5f, 0.5f));
        entry.button->EnsureTouchPriority(kMenuPriority);
        // Read after the anchor was moved, because moving the anchor without shifting the button
        // changes its position value. The animations travel to and from these points.
        entry.position = entry.button->getPosition();
        entry.scale = entry.button->getScale();
        BindButton(entry.button, actions[i]);
    }
    m_fCancelWidth = m_menuButtons[kCancelIndex].button->getContentSize().width;
    ShowMenuPanel(false);
    return true;
}

bool vqProfessionSpace::TakeTemplates() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("gund"));
    CLCBase* header = m_pList ? m_pList->FindByName("beij") : nullptr;
    CLCBase* cell = m_pList ? m_pList->FindByName("kj01") : nullptr;
    CLCBase* none = m_pList ? m_pList->FindByName("kj_none") : nullptr;
    if (!header || !cell || !none || !m_pList->listView)
        return false;
    // Removed before the header becomes a template, so that no clone carries them.
    for (const char* unused : {"baiquan", "heiy"}) {
        if (CLCBase* node = header->FindByName(unused))
            node->removeFromParent();
    }
    // The page keeps the three templates for as long as it lives, since every BuildList clones
    // them anew; the destructor releases them.
    m_pHeader = CLCBase::TakeOut(header);
    m_pCellTemplate = CLCBase::TakeOut(cell);
    m_pNoneTemplate = CLCBase::TakeOut(none);
    return true;
}

void vqProfessionSpace::BindButton(CLCBase* button, Action action, int zoneId) {
    if (!button)
        return;
    // The action in the low bits, the space above them.
    const intptr_t value = (static_cast<intptr_t>(zoneId) << 4) | action;
    button->event.SetHandler(this, event_selector(vqProfessionSpace::OnButton),
                             reinterpret_cast<void*>(value));
}

bool vqProfessionSpace::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    const auto value = reinterpret_cast<intptr_t>(userData);
    Act(static_cast<Action>(value & 0xf), static_cast<int>(value >> 4));
    return true;
}

// Actions either finish in their own case or leave a scene in next, which is pushed at the end; a
// scene that could not be made pushes nothing. The space number matters to the chat, files and
// members actions alone.
void vqProfessionSpace::Act(Action action, int zoneId) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* next = nullptr;
    switch (action) {
        case kBack:
            vqSideScene::Pop(this);
            return;
        case kAdd:
            // Taps while the menu is moving are dropped, so an opening and a closing animation
            // never start over each other from these two buttons.
            if (m_nMenuState == kMenuClosed)
                OpenMenu();
            return;
        case kCancel:
            if (m_nMenuState == kMenuOpen)
                CloseMenu();
            return;
        case kCreate:
            PushScreen(vqNewSpace::create());
            return;
        case kJoin:
            PushScreen(vqJoinSpace::create());
            return;
        case kScan:
            Scan();
            return;
        case kChat:
            if (!GetChatServices().OpenChatBySessionId(zoneId, false, 0))
                CCLog("profession spaces: no chat for space %d", zoneId);
            return;
        case kFiles:
            next = GetClassSpaceServices().CreateClassSpaceScene(zoneId);
            break;
        case kLive: {
            vqAppEntry entry;
            entry.appId = kLiveAppId;
            entry.entry = "vqLiveVideoV2::CreateLiveScene";
            entry.numbers = {kLiveTab};
            next = vqAppEntryFactories::Create(entry);
            break;
        }
        case kMembers:
            next = GetContactsServices().CreateGroupAllMemScene(zoneId);
            break;
    }
    if (next)
        director->pushScene(next);
}

// Takes the result of create() directly, which is null when the screen's init failed; nothing is
// pushed then.
void vqProfessionSpace::PushScreen(CEasyScene* screen) {
    if (screen)
        CCDirector::sharedDirector()->pushScene(vqSideScene::Wrap(screen));
}

void vqProfessionSpace::onEnter() {
    CEasyScene::onEnter();
    // The engine enters a page again when a scene pushed over it is popped, so a space created or
    // joined there shows up on return.
    BuildList();
    schedule(schedule_selector(vqProfessionSpace::RefreshNow), kRefreshSeconds);
    // CloseMenu sets this state itself only when it has an open menu to fold. With the menu hidden
    // it merely grows the add button, and this line keeps taps out during that time.
    m_nMenuState = kMenuMoving;
    CloseMenu();
}

void vqProfessionSpace::onExit() {
    // The counterpart of the schedule call in onEnter, which starts the timer afresh at the next
    // entry.
    unschedule(schedule_selector(vqProfessionSpace::RefreshNow));
    CEasyScene::onExit();
}

void vqProfessionSpace::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}

void vqProfessionSpace::DropCells() {
    for (auto& [zoneId, cell] : m_cells)
        cell->release();
    m_cells.clear();
    // The badges are plain pointers to nodes inside the cells, so they are forgotten together with
    // them.
    m_badges.clear();
}

void vqProfessionSpace::BuildList() {
    DropCells();
    // MakeCell fills the set again with the spaces whose members are still missing.
    m_waiting.clear();
    m_pList->listView->RemoveAllCells();
    if (CLCBase* header = CLCBase::Clone(m_pHeader)) {
        const int userId = SignedInUserId();
        if (auto* logo = dynamic_cast<CLCImage*>(header->FindByName("tup")))
            logo->SetUserLogo(userId, false);
        ShowName(TextOf(header, "name"), userId, false);
        header->setVisible(true);
        m_pList->AddItem(header, -1);
    }
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kSpaceForm)) {
        if (CLCBase* cell = MakeCell(zone)) {
            // The page's own reference, so that the pointer in m_cells stays valid whatever the
            // list does with the row; DropCells gives it back.
            cell->retain();
            m_cells.emplace_back(zone->m_nZoneId, cell);
            m_pList->AddItem(cell, -1);
        }
    }
    // Without a space the list says so and how to make or join one.
    if (m_cells.empty()) {
        if (CLCBase* none = CLCBase::Clone(m_pNoneTemplate)) {
            none->setVisible(true);
            m_pList->AddItem(none, -1);
        }
    }
    m_pList->Relayout(0);
}

CLCBase* vqProfessionSpace::MakeCell(CGroupInfo* zone) {
    CLCBase* cell = CLCBase::Clone(m_pCellTemplate);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    const int zoneId = zone->m_nZoneId;
    // Without cached members the cell is shown incomplete. The read is started with no callback,
    // and RefreshNow finds the members in the cache later.
    if (zone->LoadMembersFromCache()) {
        ShowMembers(cell, zone);
    } else {
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, false);
        m_waiting.insert(zoneId);
    }
    ShowName(TextOf(cell, "ywname"), zoneId, true);
    // The layout's dot only marks the place: the badge takes its centre, parent and z-order, and
    // then the dot is removed.
    if (CLCBase* dot = cell->FindByName("hong")) {
        if (CReminderNode* reminder = CReminderNode::create()) {
            // The centre is worked out from the anchor: a dot at x 100, 20 wide, with anchor 0
            // gives 100 + 20 * 0.5 = 110, while with anchor 0.5 it stays at 100.
            reminder->setPosition(
                ccp(dot->getPositionX() + dot->getContentSize().width * (0.5f - dot->getAnchorPoint().x),
                    dot->getPositionY() + dot->getContentSize().height * (0.5f - dot->getAnchorPoint().y)));
            reminder->setScale(designScaleX);
            // Without a conversation yet the badge shows no count; one made later joins on refresh.
            reminder->SetSource(GetChatRecordServices().FindGroupCounter(zoneId));
            dot->getParent()->addChild(reminder, dot->getZOrder(), kReminderTag);
            m_badges[zoneId] = reminder;
        }
        // Comes last, as the lines above still read the dot's place and parent.
        dot->removeFromParent();
    }
    const std::pair<const char*, Action> buttons[] = {
        {"quliao", kChat}, {"wangpan", kFiles}, {"zhibo", kLive}, {"chengy", kMembers}};
    for (const auto& [name, action] : buttons)
        BindButton(cell->FindByName(name), action, zoneId);
    return cell;
}

// The owner (the first member with the owner's role bit) and the number of members.
void vqProfessionSpace::ShowMembers(CLCBase* cell, CGroupInfo* zone) {
    const std::vector<CGroupUserInfo*>& members = zone->Members();
    for (CGroupUserInfo* member : members) {
        // The role is a set of bits: 6 contains the owner's bit 4, 3 does not. If no member has
        // it, the name text is left as it is.
        if (member && (member->m_nRole & kOwnerRole)) {
            ShowName(TextOf(cell, "name"), member->m_nUserId, false);
            break;
        }
    }
    if (CLCText* count = TextOf(cell, "no"))
        count->SetText(std::to_string(members.size()).c_str());
}

CLCBase* vqProfessionSpace::FindCell(int zoneId) {
    for (const auto& [id, cell] : m_cells) {
        if (id == zoneId)
            return cell;
    }
    return nullptr;
}

void vqProfessionSpace::RefreshNow(float) {
    // The loop header does not advance, because erase already returns the next entry. A space
    // stays in the set until its members are cached, and is then shown once; if its cell is gone,
    // it is just dropped from the set.
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(*waiting);
        if (!zone || !zone->LoadMembersFromCache()) {
            ++waiting;
            continue;
        }
        if (CLCBase* cell = FindCell(*waiting))
            ShowMembers(cell, zone);
        waiting = m_waiting.erase(waiting);
    }
    AttachRecentConversations();
}

// Rows built before their group's conversation existed take it once it was made; a badge that has a
// source keeps it.
void vqProfessionSpace::AttachRecentConversations() {
    vqChatRecordServices& store = GetChatRecordServices();
    // Spares the walk over all badges on the many timer calls when no conversation is new.
    if (!store.HasRecentGroups())
        return;
    for (auto& [zoneId, badge] : m_badges) {
        if (!badge->GetSource() && store.IsRecentGroup(zoneId))
            badge->SetSource(store.FindGroupCounter(zoneId));
    }
}

// Starts a move and books the next step for the time the move takes. The booking runs on the page,
// not on the moving node, so the stopAllActions calls on the buttons do not cancel it. A null move
// means the caller has started its own actions of the same length.
void vqProfessionSpace::RunThen(CCNode* node, CCFiniteTimeAction* move, SEL_SCHEDULE then) {
    if (move)
        node->runAction(move);
    scheduleOnce(then, kMenuSeconds);
}

// A hidden menu takes no touches: neither the panel nor its buttons, which lie over the add button.
void vqProfessionSpace::ShowMenuPanel(bool shown) {
    m_pMenu->setVisible(shown);
    m_pMenu->setTouchEnabled(shown);
    for (MenuButton& entry : m_menuButtons)
        entry.button->setTouchEnabled(shown);
}

// The add button turns into the cancel button, then the menu's buttons grow out of it.
void vqProfessionSpace::OpenMenu() {
    m_nMenuState = kMenuMoving;
    m_pAddPanel->setVisible(true);
    // The panel is switched on with its buttons still invisible, so it already takes the touches
    // while the add button changes size.
    ShowMenuPanel(true);
    for (MenuButton& entry : m_menuButtons)
        entry.button->setVisible(false);
    // An add button 120 wide and a cancel button 90 wide give 0.75, so the one ends at the size of
    // the other before they are swapped. A width of 0 falls back to no scaling.
    const float ratio = m_fAddWidth > 0 ? m_fCancelWidth / m_fAddWidth : 1;
    m_pAddButton->stopAllActions();
    RunThen(m_pAddButton, CCScaleTo::create(kMenuSeconds, ratio),
            schedule_selector(vqProfessionSpace::ShowMenuButtons));
}

void vqProfessionSpace::ShowMenuButtons(float) {
    m_pAddButton->setVisible(false);
    const CCPoint from = m_menuButtons[kCancelIndex].position;
    // The cancel button is in the loop as well; it starts at its own place and therefore only
    // grows. Scale and position are set anew at every opening, because folding leaves the other
    // buttons shrunk at the cancel button's place.
    for (MenuButton& entry : m_menuButtons) {
        entry.button->stopAllActions();
        entry.button->setVisible(true);
        entry.button->setScale(0);
        entry.button->setPosition(from);
        entry.button->runAction(CCSpawn::createWithTwoActions(
            CCEaseExponentialIn::create(CCScaleTo::create(kMenuSeconds, entry.scale)),
            CCMoveTo::create(kMenuSeconds, entry.position)));
    }
    RunThen(this, nullptr, schedule_selector(vqProfessionSpace::MenuOpened));
}

void vqProfessionSpace::MenuOpened(float) {
    // From here on the cancel button is heeded. The add panel is hidden, its button having been
    // replaced by the cancel button.
    m_nMenuState = kMenuOpen;
    m_pAddPanel->setVisible(false);
}

// The buttons fold back into the cancel button, which turns into the add button again.
void vqProfessionSpace::CloseMenu() {
    m_pAddPanel->setVisible(true);
    m_pAddButton->stopAllActions();
    // With the menu hidden, as on first entry, there is nothing to fold and the add button grows
    // from nothing. A menu left open when another page was pushed is still visible on return and
    // takes the longer way below.
    if (!m_pMenu->isVisible()) {
        m_pAddButton->setVisible(true);
        m_pAddButton->setScale(0);
        RunThen(m_pAddButton, CCEaseExponentialIn::create(CCScaleTo::create(kMenuSeconds, m_fAddScale)),
                schedule_selector(vqProfessionSpace::MenuClosed));
        return;
    }
    m_nMenuState = kMenuMoving;
    m_pAddButton->setVisible(false);
    const CCPoint to = m_menuButtons[kCancelIndex].position;
    // Starts after the cancel button, which stays in place as the point the others fold into.
    for (size_t i = kCancelIndex + 1; i < std::size(m_menuButtons); ++i) {
        CLCBase* button = m_menuButtons[i].button;
        button->stopAllActions();
        button->runAction(CCSpawn::createWithTwoActions(CCScaleTo::create(kMenuSeconds, 0),
                                                        CCMoveTo::create(kMenuSeconds, to)));
    }
    RunThen(this, nullptr, schedule_selector(vqProfessionSpace::GrowAddButton));
}

void vqProfessionSpace::GrowAddButton(float) {
    // Hidden only now, when the folding time is over; earlier, the buttons would vanish in the
    // middle of their move.
    ShowMenuPanel(false);
    m_pAddButton->setVisible(true);
    // Starts at the cancel button's width, the size OpenMenu shrinks to, so that the exchange of
    // the two buttons does not jump.
    m_pAddButton->setScale(m_fAddWidth > 0 ? m_fCancelWidth / m_fAddWidth : 1);
    RunThen(m_pAddButton, CCEaseExponentialIn::create(CCScaleTo::create(kMenuSeconds, m_fAddScale)),
            schedule_selector(vqProfessionSpace::MenuClosed));
}

void vqProfessionSpace::MenuClosed(float) {
    // Only now does Act accept the add button again.
    m_nMenuState = kMenuClosed;
}

// The menu goes at once and the platform's camera looks for a space's code.
void vqProfessionSpace::Scan() {
    // Sets by hand the end state that CloseMenu reaches by animation. Opening has hidden the add
    // button and its panel and changed the button's scale, so all three are restored here.
    m_nMenuState = kMenuClosed;
    ShowMenuPanel(false);
    m_pAddButton->stopAllActions();
    m_pAddButton->setVisible(true);
    m_pAddButton->setScale(m_fAddScale);
    m_pAddPanel->setVisible(true);
    vqJoinSpace::Scan(this);
}
