#include "features/live/vqLiveHomeScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveCardList.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLivePopMenuScene.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kTabButtons[] = {"Button_live", "Button_course", "Button_already_released",
                                       "Button_draft"};
constexpr const ccColor3B kTabOn = {64, 140, 230};
constexpr const ccColor3B kTabOff = {51, 51, 51};

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqLiveHomeScene::vqLiveHomeScene(vqLiveData* hub, int mode, int startTab)
    : m_pHub(hub), m_nMode(mode), m_nTab(startTab == 1 ? 1 : 0) {
    m_pHub->retain();
}

vqLiveHomeScene::~vqLiveHomeScene() {
    m_pHub->release();
}

CCScene* vqLiveHomeScene::scene(vqLiveData* hub, int mode, int startTab) {
    if (!hub)
        return nullptr;
    auto* home = new vqLiveHomeScene(hub, mode, startTab);
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(home);
    scene->setUserObject(home);
    return scene;
}

bool vqLiveHomeScene::init() {
    const char* layout = m_nMode == 1 || m_nMode == 2 ? kLayoutOwnLists : kLayout;
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    for (const char* unused : {"Button_audit", "Panel_95"})
        if (CCNode* node = FindControl(unused))
            node->removeFromParent();
    // Filters come with their own drop-down later; until then the lists set no limit.
    for (const char* later : {"Panel_zhuangtai", "Panel__state", "Button_my", "Button_supervise"})
        if (CCNode* node = FindControl(later))
            node->setVisible(false);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveHomeScene::onBackClicked), nullptr);
    if (auto* add = dynamic_cast<CLCButton*>(FindControl("Button_nenlive"))) {
        add->setVisible(false);
        add->event.SetHandler(this, event_selector(vqLiveHomeScene::onNewClicked), nullptr);
    }
    return setUpTabs() && createList();
}

bool vqLiveHomeScene::setUpTabs() {
    CCNode* bar = FindControl("Panel_5_");
    if (createdLessons())
        return setUpCreatedTabs();
    if (m_nMode != 0) {
        if (bar)
            bar->removeFromParent();
        m_nTab = 0;
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[i]));
        if (!button)
            return false;
        button->setVisible(i < 2);
        button->event.SetHandler(this, event_selector(vqLiveHomeScene::onTabClicked), AsUserData(i));
    }
    return true;
}

// The lessons the user created: the published ones and the local drafts of that kind.
bool vqLiveHomeScene::setUpCreatedTabs() {
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[i]));
        if (!button)
            return false;
        button->setVisible(i >= 2);
        button->event.SetHandler(this, event_selector(vqLiveHomeScene::onTabClicked), AsUserData(i - 2));
    }
    return true;
}

bool vqLiveHomeScene::createList() {
    CCNode* place = FindControl("ListView_5");
    if (!place)
        return false;
    auto* list = new vqLiveCardList();
    list->autorelease();
    const bool meetings = m_nMode == 4 || (!createdLessons() && (m_nTab == 1 || m_nMode == 2));
    if (!list->init() ||
        !list->takeLayoutParts(this, meetings,
                               meetings ? "@livevideo_home_nomeeting" : "@livevideo_home_nocourse"))
        return false;
    list->setHub(m_pHub);
    list->setDelegate(this);
    list->setContentSize(place->getContentSize());
    list->setAnchorPoint(CCPointZero);
    list->setPosition(place->getPosition());
    place->getParent()->addChild(list, place->getZOrder());
    place->setVisible(false);
    m_pList = list;
    return true;
}

void vqLiveHomeScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry) {
        if (m_pHub->listDirty) {
            m_pHub->listDirty = false;
            m_pList->reload();
        }
        return;
    }
    m_bFirstEntry = false;
    selectTab(m_nTab);
    if (!m_pHub->requestFilterKeys(this, httpresponse_selector(vqLiveHomeScene::onFilterKeys), nullptr))
        m_pList->reload();
}

void vqLiveHomeScene::onFilterKeys(int status, vqHttpResponse* response, void*) {
    // A failed reply still leaves the top buttons set up and the list shown.
    m_pHub->parseFilterKeys(status, response);
    setUpTopButtons();
    m_pList->reload();
}

void vqLiveHomeScene::setUpTopButtons() {
    if (CCNode* add = FindControl("Button_nenlive"))
        add->setVisible(m_nMode == 0 && (m_pHub->canCreateLive || m_pHub->canCreateMeeting));
}

void vqLiveHomeScene::selectTab(int tab) {
    m_nTab = tab;
    const int first = createdLessons() ? 2 : 0;
    for (int i = 0; i < 2 && (m_nMode == 0 || createdLessons()); ++i)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(kTabButtons[first + i])))
            if (auto* label = dynamic_cast<CLCText*>(button->FindByName("Label_44")))
                label->SetTextColor(i == tab ? kTabOn : kTabOff);
}

bool vqLiveHomeScene::onTabClicked(int id, void*, void*, void* userData) {
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || tab == m_nTab)
        return true;
    selectTab(tab);
    if (CCNode* empty = m_pList->emptyNode()) {
        for (const char* name : {"course", "Label_course"})
            if (CLCBase* widget = CLCBase::AsControl(empty)->FindByName(name))
                widget->setVisible(tab == 0);
        for (const char* name : {"conference", "Label_conference"})
            if (CLCBase* widget = CLCBase::AsControl(empty)->FindByName(name))
                widget->setVisible(tab == 1);
    }
    m_pList->reload();
    return true;
}

void vqLiveHomeScene::requestPage(vqLiveItemListView* list, int page) {
    if (createdLessons() && m_nTab == 1) {
        showDrafts(list);
        return;
    }
    list->setEndState(vqLiveItemListView::kLoading);
    const bool lessons = m_nMode == 1 || m_nMode == 3 || (m_nMode == 0 && m_nTab == 0);
    if (!m_pHub->requestLiveList(page, lessons, m_nMode != 0, createdLessons(), vqLiveFilters{}, list,
                                 httpresponse_selector(vqLiveItemListView::onPageReply), list->pageTicket()))
        list->pageFailed();
}

void vqLiveHomeScene::showDrafts(vqLiveItemListView* list) {
    if (list->records().empty()) {
        for (vqLiveItemInfo* draft : m_pHub->drafts())
            if ((draft->liveType == vqLiveItemInfo::kMeeting) == (m_nMode == 4))
                list->addRecord(draft);
    }
    list->setEndState(vqLiveItemListView::kEnded);
    list->refresh();
}

bool vqLiveHomeScene::onNewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    std::vector<std::string> items;
    m_newKinds.clear();
    if (m_pHub->canCreateLive) {
        items = {GetRscString("@livevideo_newitem_series"), GetRscString("@livevideo_newitem_course")};
        m_newKinds = {vqLiveItemInfo::kSeries, 1};
    }
    if (m_pHub->canCreateMeeting) {
        items.push_back(GetRscString("@livevideo_newitem_meeting"));
        m_newKinds.push_back(vqLiveItemInfo::kMeeting);
    }
    if (items.size() == 1) {
        onNewKindChosen(nullptr, 0);
        return true;
    }
    vqLivePopMenuScene::show(this, livemenu_selector(vqLiveHomeScene::onNewKindChosen), items,
                             GetRscString("@livevideo_newitem_title"));
    return true;
}

void vqLiveHomeScene::onNewKindChosen(vqLivePopMenuScene*, int index) {
    if (index < 0 || index >= static_cast<int>(m_newKinds.size()))
        return;
    vqLiveItemInfo& record = m_pHub->workingRecord;
    record.reset();
    record.liveType = m_newKinds[static_cast<size_t>(index)];
    record.owner = LiveLoginUserId();
    record.isDraft = true;
    PushLiveScreen(vqLiveScreen::NewLesson, m_pHub, &record, 0);
}

bool vqLiveHomeScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

void vqLiveHomeScene::keyBackClicked() {
    if (m_nMode == 0 && m_pHub->patrolKind == 0)
        vqLiveVisitFlags::SetSupervising(false);
    CCDirector::sharedDirector()->popScene();
}

CCScene* CreateLiveScene(const char* liveId, int tab) {
    vqLiveData* hub = new vqLiveData();
    CCScene* scene = nullptr;
    if (liveId && *liveId) {
        vqLiveItemInfo* record = vqLiveItemInfo::create();
        record->id = liveId;
        scene = CreateLiveScreen(vqLiveScreen::Detail, hub, record, tab == 0 ? -100 : -99);
    } else {
        scene = vqLiveHomeScene::scene(hub, 0, tab);
    }
    hub->release();
    return scene;
}

CCScene* CreateReaderLiveScene() {
    vqLiveData* hub = new vqLiveData();
    CCScene* scene = vqLiveHomeScene::scene(hub, 1, 0);
    hub->release();
    return scene;
}

}  // namespace vqLiveVideoV2
