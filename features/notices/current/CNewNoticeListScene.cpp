/*
 * Builds the tabbed notices screen and decides what it shows each time it is entered. The static
 * factories pass their arguments through global parameters, which init reads during create and the
 * factories then remove. InitControls wires the tabs and buttons and takes the cell templates out
 * of the layout, and SelectTab makes a list view from them when its tab is first chosen. While
 * other screens cover this one, OnNoticesChanged only gathers marks. The next onEnter hands them
 * to the views, or closes the screen if it served only to open a shared notice.
 */
#include "features/notices/current/CNewNoticeListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNewNoticeListView.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/older/CNoticeListScene.h"
#include "features/notices/current/CNoticeSmsEditStep1.h"
#include "features/notices/NoticeListMarks.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using bean_notice::CNoticeInfo;
using namespace cocos2d;

namespace {

// In cocos2d-x a lower number is offered a touch earlier.
constexpr int kComposeTouchPriority = -201;
// Pupils and parents neither compose nor see the other tabs.
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr float kViewGap = 5;
// The flags among the global parameters are tested only for being there, so the address of this
// array is the whole message and its text is not read.
char g_presentMark[] = "";

int UserRole() {
    // Without login data the role is 0, which counts as neither pupil nor parent.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

bool IsPupilOrParent() {
    const int role = UserRole();
    return role == kPupilRole || role == kParentRole;
}

// The direct child of that name: the six templates share names with the panels inside them.
CLCBase* ChildNamed(CLCBase* parent, const char* name) {
    // A cocos2d-x node that never had a child returns null here, not an empty array.
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        CLCBase* child = CLCBase::AsControl(children->objectAtIndex(i));
        if (child && child->name == name)
            return child;
    }
    return nullptr;
}

}  // namespace

CCScene* CNewNoticeListScene::sceneFromApp(CURI* params) {
    std::string shared;
    if (params && params->HasParam("id")) {
        shared = params->GetParam("id", "");
        // The parameter is the address of a local string, so it has to be removed before this
        // function returns; init copies the text while create runs.
        SetGlobalParam("ShareNoticeID", &shared);
    }
    if (params && params->GetParamInt("from", 0) == kDataStatAppId)
        SetGlobalParam("VAR_FROM_DATA_STAT", g_presentMark);
    CCScene* scene = WrapInScene(create());
    // Removed even when create failed, or the next list to be made would take itself for this
    // variant.
    RemoveGlobalParam("ShareNoticeID");
    RemoveGlobalParam("VAR_FROM_DATA_STAT");
    return scene;
}

CCScene* CNewNoticeListScene::sceneForMessageCenter() {
    SetGlobalParam("VAR_IS_PLATFORM", g_presentMark);
    CCScene* scene = WrapInScene(create());
    RemoveGlobalParam("VAR_IS_PLATFORM");
    return scene;
}

CCScene* CNewNoticeListScene::sceneForEntry(const vqAppEntry& entry) {
    // The entry name picks the design; a name other than these two goes to the placeholder
    // factory.
    if (entry.entry == "CNewNoticeListScene::sceneFromApp")
        return sceneFromApp(entry.params);
    if (entry.entry == "CNoticeListScene::scene")
        return CNoticeListScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

CNewNoticeListScene::~CNewNoticeListScene() {
    // Both are null when init stopped early. The list views are not released here, since the node
    // tree they were added to holds them.
    if (emptyTemplate)
        emptyTemplate->release();
    if (cellTemplates)
        cellTemplates->release();
}

bool CNewNoticeListScene::IsValidSharedId(const std::string& id) {
    // An id of 128 bytes still passes, one of 129 does not.
    if (id.empty() || id.size() > kMaxSharedIdBytes)
        return false;
    // Read as unsigned so that the bytes of UTF-8 text pass: 0xC3 as a signed char would be
    // negative and fall below 0x20.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool CNewNoticeListScene::init() {
    // The flags are read before InitControls, which needs them for the tab count, the title and
    // the compose button.
    fromDataStat = GetGlobalParam("VAR_FROM_DATA_STAT") != nullptr;
    messageCentre = GetGlobalParam("VAR_IS_PLATFORM") != nullptr;
    if (auto* id = static_cast<std::string*>(GetGlobalParam("ShareNoticeID"))) {
        if (IsValidSharedId(*id)) {
            sharedId = *id;
            // Set only for an accepted id; with a refused one the screen opens as the ordinary
            // list.
            openShared = true;
        } else {
            CCLog(
                "notices: a shared notice id that is empty, too long or holds control characters is refused");
        }
    }
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    CGlobalEvent::AddListener(vqEvents::kNoticesChanged, 0, this,
                              globalevent_selector(CNewNoticeListScene::OnNoticesChanged), nullptr);
    return InitControls();
}

bool CNewNoticeListScene::HoldsNoticePower() const {
    // Asked on each call: the tab count keeps the answer init got, while a tap on compose asks
    // again.
    return GetSessionDataServices().HoldsAppPower(kAppId);
}

bool CNewNoticeListScene::InitControls() {
    // Hidden: SMS notices are written only where the button is shown.
    if (CLCBase* sms = CLCBase::AsControl(FindControl("qunfa"))) {
        sms->setVisible(false);
        sms->event.SetHandler(this, event_selector(CNewNoticeListScene::OnSmsClicked), nullptr);
    }
    tabBar = CLCBase::AsControl(FindControl("ListView_1"));
    if (!tabBar)
        return false;
    for (int i = 0; i < kTabs; ++i) {
        // Tabs 0, 1 and 2 are "Panel_60", "Panel_61" and "Panel_62". The check button has the same
        // name in each, so it is looked up inside its own panel.
        const std::string name = "Panel_" + std::to_string(i + 60);
        tabPanels[i] = tabBar->FindByName(name.c_str());
        tabButtons[i] =
            tabPanels[i] ? dynamic_cast<CLCCheckButton*>(tabPanels[i]->FindByName("CheckBox_61")) : nullptr;
        if (!tabButtons[i])
            return false;
        tabButtons[i]->manualCheck = true;
        tabButtons[i]->Build();
        // The tab's index travels as the pointer value itself, with no memory behind it;
        // OnTabClicked casts it back.
        tabButtons[i]->event.SetHandler(this, event_selector(CNewNoticeListScene::OnTabClicked),
                                        reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    // The power is tested first, so a parent who holds it gets three tabs, one without it gets
    // one, and other users without it get two. The two variants below override this with a single
    // tab.
    tabCount = HoldsNoticePower() ? 3 : IsPupilOrParent() ? 1 : 2;
    if (messageCentre || fromDataStat)
        tabCount = 1;
    // Has to run before a list view is made, because CreateListView adds the bar's height only if
    // the bar is visible.
    LayoutTabs(tabCount);
    composeButton = CLCBase::AsControl(FindControl("Button_57"));
    if (!composeButton)
        return false;
    // Above the list views it floats over.
    composeButton->EnsureTouchPriority(kComposeTouchPriority);
    composeButton->event.SetHandler(this, event_selector(CNewNoticeListScene::OnComposeClicked), nullptr);
    composeButton->Build();
    CLCBase* templates = CLCBase::AsControl(FindControl("ListView_2"));
    if (!templates)
        return false;
    cellTemplates = CCArray::create();
    cellTemplates->retain();
    // The order is a contract with the list view: a template's position here is the cell kind it
    // is picked by, so "Panel_11" at position 3 becomes the SMS cell. A missing template fails
    // init, since skipping it would shift the later ones.
    for (const char* name : {"Panel_1", "Panel_4", "Panel_7", "Panel_11", "Panel_15", "Panel_20_0"}) {
        CLCBase* cell = ChildNamed(templates, name);
        if (!cell)
            return false;
        cellTemplates->addObject(cell);
    }
    // Only now, when the array holds its own references, can the parent of the templates go.
    templates->removeFromParent();
    if (IsPupilOrParent() || messageCentre)
        composeButton->setVisible(false);
    if (messageCentre && titleText)
        titleText->SetText(GetRscString("@labeltxt_notice_list_title_mc", ""));
    emptyTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_18")));
    if (emptyTemplate)
        emptyTemplate->setOpacity(0);
    return true;
}

void CNewNoticeListScene::LayoutTabs(int count) {
    if (count <= 1) {
        // Its tabs take no taps where they stand under the hidden bar.
        tabBar->setVisible(false);
        for (CLCCheckButton* button : tabButtons)
            button->SetEnabled(false);
        return;
    }
    if (count > kTabs)
        return;
    // Each shown tab stands in the middle of its share of the bar.
    const float width = tabBar->getContentSize().width / count;
    for (int i = 0; i < kTabs; ++i) {
        // A hidden tab takes no taps either.
        tabPanels[i]->setVisible(i < count);
        tabButtons[i]->SetEnabled(i < count);
        // With a bar 720 wide, three tabs and panels 200 wide, each share is 240 and the panels
        // stand at 20, 260 and 500.
        if (i < count)
            tabPanels[i]->setPositionX(i * width + (width - tabPanels[i]->getContentSize().width) / 2);
    }
}

void CNewNoticeListScene::SelectTab(int index) {
    for (int i = 0; i < kTabs; ++i) {
        // A view is made once and then kept with its rows. If making it failed the slot stays
        // null, and choosing the tab again retries.
        if (i == index && !views[i]) {
            // In the single-tab variants tab 0 does not show the list of its own index; otherwise
            // the index is passed on as the list kind.
            const int kind = messageCentre  ? CNewNoticeListView::kMessageCentre
                             : fromDataStat ? CNewNoticeListView::kManaged
                                            : i;
            views[i] = CreateListView(kind);
        }
    }
    for (int i = 0; i < kTabs; ++i) {
        if (views[i])
            views[i]->setVisible(i == index);
        tabButtons[i]->checked = i == index;
        tabButtons[i]->UpdateState();
    }
}

CNewNoticeListView* CNewNoticeListScene::CreateListView(int kind) {
    CNewNoticeListView* view = CNewNoticeListView::create();
    if (!view)
        return nullptr;
    // For a content height of 1280, a top bar of 88 and tabs of 80, the view is 1280 - 168 - 5 =
    // 1107 high; with the tab bar hidden it is 1187.
    const float above = topBarHeight + (tabBar->isVisible() ? tabBar->getContentSize().height : 0);
    const CCSize size(tabBar->getContentSize().width, contentSize.height - above - kViewGap);
    CLCBase* placeholder = nullptr;
    if (emptyTemplate && (kind < CNewNoticeListView::kMessageCentre || messageCentre)) {
        // Each view gets its own clone, because it moves, shows and finally removes its
        // placeholder independently of the others.
        placeholder = CLCBase::Clone(emptyTemplate);
        if (auto* text =
                placeholder ? dynamic_cast<CLCText*>(placeholder->FindByName("Label_20")) : nullptr) {
            static const char* const kEmptyTexts[] = {"@notice_empty_in_box", "@notice_empty_out_box",
                                                      "@notice_empty_manage_box"};
            // Taken before the text changes. If the label grows from 100 to 160, it is moved left
            // by 30.
            const float before = text->getContentSize().width;
            if (messageCentre)
                text->SetText(GetRscString("@notice_empty_msg_center", ""));
            else if (kind < CNewNoticeListView::kMessageCentre)
                text->SetText(GetRscString(kEmptyTexts[kind], ""));
            text->Build();
            // The text stays centred over its place.
            text->setPositionX(text->getPositionX() - (text->getContentSize().width - before) / 2);
        }
    }
    if (!view->InitList(kind, cellTemplates, placeholder, size))
        return nullptr;
    view->setPosition(CCPointZero);
    CCNode* parent = composeButton->getParent();
    // One level below the compose button, which keeps the button drawn over the rows.
    parent->addChild(view, composeButton->getZOrder() - 1);
    view->setPositionX((contentSize.width - size.width) / 2);
    return view;
}

void CNewNoticeListScene::onEnter() {
    const bool first = IsFirstEnter();
    // Handed over before the base class runs: CCNode::onEnter enters the children, and a list view
    // decides in its own onEnter whether to load. Views not made yet need no mark, as they load on
    // their first entry.
    if (!first && reloadMarks != 0) {
        for (CNewNoticeListView* view : views) {
            if (view)
                view->MarkForReload();
        }
        reloadMarks = 0;
    }
    CMyEasyScene::onEnter();
    GetSessionDataServices().LoadAreaList(true);
    if (first) {
        if (!openShared)
            SelectTab(0);
        else if (!OpenSharedNotice())
            Close();
        return;
    }
    if (openShared) {
        // Back from the shared notice: the list was only its way in.
        Close();
        return;
    }
    // Its presence alone selects the published list. It is removed at once so that later returns
    // leave the user's tab as it is.
    if (GetGlobalParam("VAR_NEW_NOTICE")) {
        SelectTab(1);
        RemoveGlobalParam("VAR_NEW_NOTICE");
    }
}

bool CNewNoticeListScene::OpenSharedNotice() {
    if (sharedId.empty())
        return false;
    CNoticeInfo* shared = CNoticeInfo::create(true);
    if (!shared)
        return false;
    shared->noticeid = sharedId;
    // The id is used up, but openShared stays set, which is how onEnter knows on the way back that
    // this screen should close.
    sharedId.clear();
    CCScene* scene = CNoticeDetail::sceneForShared(shared);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool CNewNoticeListScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    SelectTab(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool CNewNoticeListScene::OnSmsClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (CCScene* sms = CNoticeSmsEditStep1::scene())
        CCDirector::sharedDirector()->pushScene(sms);
    return true;
}

bool CNewNoticeListScene::OnComposeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The button stays visible to staff without the power, so the tap is where they are stopped,
    // with a message in place of the editor.
    if (!IsPupilOrParent() && !HoldsNoticePower()) {
        vqDialogServices& dialogs = GetDialogServices();
        dialogs.CloseCurrentPopup();
        dialogs.ShowMessageBox(GetRscString("@notice_error_on_teacher_click", ""),
                               {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    if (CCScene* editor = CNoticeEditNew::scene())
        CCDirector::sharedDirector()->pushScene(editor);
    return true;
}

void CNewNoticeListScene::OnNoticesChanged(int, void* marks, void*, void*) {
    // Marks add up until the next onEnter: changes marked 1 and 4 leave 5, and still cause only
    // one reload.
    reloadMarks |= NoticeListMarks::MarksOf(marks);
}
