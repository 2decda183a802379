/*
 * Hosts the survey lists as tabs and decides which of them, and which buttons, the user gets. init
 * loads the cache documents the user's role calls for and names the tabs; the first onEnter has
 * the pages built, and CreatePage hands each list its document, its file path and the shared
 * detail cache. The scene publishes a flag of its own through the global params, and a later
 * onEnter that finds it set makes the lists reload.
 */
#include "features/surveys/first/CResearchListScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqOlderResourceServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CResearchListView.h"
#include "features/surveys/first/CResearchScreens.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kNationalArea = 0;

// The page types are 1, 2 and 4, so they cannot index an array directly: kAreaPage, 4, gives slot
// 2 in lists and in CreatePage's tables. An unknown type gives -1, which callers must test.
int ListSlot(int type) {
    switch (type) {
        case CResearchListScene::kInboxPage:
            return 0;
        case CResearchListScene::kOutboxPage:
            return 1;
        case CResearchListScene::kAreaPage:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

CCScene* CResearchListScene::scene() {
    return SceneHolding(create());
}

CResearchListScene::CResearchListScene()
    : inboxCache(std::make_unique<vqJson>()),
      outboxCache(std::make_unique<vqJson>()),
      areaCache(std::make_unique<vqJson>()),
      detailCache(std::make_unique<vqJson>()) {}

CResearchListScene::~CResearchListScene() {
    // Another scene of this class may have put its own flag there since; only this scene's pointer
    // is taken away, before it dangles.
    if (GetGlobalParam("ForceUpdate") == &forceUpdate)
        RemoveGlobalParam("ForceUpdate");
}

bool CResearchListScene::MayPublish() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    return role != kPupilRole && role != kParentRole;
}

// The first power zone of the app when it is the national root, else -1.
int CResearchListScene::NationalPowerZone() const {
    vqSessionDataServices& session = GetSessionDataServices();
    if (!session.HoldsAppPower(kAppId))
        return -1;
    const int zone = session.GetFirstPowerZone(kAppId, false);
    CAreaInfo* area = zone >= 0 ? session.GetArea(zone) : nullptr;
    return area && area->m_nId == kNationalArea ? zone : -1;
}

bool CResearchListScene::init() {
    tabKey = "research_default_view";
    const bool mayPublish = MayPublish();
    if (mayPublish) {
        buttonOrder.push_back(kSend);
        buttonOrder.push_back(kSearch);
    }
    if (!CMultiViewScene::init())
        return false;
    pageAppId = kAppId;
    SetTitle(GetRscString("@labeltxt_research_title", ""));
    // The documents are filled before the first onEnter, where CreatePages leads to lists that
    // read them.
    NewResearchFiles::Load(NewResearchFiles::PathOf(kInboxCache), inboxCache.get());
    AddPage("@labeltxt_notice_view_inbox", kInboxPage, nullptr);
    NewResearchFiles::Load(NewResearchFiles::PathOf(kDetailCache), detailCache.get());
    if (!mayPublish)
        return true;
    NewResearchFiles::Load(NewResearchFiles::PathOf(kOutboxCache), outboxCache.get());
    NewResearchFiles::Load(NewResearchFiles::PathOf(kAreaCache), areaCache.get());
    AddPage("@labeltxt_research_view_outbox", kOutboxPage, nullptr);
    const int national = NationalPowerZone();
    if (CAreaInfo* area = national >= 0 ? GetSessionDataServices().GetArea(national) : nullptr)
        AddPage(area->m_strName.c_str(), kAreaPage, nullptr);
    return true;
}

void CResearchListScene::onEnter() {
    // Set on each entry: screens opened from here can write 1 through this pointer, as
    // CResearchFill does after a submit.
    SetGlobalParam("ForceUpdate", &forceUpdate);
    // Marked before the lists enter, so that each reloads from the top in its own entry.
    if (pagesBuilt && forceUpdate != 0) {
        for (CResearchListView* list : lists) {
            if (list)
                list->MarkForReload();
        }
        forceUpdate = 0;
    }
    CMultiViewScene::onEnter();
    // On the first entry there was nothing to mark. The pages are made after the base entry, and
    // their lists load by themselves the first time they enter.
    if (!pagesBuilt) {
        pagesBuilt = true;
        forceUpdate = 0;
        CreatePages(-1);
    }
}

CCNode* CResearchListScene::CreatePage(int, int type, vqJson*) {
    const int slot = ListSlot(type);
    if (slot < 0)
        return nullptr;
    vqJson* caches[] = {inboxCache.get(), outboxCache.get(), areaCache.get()};
    const char* files[] = {kInboxCache, kOutboxCache, kAreaCache};
    CResearchListView* list = CResearchListView::create();
    if (!list)
        return nullptr;
    // The area tab is a list of the outbox kind narrowed by area; the filter goes in before the
    // list enters and builds its first request.
    if (type == kAreaPage) {
        const int national = NationalPowerZone();
        list->SetAreaFilter(national >= 0 ? GetSessionDataServices().GetArea(national) : nullptr);
    }
    if (!list->Init(mainSize, type == kInboxPage, caches[slot], detailCache.get(),
                    NewResearchFiles::PathOf(files[slot])))
        return nullptr;
    list->setPosition(mainPosition);
    lists[slot] = list;
    return list;
}

CResearchListView* CResearchListScene::GetList(int type) const {
    const int slot = ListSlot(type);
    return slot < 0 ? nullptr : lists[slot];
}

void CResearchListScene::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CResearchScreens::Factory& editor = CResearchScreens::Editor();
    vqAppEntryFactories::PushOrTell(editor ? editor() : nullptr,
                                    GetRscString("@labeltxt_research_title", ""));
    // Starts the editor's visit with a clear flag, so only a 1 written from now on reloads the
    // lists.
    forceUpdate = 0;
}

void CResearchListScene::OnSearchButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    int rscType = kTemplateRscType;
    // The param holds the address of a local, so it has to be gone before this method returns.
    SetGlobalParam("RscType", &rscType);
    CCScene* templates = GetOlderResourceServices().CreateResourceList(rscType);
    RemoveGlobalParam("RscType");
    vqAppEntryFactories::PushOrTell(templates, GetRscString("@labeltxt_research_title", ""));
}
