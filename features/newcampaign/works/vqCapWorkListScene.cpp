/*
 * Shows one works list under a title bar and answers its page requests. The ids, filters and
 * campaign are set between scene() and the first onEnter, which creates the list; loadPage then
 * picks one of three requests from them. Each request carries the list's load ticket, and a reply
 * is used only while that ticket is still the current one. A tap on a school, class or author
 * swaps the scene for a new one with that single filter.
 */
#include "features/newcampaign/works/vqCapWorkListScene.h"

#include "app/public/AreaName.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/records/vqCampaignApiPath.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqCampaignWorksPage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Works beyond this many in one reply are not read: twenty are asked for.
constexpr size_t kMaxReplyWorks = 200;

// Null when the layout has no such control or it is of another type, so each caller checks before
// using it.
CLCText* TitleOf(CEasyScene* screen) {
    return dynamic_cast<CLCText*>(screen->FindControl("Label_5"));
}

}  // namespace

vqCapWorkListScene* vqCapWorkListScene::create() {
    auto* screen = new vqCapWorkListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The ids are stored before the screen is entered because onEnter copies them into the list it
// creates.
CCScene* vqCapWorkListScene::scene(int appId, int campaignId) {
    vqCapWorkListScene* screen = create();
    if (!screen)
        return nullptr;
    screen->m_nAppId = appId;
    screen->m_nCampaignId = campaignId;
    return SceneHolding(screen);
}

vqCapWorkListScene* vqCapWorkListScene::screenOf(CCScene* scene) {
    // User data is an untyped pointer, so it is first taken as a CCObject and only then checked by
    // dynamic_cast. This relies on a scene's user data being null or a CCObject; a different kind
    // of object gives null.
    return scene ? dynamic_cast<vqCapWorkListScene*>(static_cast<CCObject*>(scene->getUserData())) : nullptr;
}

bool vqCapWorkListScene::init() {
    // Comes before the first return that can fail: create() deletes a screen whose init fails, and
    // the destructor releases the templates in that case too. Moving it below the check would
    // leave a release without its retain.
    vqCampWorksMgr::getInstance()->retainTemplates();
    if (!CEasyScene::init() || !buildLayout())
        return false;
    BindPopSceneOnClick(dynamic_cast<CLCBase*>(FindControl("Button_return")));
    for (const char* unused : {"Panel_35", "ListView_7"}) {
        if (CCNode* part = FindControl(unused))
            part->removeFromParent();
    }
    // A small number kept as the value itself.
    m_nParentSchool = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kParentSchoolParam)));
    return true;
}

vqCapWorkListScene::~vqCapWorkListScene() {
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

bool vqCapWorkListScene::buildLayout() {
    // The name row template is checked first, and without it the layout is not loaded at all.
    // Either failure makes init fail, so create() returns null.
    return vqCampWorksMgr::getInstance()->prototype(vqCampWorksMgr::kNameRow) &&
           LoadLayoutAsControls(kLayout);
}

void vqCapWorkListScene::onEnter() {
    // Read ahead of the base onEnter, so the answer describes the state before that call. Coming
    // back to this screen from one pushed above it keeps the existing list and its works.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first || m_pList)
        return;
    const CCNode* bar = FindControl("Panel_2");
    const CCSize size = rootControl->getContentSize();
    m_pList = vqCLCWorkList::create();
    if (!m_pList)
        return;
    // The host and both ids are set before addChild, so the list has them by the time it enters
    // the running scene.
    m_pList->setHost(this);
    m_pList->setAppId(m_nAppId);
    m_pList->setCampaignId(m_nCampaignId);
    // The list gets what the bar leaves: a root 1136 high with a bar of 88 gives a list of 1048.
    // Without a bar it takes the full height.
    m_pList->setContentSize(CCSize(size.width, size.height - (bar ? bar->getContentSize().height : 0)));
    m_pList->setPosition(CCPointZero);
    addChild(m_pList);
}

void vqCapWorkListScene::setTitle(const std::string& text) {
    if (CLCText* label = TitleOf(this))
        label->SetText(text.c_str());
}

std::string vqCapWorkListScene::title() const {
    CLCText* label = TitleOf(const_cast<vqCapWorkListScene*>(this));
    return label ? label->text : "";
}

// Switches the screen to own-works mode, which nothing here switches off again. In this mode
// loadPage ignores the campaign and the other filters, and onUserAction ignores taps.
void vqCapWorkListScene::setUserFilter(int userId) {
    m_bOwnWorks = true;
    m_nUserFilter = userId;
    if (CLCText* label = TitleOf(this))
        label->SetNickName(userId, false, "%s");
}

// The filter is kept even when the area is not known; only the title then stays as it was.
void vqCapWorkListScene::setAreaFilter(int areaId) {
    m_nAreaFilter = areaId;
    if (GetSessionDataServices().GetArea(areaId))
        setTitle(GetAreaName(areaId));
}

// Replaces all three filters at once, 0 meaning no limit; the work and area filters are left
// alone. The title names the narrowest one: (5, 31, 0) shows class 31, and a user id wins over
// both. With three zeros the title does not change.
void vqCapWorkListScene::setWorksFilter(int schoolId, int classId, int userId) {
    m_nSchoolFilter = schoolId;
    m_nClassFilter = classId;
    m_nUserFilter = userId;
    CLCText* label = TitleOf(this);
    if (!label)
        return;
    if (userId != 0)
        label->SetNickName(userId, false, "%s");
    else if (classId != 0)
        label->SetNickName(classId, true, "%s");
    else if (schoolId != 0)
        label->SetNickName(schoolId, true, "%s");
}

void vqCapWorkListScene::loadPage(vqCLCWorkList* list, int page) {
    list->setState(vqCLCWorkList::kLoading);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // Travels with the request as its user data and comes back in the reply, where isCurrentLoad
    // tells an answer to this load from a late one.
    void* ticket = list->loadTicket();
    vqHttpParams params;
    // Must be tested first: setUserFilter also sets m_nUserFilter, so the filter branch below
    // would otherwise take these requests.
    if (m_bOwnWorks) {
        params.addInt("user_id", m_nUserFilter);
        params.addInt("page", page);
        params.addInt("page_size", vqCLCWorkList::kPageSize);
        params.addInt("client_version", vqApp::GetClientVersion());
        client->PostForm("/rest/activity/getmyworks.ashx", this,
                         httpresponse_selector(vqCapWorkListScene::onMyWorksReply), ticket, true, &params);
        return;
    }
    if (m_nClassFilter || m_nSchoolFilter || m_nUserFilter || m_nWorkFilter || m_nAreaFilter) {
        params.addInt("p", page);
        params.addInt("size", vqCLCWorkList::kPageSize);
        params.addInt("active", m_nCampaignId);
        params.addInt("award_type", 0);
        params.addInt("work_type", 63);
        params.addInt("client_version", vqApp::GetClientVersion());
        const std::pair<const char*, int> filters[] = {{"class_id", m_nClassFilter},
                                                       {"school_id", m_nSchoolFilter},
                                                       {"user_id", m_nUserFilter},
                                                       {"ua_id", m_nWorkFilter}};
        // Filters that are 0 are left out of the form, so a class filter of 31 alone sends
        // class_id=31 and no school_id, user_id or ua_id. Several set filters are sent together.
        for (const auto& [name, value] : filters) {
            if (value != 0)
                params.addInt(name, value);
        }
        // An area goes out as its province, city and county ids, not as the area id itself. An
        // area that cannot be found adds no fields.
        if (CAreaInfo* area = m_nAreaFilter ? GetSessionDataServices().GetArea(m_nAreaFilter) : nullptr) {
            params.addInt("pro", area->GetProvinceId());
            params.addInt("city", area->GetCityId());
            params.addInt("county", area->GetCountyId());
        }
        client->PostForm("/rest/activity/wklist.ashx", this,
                         httpresponse_selector(vqCapWorkListScene::onWorksReply), ticket, true, &params);
        return;
    }
    // No filter is set: the campaign's works are asked for by a plain URL, with the parent school
    // read in init. That value is sent even when it is 0.
    const std::string url = CampaignApiPath("work/other?active=") + std::to_string(m_nCampaignId) +
                            "&p=" + std::to_string(page) +
                            "&size=" + std::to_string(vqCLCWorkList::kPageSize) +
                            "&sch=" + std::to_string(m_nParentSchool);
    client->Request(url.c_str(), this, httpresponse_selector(vqCapWorkListScene::onWorksReply), ticket);
}

// Own works arrive grouped by campaign, so the works of all groups are flattened into the one
// list.
void vqCapWorkListScene::onMyWorksReply(int status, vqHttpResponse* response, void* userData) {
    if (!m_pList || !m_pList->isCurrentLoad(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // Counts the work objects of all groups together, since the page size applies to the whole
    // reply: groups of 12 and 8 make a full page. Works dropped later as invalid or already listed
    // still count, otherwise a few duplicates would end the list early.
    size_t counted = 0;
    std::vector<vqJsonNode*>* groups = reply->getArray("data");
    for (size_t g = 0; groups && g < groups->size() && counted < kMaxReplyWorks; ++g) {
        vqJsonNode* group = (*groups)[g];
        vqJson* object = group && group->kind == vqJsonNode::kObject ? group->getObject() : nullptr;
        std::vector<vqJsonNode*>* works = object ? object->getArray("works") : nullptr;
        vqJson* info = object ? object->getObject("info", false) : nullptr;
        // The campaign id of the works is found only in the group's info, so a group without it is
        // skipped whole.
        if (!works || works->empty() || !info)
            continue;
        const int campaignId = info->getInt("active_id", 0);
        for (size_t i = 0; i < works->size() && counted < kMaxReplyWorks; ++i) {
            vqJsonNode* element = (*works)[i];
            if (!element || element->kind != vqJsonNode::kObject)
                continue;
            ++counted;
            vqWorkData* work = vqWorkData::create(*element->getObject(), nullptr);
            if (!work || work->worksId <= 0 || m_pList->containsWork(work->worksId))
                continue;
            work->campaignId = campaignId;
            m_pList->appendWork(work);
        }
    }
    if (counted < static_cast<size_t>(vqCLCWorkList::kPageSize))
        m_pList->setState(vqCLCWorkList::kEnded);
    m_pList->DoReloadEnd();
}

void vqCapWorkListScene::onWorksReply(int status, vqHttpResponse* response, void* userData) {
    if (!m_pList || !m_pList->isCurrentLoad(userData))
        return;
    // A failed check hands on a null reply, which FeedCampaignWorksPage accepts. With no campaign
    // set, the records are made on their own and marked with m_nCampaignId.
    FeedCampaignWorksPage(CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0), m_pCampaign,
                          m_nCampaignId, m_pList);
}

void vqCapWorkListScene::onUserAction(vqCLCWorkList*, int action, int id) {
    if (m_bOwnWorks)
        return;
    // The screen already shows this school or class, so opening it again would only repeat it.
    if ((action == vqWorkDelegate::kActionSchool && id == m_nSchoolFilter) ||
        (action == vqWorkDelegate::kActionClass && id == m_nClassFilter))
        return;
    // A tap on the author whose works are already shown opens that person's page instead of the
    // same list.
    if (action == vqWorkDelegate::kActionAuthor && id == m_nUserFilter) {
        GetPersonInfoServices().OpenPersonInfo(id);
        return;
    }
    if (action != vqWorkDelegate::kActionSchool && action != vqWorkDelegate::kActionClass &&
        action != vqWorkDelegate::kActionAuthor)
        return;
    CCScene* next = scene(m_nAppId, m_nCampaignId);
    vqCapWorkListScene* screen = screenOf(next);
    if (!screen)
        return;
    // The new screen starts with all filters at 0 and gets just the tapped one, so filters do not
    // add up from tap to tap.
    screen->setWorksFilter(action == vqWorkDelegate::kActionSchool ? id : 0,
                           action == vqWorkDelegate::kActionClass ? id : 0,
                           action == vqWorkDelegate::kActionAuthor ? id : 0);
    screen->setCampaign(m_pCampaign);
    // Replaces rather than pushes: however many filters are followed, the back button returns to
    // the screen from which the first list was opened.
    CCDirector::sharedDirector()->replaceScene(next);
}
