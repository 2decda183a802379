/*
 * Looks up a person by mobile number and decides which page follows. A click checks the number and
 * posts a first request; depending on the role in the reply, the outcome is settled at once or a
 * second request asks for the person's organisation. Results are written into the shared record,
 * whose searchState then picks the page to open. Each search has a number that goes along with its
 * requests, so replies to an older search are dropped. Waiting indicators are counted so that
 * every one shown is also hidden.
 */
#include "features/schoolmgr/adding/vqOnlineAddTeacherScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherResultScene.h"
#include "features/schoolmgr/adding/vqOnlineTeacherRegScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kUnknownUserResult = 11001;
constexpr int kBureauKind = 1;
constexpr int kSchoolKind = 2;
constexpr int kEndingRole = 1;
constexpr int kAddableRole = 2;
constexpr int kBureauRole = 4;

void ShowOk(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

// The zone an organisation reply names, or 0 when it names none.
int ZoneOf(vqJson* org) {
    // Missing, zero and negative zones all come out as 0, so callers need a single test: 57 stays
    // 57, while -3 becomes 0.
    const int zone = org ? org->getInt("zone_id", 0) : 0;
    return zone > 0 ? zone : 0;
}

}  // namespace

vqOnlineAddTeacherScene::vqOnlineAddTeacherScene(vqSchoolMngData* record) : mngData(record) {
    CC_SAFE_RETAIN(mngData);
}

vqOnlineAddTeacherScene::~vqOnlineAddTeacherScene() {
    StopWaiting();
    CC_SAFE_RELEASE(mngData);
}

vqOnlineAddTeacherScene* vqOnlineAddTeacherScene::create(vqSchoolMngData* record) {
    // The reply handlers parse straight into record->user, so a record without one is refused
    // before a page exists.
    if (!record || !record->user)
        return nullptr;
    auto* page = new vqOnlineAddTeacherScene(record);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqOnlineAddTeacherScene::scene(vqSchoolMngData* record) {
    vqOnlineAddTeacherScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

bool vqOnlineAddTeacherScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    numberField = FindChildAs<CLCEdit>(root, "TextField_14");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* find = FindChildAs<CLCButton>(root, "Button_17");
    if (!numberField || !back || !find)
        return false;
    BindPopSceneOnClick(back);
    find->event.SetHandler(this, event_selector(vqOnlineAddTeacherScene::search), nullptr);
    return true;
}

void vqOnlineAddTeacherScene::onExit() {
    // A reply after the page was covered or went decides nothing.
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    // Makes the token of any request already sent out of date, so IsLatest would reject its reply
    // even if one still arrived.
    ++m_nSearch;
    CEasyScene::onExit();
}

// Drops all the indicators this page still counts, for leaving the page. ReplyCame drops one, for
// a single answered request.
void vqOnlineAddTeacherScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

void vqOnlineAddTeacherScene::ReplyCame() {
    // The count may already be zero after StopWaiting; the test keeps it from going negative and
    // from hiding an indicator that is not this page's.
    if (m_nWaiting > 0) {
        --m_nWaiting;
        vqClassMgrWaiting::Hide();
    }
}

// Carries the search number itself in the pointer, not an address. If search 1 is still waiting
// when a second click makes m_nSearch 2, the reply with token 1 fails IsLatest and the one with
// token 2 passes.
void* vqOnlineAddTeacherScene::SearchToken() const {
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_nSearch));
}

bool vqOnlineAddTeacherScene::IsLatest(void* userData) const {
    return reinterpret_cast<intptr_t>(userData) == m_nSearch;
}

bool vqOnlineAddTeacherScene::search(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* text = numberField->GetText();
    const std::string typed = text ? text : "";
    // Tested apart from the format check so that an empty field gets its own message.
    if (typed.empty()) {
        ShowOk(GetMsgString("@msg_mysetup_input_num", ""));
        return true;
    }
    if (!IsMobilePhoneNumber(typed.c_str())) {
        ShowOk(GetRscString("@school_mgr_error_phoneno", ""));
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    // Has to come before SearchToken() is called below, so that the request carries the new
    // number. A click during a running search is allowed and simply replaces it.
    ++m_nSearch;
    // Kept because the field can be edited before the reply comes; the registration page must get
    // the number that was looked up.
    m_typed = typed;
    vqHttpParams params;
    params.add("loginname", typed.c_str());
    if (!client->PostForm("/platform/userinfo/getuserinfo", this,
                          httpresponse_selector(vqOnlineAddTeacherScene::onUserInfoReply), SearchToken(), true,
                          &params))
        return true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqOnlineAddTeacherScene::onUserInfoReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the IsLatest test because an outdated reply still has its own indicator to take
    // down.
    ReplyCame();
    if (!IsLatest(userData))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    const int result = NormalizeReplyResult(reply);
    // An unknown number is a normal outcome here, not an error: it leads to the registration page
    // with the typed number in the record.
    if (result == kUnknownUserResult) {
        mngData->searchState = kUnknownNumber;
        mngData->text = m_typed;
        showOutcome();
        return;
    }
    // Overwrites the outcome of an earlier search first. Without this, a failed look-up after a
    // successful one would leave the old kAddable in the record.
    mngData->searchState = kNoAnswer;
    vqJson* info = result == 0 ? reply->getObjectPath("data", "user_info", false) : nullptr;
    // Parsing fills the shared user directly. A person without a positive id counts as a failed
    // search, since the id is needed for the organisation request and for adding.
    if (!info || !mngData->user->parse(info) || mngData->user->userId <= 0) {
        const char* msg = reply->getString("msg", "");
        ShowOk(msg && *msg ? msg : GetRscString("@choolMgr_search_fail", ""));
        return;
    }
    // The user object is reused between searches, so the organisation name of the previous person
    // must go before this one is shown.
    mngData->user->orgName.clear();
    const int role = mngData->user->userRole;
    if (role == kEndingRole) {
        mngData->searchState = kEndsSearch;
    } else if (role == kAddableRole) {
        mngData->searchState = kAddable;
        showOutcome();
    } else if (role == kBureauRole) {
        // Set before the request because onOrganisationReply reads it to tell a bureau answer from
        // a school one. In the school branch the state stays kNoAnswer, which selects
        // "school_info".
        mngData->searchState = kBureauPending;
        requestOrganisation(mngData->user->userId, kBureauKind);
    } else {
        requestOrganisation(mngData->user->userId, kSchoolKind);
    }
}

// Second step of the same search: m_nSearch is not raised, so this request shares the token of the
// first, and a new click makes both out of date.
void vqOnlineAddTeacherScene::requestOrganisation(int userId, int kind) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(userId));
    const char* path = kind == kBureauKind ? "/platform/bureau/getmembereduinfo" : "/platform/school/getteacherschoolinfo";
    if (!client->PostForm(path, this, httpresponse_selector(vqOnlineAddTeacherScene::onOrganisationReply),
                          SearchToken(), true, &params))
        return;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
}

// A bureau member with a bureau, or a teacher with a school, cannot simply be added; anyone else can.
void vqOnlineAddTeacherScene::onOrganisationReply(int status, vqHttpResponse* response, void* userData) {
    ReplyCame();
    if (!IsLatest(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // An accepted look-up without "data" found no organisation (an empty object may not be sent).
    vqJson* data = reply->getObject("data", false);
    const bool bureau = mngData->searchState == kBureauPending;
    vqJson* org = data ? data->getObject(bureau ? "edu_info" : "school_info", false) : nullptr;
    const int zone = ZoneOf(org);
    if (org)
        mngData->user->orgName = org->getString("name", "");
    // With a session zone of 12, a school in zone 12 gives kOfThisSchool and one in zone 15 gives
    // kOfAnotherSchool. A bureau in any positive zone gives kOfBureau, without comparing zones.
    // Zone 0 gives kAddable for either kind.
    if (zone == 0)
        mngData->searchState = kAddable;
    else if (bureau)
        mngData->searchState = kOfBureau;
    else
        mngData->searchState =
            zone == GetSessionDataServices().GetSchoolZoneId() ? kOfThisSchool : kOfAnotherSchool;
    showOutcome();
}

// Opens the registration page for an unknown number and the result page for the four states that
// describe a found person. States such as kNoAnswer, kEndsSearch and kBureauPending fall to the
// default and leave the user on this page.
void vqOnlineAddTeacherScene::showOutcome() {
    CCScene* next = nullptr;
    switch (mngData->searchState) {
    case kUnknownNumber:
        next = vqOnlineTeacherRegScene::scene(mngData);
        break;
    case kOfThisSchool:
    case kOfAnotherSchool:
    case kAddable:
    case kOfBureau:
        next = vqOnlineAddTeacherResultScene::scene(mngData);
        break;
    default:
        return;
    }
    // Both scene() functions can return null, for instance when a layout fails to load, and then
    // the search page stays on top.
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
}
