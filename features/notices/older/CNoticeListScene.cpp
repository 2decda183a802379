/*
 * Chooses the tabs a user gets, makes a list view for each and owns the JSON caches those views
 * mirror. init declares the tabs, and the first onEnter has them built, with CreatePage handing
 * each view its cache and its filter. Two more caches are published as global parameters while the
 * scene lives. Change events only collect marks in updateFlag; a later onEnter passes them on to
 * the inbox and outbox views, so the event itself starts no request.
 */
#include "features/notices/older/CNoticeListScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/notices/current/CMyEasyScene.h"
#include "features/notices/older/CNoticeEdit.h"
#include "features/notices/older/CNoticeListView.h"
#include "features/notices/NoticeListMarks.h"
#include "features/notices/NoticeUser.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

// Pupils and parents only receive.
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kSchoolManager = 3;
constexpr int kBureauForm = 103;
// Members of such a zone write notices whatever their role.
constexpr int kForm320 = 320;

}  // namespace

CCScene* CNoticeListScene::scene() {
    return CMyEasyScene::WrapInScene(create());
}

CNoticeListScene::CNoticeListScene()
    : inboxCache(std::make_unique<vqJson>()),
      outboxCache(std::make_unique<vqJson>()),
      schoolCache(std::make_unique<vqJson>()),
      areaCache(std::make_unique<vqJson>()),
      bureauCache(std::make_unique<vqJson>()),
      statCache(std::make_unique<vqJson>()),
      replyCache(std::make_unique<vqJson>()) {}

CNoticeListScene::~CNoticeListScene() {
    // Each parameter is removed only while it still points at this scene's cache, because another
    // scene may have published its own under the same name. Left in place, it would point at freed
    // memory once the members are destroyed.
    if (GetGlobalParam("NoticeStatJson") == statCache.get())
        RemoveGlobalParam("NoticeStatJson");
    if (GetGlobalParam("NoticeReplyJson") == replyCache.get())
        RemoveGlobalParam("NoticeReplyJson");
}

bool CNoticeListScene::MaySend() const {
    const int role = NoticeUserRole();
    // The role is tested first and the zone only matters for pupils and parents. Role 1 without a
    // zone of form 320 gives false, role 1 with one gives true, and role 3 gives true at once.
    return (role != kPupilRole && role != kParentRole) ||
           GetSessionDataServices().FindZoneOfForm(kForm320) > 0;
}

bool CNoticeListScene::init() {
    tabKey = "notice_default_view";
    // The tab key and the button order are filled in ahead of the base init, so that both are in
    // place when it runs.
    if (MaySend())
        buttonOrder.push_back(kSend);
    if (!CMultiViewScene::init())
        return false;
    pageAppId = kAppId;
    SetTitle(GetRscString("@labeltxt_notice_title", ""));
    CGlobalEvent::AddListener(vqEvents::kNoticesChanged, 0, this,
                              globalevent_selector(CNoticeListScene::OnNoticesChanged), nullptr);
    SetGlobalParam("NoticeStatJson", statCache.get());
    SetGlobalParam("NoticeReplyJson", replyCache.get());
    // The global parameters hold pointers to int. The values are copied here, and a missing
    // parameter becomes 0, which DeclarePages reads as "no special school" or "no special area".
    auto* special = static_cast<int*>(GetGlobalParam("special_school_id"));
    schoolId = special ? *special : 0;
    special = static_cast<int*>(GetGlobalParam("special_area_id"));
    areaId = special ? *special : 0;
    DeclarePages();
    return true;
}

// A special school wins over a special area, and either one gives a single tab and skips the inbox
// with its cache file. Otherwise the inbox comes first and the rest depends on MaySend. On that
// path schoolId and areaId are set anew for the managers' tabs, because CreatePage later takes the
// filters from them.
void CNoticeListScene::DeclarePages() {
    vqSessionDataServices& session = GetSessionDataServices();
    if (schoolId > 0) {
        AddPage("@labeltxt_notice_view_school", kSchoolPage, nullptr);
        return;
    }
    if (areaId > 0) {
        CAreaInfo* area = session.GetArea(areaId);
        AddPage(area ? area->m_strName.c_str() : "", kAreaPage, nullptr);
        return;
    }
    // The cache has to be filled before CreatePage passes it to InitList, which turns its content
    // into rows. A failed load is no error: the inbox then starts empty and waits for the server.
    LoadCache(InboxCachePath(), inboxCache.get());
    AddPage("@labeltxt_notice_view_inbox", kInboxPage, nullptr);
    if (!MaySend())
        return;
    AddPage("@labeltxt_notice_view_outbox", kOutboxPage, nullptr);
    const int school = session.GetSchoolZoneId();
    if (session.GetPermissionValue("notice_mgr", "send_notice") == kSchoolManager && school > 0) {
        schoolId = school;
        AddPage("@labeltxt_notice_view_school", kSchoolPage, nullptr);
    }
    // -1 stands for a user without power over this app, so no area is looked up. The bureau tab is
    // added only together with an area tab.
    const int firstPowerZone = session.HoldsAppPower(kAppId) ? session.GetFirstPowerZone(kAppId, false) : -1;
    CAreaInfo* area = firstPowerZone >= 0 ? session.GetArea(firstPowerZone) : nullptr;
    if (area) {
        areaId = firstPowerZone;
        AddPage(area->m_strName.c_str(), kAreaPage, nullptr);
        if (session.FindZoneOfForm(kBureauForm) > 0)
            AddPage("@labeltxt_notice_view_bureau", kBureauPage, nullptr);
    }
}

void CNoticeListScene::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    if (CCScene* composer = CNoticeEdit::scene())
        CCDirector::sharedDirector()->pushScene(composer);
}

void CNoticeListScene::onEnter() {
    CMultiViewScene::onEnter();
    if (!pagesBuilt) {
        pagesBuilt = true;
        // This branch returns without clearing updateFlag, so marks collected before the first
        // entry are handled at the next one.
        CreatePages(-1);
        return;
    }
    if (updateFlag == 0)
        return;
    // Either page may be null: a user who only receives has no outbox, and a special school or
    // area has neither. The marks are not told apart, so one bit marks both pages.
    for (CNoticeListView* page : {inboxPage, outboxPage}) {
        if (page)
            page->MarkForReload();
    }
    updateFlag = 0;
}

CCNode* CNoticeListScene::CreatePage(int, int type, vqJson*) {
    vqJson* cache = nullptr;
    switch (type) {
        case kInboxPage:
            cache = inboxCache.get();
            break;
        case kOutboxPage:
            cache = outboxCache.get();
            break;
        case kSchoolPage:
            cache = schoolCache.get();
            break;
        case kAreaPage:
            cache = areaCache.get();
            break;
        case kBureauPage:
            cache = bureauCache.get();
            break;
        default:
            return nullptr;
    }
    CNoticeListView* page = CNoticeListView::create();
    const bool inbox = type == kInboxPage;
    // Only the inbox gets a file path. The other pages get an empty one, and their SaveCache
    // updates just the object in memory.
    if (!page || !page->InitList(mainSize, inbox, cache, inbox ? InboxCachePath() : std::string()))
        return nullptr;
    // The filters below must be set before the page is first entered, since that entry sends the
    // request whose URL contains them.
    page->setPosition(mainPosition);
    if (type == kSchoolPage)
        page->SetSchoolFilter(schoolId);
    else if (type == kAreaPage)
        page->SetAreaFilter(GetSessionDataServices().GetArea(areaId));
    else if (type == kBureauPage)
        page->SetBureauFilter(GetSessionDataServices().FindZoneOfForm(kBureauForm));
    if (inbox)
        inboxPage = page;
    else if (type == kOutboxPage)
        outboxPage = page;
    return page;
}

// An empty result means that there is no user folder: LoadCache then reads nothing and the list
// view writes no file.
std::string CNoticeListScene::InboxCachePath() {
    std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return folder;
    if (folder.back() != '/')
        folder += '/';
    return folder + kInboxCacheFile;
}

bool CNoticeListScene::LoadCache(const std::string& path, vqJson* cache) {
    if (path.empty() || !vq_file_exists(path.c_str()))
        return false;
    // The size is tested before parsing, so an oversized file is never loaded into memory. Exactly
    // 8388608 bytes still pass, one more does not, and a negative size counts as a failure.
    const int64_t size = vq_file_size(path.c_str());
    if (size >= 0 && size <= kMaxCacheBytes && cache->loadFromFile(path.c_str()))
        return true;
    // A parse that fails midway may have left some content behind, so the cache is emptied before
    // the caller uses it.
    cache->clear(true);
    const std::string aside = path + ".bad";
    // Moving the file away frees its name for the next SaveCache and keeps the same broken file
    // from being tried again at the next start.
    const bool kept = vq_rename(path.c_str(), aside.c_str());
    CCLog("The notice inbox cache is broken or too large; the inbox is loaded from the server%s",
          kept ? ", the old file kept as noticeinboxlist.json.bad" : "");
    return false;
}

void CNoticeListScene::OnNoticesChanged(int, void* marks, void*, void*) {
    // Marks are combined by OR, so several events before the next entry add up and none replaces
    // an earlier one.
    updateFlag |= NoticeListMarks::MarksOf(marks);
}
