/*
 * Holds the data of one resource and opens it, either in the viewer for its type or by handing it
 * back to the screen that asked for a choice. A tap sets select_requested and calls LoadAndOpen,
 * which fetches the content if it is not there yet; OnProblemReply stores it, reads the questions
 * and goes on to OpenDetail. The flag is a member because the decision may fall only when the
 * reply arrives. Objects pass between screens through global parameters.
 */
#include "features/teaching_resources/older/CRscInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "engine/core/CCDirector.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kSchoolReviseMode = 2;
constexpr int kSelectEvent = vqEvents::kClicked;

// Null means the type has no viewer at all. A type that is known still gives a pointer to its
// factory slot, which may not lead to a screen; OpenDetail treats the two cases differently.
const vqOlderRscScreens::Factory* ViewerOf(int type) {
    vqOlderRscScreens& screens = vqOlderRscScreens::Get();
    switch (type) {
        case 3:
            return &screens.testShow;
        case 4:
            return &screens.weikeShow;
        case 5:
            return &screens.surveyTemplateShow;
        case 6:
            return &screens.campaignShow;
        default:
            return nullptr;
    }
}

// A missing array counts as empty, and entries that are not objects or cannot be read are left out
// without stopping the rest.
void ReadItemArray(std::vector<vqJsonNode*>* entries, CCArray* items) {
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{}) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CNewTestItemInfo* item = entry ? CNewTestItemInfo::create() : nullptr;
        if (item && item->ReadJson(*entry))
            items->addObject(item);
    }
}

}  // namespace

CRscInfo* CRscInfo::create() {
    auto* info = new CRscInfo();
    info->autorelease();
    return info;
}

CRscInfo::CRscInfo() : items(CCArray::create()) {
    items->retain();
}

CRscInfo::~CRscInfo() {
    // A content request has this object as its target and must not outlive it.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(items);
}

// Takes over the whole description, content included, so a copy with content opens without asking
// the server. The items array is not copied. The result is 1 in every case.
int CRscInfo::CopyFrom(const CRscInfo* other) {
    template_id = other->template_id;
    node_id = other->node_id;
    good_id = other->good_id;
    in_time = other->in_time;
    course = other->course;
    book_version = other->book_version;
    node_vol = other->node_vol;
    node_unit = other->node_unit;
    node_section = other->node_section;
    template_type = other->template_type;
    template_sub_type = other->template_sub_type;
    grade_code = other->grade_code;
    title = other->title;
    key_word = other->key_word;
    summary = other->summary;
    video_id = other->video_id;
    qn_url = other->qn_url;
    res_state = other->res_state;
    problem_cnt = other->problem_cnt;
    content = other->content;
    school_id = other->school_id;
    tag_open = other->tag_open;
    template_state = other->template_state;
    audit_user_id = other->audit_user_id;
    reject = other->reject;
    price_type = other->price_type;
    price = other->price;
    author = other->author;
    revise_mode = other->revise_mode;
    revise_user_id = other->revise_user_id;
    revise_time = other->revise_time;
    cnt_revise = other->cnt_revise;
    revise_note = other->revise_note;
    note = other->note;
    show_auditor = other->show_auditor;
    is_top = other->is_top;
    tiku_tu_i = other->tiku_tu_i;
    tiku_tu_w = other->tiku_tu_w;
    tiku_tu_h = other->tiku_tu_h;
    RefreshFrom(*other);
    // Must follow RefreshFrom, which brings over the other's flags: a copy starts with nothing
    // reported as changed or removed.
    removed = false;
    changed = false;
    return 1;
}

// Takes what may have changed while another copy of the resource was in use: texts, state, price,
// counters and flags. Identity, content and the course path stay as they are. Unlike CopyFrom it
// keeps the changed and removed marks, so the caller can see them.
void CRscInfo::RefreshFrom(const CRscInfo& other) {
    key_word = other.key_word;
    title = other.title;
    summary = other.summary;
    video_id = other.video_id;
    qn_url = other.qn_url;
    problem_cnt = other.problem_cnt;
    tag_open = other.tag_open;
    template_state = other.template_state;
    res_state = other.res_state;
    audit_user_id = other.audit_user_id;
    reject = other.reject;
    price_type = other.price_type;
    price = other.price;
    cnt_collect = other.cnt_collect;
    cnt_view = other.cnt_view;
    cnt_buy = other.cnt_buy;
    sum_score = other.sum_score;
    cnt_score = other.cnt_score;
    is_collect = other.is_collect;
    is_buy = other.is_buy;
    changed = other.changed;
    removed = other.removed;
    node_id = other.node_id;
    is_top = other.is_top;
}

// The order decides: roles 1 and 2 are refused first, even for their own resources. Then the
// author may always revise, mode 0 lets everyone else in, mode 2 only users of the resource's
// school, and any other mode nobody but the author.
bool CRscInfo::CanRevise() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserRole == 1 || user->m_nUserRole == 2)
        return false;
    if (user->m_nUserID == author)
        return true;
    if (revise_mode == 0)
        return true;
    if (revise_mode != kSchoolReviseMode)
        return false;
    // Without a school record the user's school counts as id 0.
    return GetSessionDataServices().GetSchoolZoneId() == school_id;
}

// Relies on the order of the type values from kSubjective to kFill. With no items read the answer
// is false.
bool CRscInfo::HasAnswerItems() const {
    for (unsigned i = 0; i < items->count(); ++i) {
        const int type = static_cast<CNewTestItemInfo*>(items->objectAtIndex(i))->item_type;
        if (type >= CNewTestItemInfo::kSubjective && type <= CNewTestItemInfo::kFill)
            return true;
    }
    return false;
}

bool CRscInfo::LoadAndOpen() {
    // The second test covers a resource whose content came back empty: it has been loaded, so it
    // is not asked for again.
    if (!content.empty() || content_loaded)
        return OpenDetail();
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    const std::string url = "/rest/hwtemplate/problem.ashx?template_id=" + std::to_string(template_id);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CRscInfo::OnProblemReply), nullptr))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // True here means that the request is on its way; the resource opens later, from
    // OnProblemReply.
    return true;
}

void CRscInfo::OnProblemReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A failed reply leaves content_loaded unset, so the next tap sends the request again.
    if (!reply)
        return;
    content = reply->getString("msg", "");
    HideTaggedItems();
    content_loaded = true;
    ReadQuestions();
    OpenDetail();
}

void CRscInfo::ReadQuestions() {
    vqJson parsed;
    // Content that does not parse leaves the note, the time limit and the items as they were.
    if (!parsed.parse(content.c_str()))
        return;
    note = parsed.getString("note", "");
    limit_second = parsed.getInt("limit_second", 0);
    items->removeAllObjects();
    ReadItemArray(parsed.getArray("item_array"), items);
}

void CRscInfo::HandBack() {
    // Popping the scene may drop the list that holds this object, so it leaves with one extra
    // reference, which nothing here gives back; whoever takes SelectedRsc has to account for it.
    retain();
    // The cast matters because the parameter is an untyped pointer: with several base classes the
    // address of that base can differ from this, so the reader must cast back to vqSelectedRsc.
    SetGlobalParam("SelectedRsc", static_cast<vqSelectedRsc*>(this));
    CCDirector::sharedDirector()->popScene();
}

bool CRscInfo::OpenDetail() {
    if (select_requested) {
        HandBack();
        return true;
    }
    // Cleared before the viewer opens, so that marks found afterwards come from this visit.
    removed = false;
    changed = false;
    const vqOlderRscScreens::Factory* viewer = ViewerOf(template_type);
    // Has to be set before the push, so the viewer can find the resource while it is being
    // created. If no viewer opens, the name is removed again and does not linger for a later
    // screen.
    SetGlobalParam("RscInfo", this);
    if (!viewer || !PushOlderRscScreen(*viewer)) {
        RemoveGlobalParam("RscInfo");
        // A type with a viewer this client lacks says so; other types have nothing to open.
        if (viewer)
            TellNotReady();
        return false;
    }
    // Remembers the state before the viewer can change it, for comparison afterwards.
    collect_before_show = is_collect;
    return true;
}

bool CRscInfo::OnTitleEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventItemTouch && id != vqEvents::kClicked)
        return false;
    // Reset at each title tap, because an earlier select leaves the flag set and OpenDetail would
    // hand the resource back instead of showing it.
    select_requested = false;
    LoadAndOpen();
    return true;
}

bool CRscInfo::OnSelectEvent(int id, void*, void*, void*) {
    if (id != kSelectEvent)
        return false;
    // If a content request is still under way, the latest tap decides what happens when its reply
    // comes.
    select_requested = true;
    LoadAndOpen();
    return true;
}
