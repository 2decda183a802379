/*
 * Holds one resource record: reads it from the server's JSON, writes it back, words its state and
 * opens it in a viewer, in a preview or as the caller's selection. A click handler stores what is
 * wanted in select_requested and requested_kind, then OpenOrTell runs OpenKind; if the content
 * must first be fetched, OnContentReply goes on with Open from those same fields. The screens it
 * creates get their arguments through named global parameters, set just before the screen is made
 * and removed right after. The record also keeps the list cell built for it and changes that cell
 * in place.
 */
#include "app/public/CNewRscInfo.h"

#include "app/common/vqRscDetailView.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDocInfo.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

// The two video codes are res_state values as the server sends them; ReadSummary turns the failed
// one into the record's own states.
constexpr int kResourceApp = 1062;
constexpr int kVideoFailed = 101;
constexpr int kVideoReady = 200;
constexpr int kSelectAction = 5;
constexpr int kDocumentListType = 51;
constexpr int kSchoolReviseMode = 2;

// Ties a kind's number to the word that forms its label key and names its member in the content. A
// counted kind must be a single bit, since CountRscKinds tests it against a mask: 3 is two bits
// and would match a mask holding only 1 or 2. A word may serve two kinds, as "zuoye" does for 3
// and 256.
struct KindWord {
    int type;
    const char* word;
    bool counted;
};

constexpr KindWord kKindWords[] = {
    {3, "zuoye", false},       {4, "weike", false},     {6, "campaign", false},    {16, "jiaoan", true},
    {32, "kejian", true},      {64, "sucai", true},     {128, "yuxi", true},       {256, "zuoye", true},
    {512, "weike", true},      {1024, "luke", true},    {2048, "shijuan", true},   {4096, "liti", true},
    {0x4000, "suitang", true}, {0x8000, "fansi", true}, {0x20000, "beike", false},
};

const KindWord* FindKind(int type) {
    for (const KindWord& kind : kKindWords) {
        // An exact match, not a bit test: a mix such as 48 (16 and 32) finds nothing.
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// Times travel as 64-bit numbers: a 32-bit field would wrap in 2038.
int64_t ReadTime(vqJson& json, const char* key) {
    const int64_t time = json.getInt64(key, 0);
    // 0 stands for no time and has to stay 0, as shifting it would make it look like a real date.
    // WrittenTime applies the opposite shift on the way out.
    return time == 0 ? 0 : vq_sub_local_offset(time);
}

int64_t WrittenTime(int64_t time) {
    return time == 0 ? 0 : vq_add_local_offset(time);
}

int ReadLevel(vqJson& json, const char* key) {
    // A level that is missing or 0 becomes -1, so there is one value for unset.
    const int level = json.getInt(key, -1);
    return level == 0 ? -1 : level;
}

// Deletes the elements of the array that are objects tagged 1; counts the elements seen.
int DropTaggedItems(vqJson* kind, int* seen) {
    // After a removal the next element slides into place i, so i moves on only past elements that
    // stay. With two tagged items followed by a plain one, i is 0 for all three, *seen grows by 3
    // and the result is 2.
    std::vector<vqJsonNode*>* items = kind->getArray("item_array");
    int dropped = 0;
    for (size_t i = 0; items && i < items->size();) {
        ++*seen;
        vqJsonNode* item = (*items)[i];
        vqJson* object = item && item->kind == vqJsonNode::kObject ? item->getObject() : nullptr;
        if (object && object->getInt("tag", 0) == 1) {
            kind->removeArrayItem("item_array", static_cast<int>(i));
            items = kind->getArray("item_array");
            ++dropped;
            continue;
        }
        ++i;
    }
    return dropped;
}

const char* ContentKindWord(int type) {
    // Only these kinds have their content rearranged by NormalizeContent; null tells it to leave
    // the content's layout alone.
    switch (type) {
        case 3:
        case 256:
            return "zuoye";
        case 4:
        case 512:
            return "weike";
        case 1024:
            return "luke";
        default:
            return nullptr;
    }
}

std::string UrlOf(const char* format, int a, int b = 0) {
    char url[160];
    // With a format that has a single %d, b is simply ignored. A text too long for the buffer is
    // cut, not written past its end.
    std::snprintf(url, sizeof url, format, a, b);
    return url;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

}  // namespace

const char* RscTypeName(int type) {
    const KindWord* kind = FindKind(type);
    return kind ? kind->word : nullptr;
}

std::string RscTypeLabel(int type) {
    const KindWord* kind = FindKind(type);
    // A type outside the table, 0 for instance, gets the label for all kinds.
    const std::string key = kind ? std::string("@rsc_type_") + kind->word : "@labeltxt_common_all";
    return GetRscString(key.c_str(), "");
}

int CountRscKinds(int mask) {
    int count = 0;
    for (const KindWord& kind : kKindWords) {
        // Mask 772 (512 + 256 + 4) gives 2, because 4 is not a counted kind.
        if (kind.counted && (mask & kind.type) != 0)
            ++count;
    }
    return count;
}

CNewRscInfo::~CNewRscInfo() {
    // Pending replies have this record as their target, so they are cancelled before it goes.
    // "RscInfo" is removed only while it names this record, as it may have been set to another one
    // since.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pBuiltCell);
    if (GetGlobalParam("RscInfo") == this)
        RemoveGlobalParam("RscInfo");
}

// Fills the fields first and judges last: without a template_id the result is false although the
// fields have already been overwritten. In that case show_auditor is not set and no tagged items
// are hidden.
bool CNewRscInfo::ReadJson(vqJson& json, bool showAuditor) {
    template_id = json.getInt("template_id", 0);
    node_id = json.getInt("node_id", 0);
    good_id = json.getInt("good_id", 0);
    course = ReadLevel(json, "course");
    book_version = ReadLevel(json, "book_version");
    node_vol = ReadLevel(json, "node_vol");
    node_unit = ReadLevel(json, "node_unit");
    node_section = ReadLevel(json, "node_section");
    template_type = json.getInt("template_type", 0);
    template_sub_type = json.getInt("template_sub_type", 0);
    grade_code = json.getInt("grade_code", 0);
    key_word = json.getString("key_word", "");
    title = json.getString("title", "");
    template_state = json.getInt("template_state", 0);
    reject = json.getString("reject", "");
    // A rejected record needs some reason to show, so an empty one gets a general text.
    if (template_state == kRejectedState && reject.empty())
        reject = GetRscString("@common_reason_unknown", "");
    summary = json.getString("summary", "");
    video_id = json.getString("video_id", "");
    qn_url = json.getString("qn_url", "");
    res_state = json.getInt("res_state", 0);
    // Has to come after summary, video_id, qn_url, res_state, template_state and reject, because
    // it reads or replaces them; read later, they would undo its work.
    ReadSummary();
    problem_cnt = json.getInt("problem_cnt", 0);
    tag_open = json.getInt("tag_open", kPublicScope);
    school_id = json.getInt("school_id", 0);
    province = json.getInt("province", 0);
    city = json.getInt("city", 0);
    county = json.getInt("county", 0);
    audit_user_id = json.getInt("audit_user_id", 0);
    price_type = json.getInt("price_type", 0);
    price = json.getInt("price", 0);
    cnt_collect = json.getInt("cnt_collect", 0);
    cnt_view = json.getInt("cnt_view", 0);
    cnt_buy = json.getInt("cnt_buy", 0);
    sum_score = json.getInt("sum_score", 0);
    cnt_score = json.getInt("cnt_score", 0);
    author = json.getInt("author", 0);
    in_time = ReadTime(json, "in_time");
    revise_time = ReadTime(json, "revise_time");
    revise_user_id = json.getInt("revise_user_id", 0);
    cnt_revise = json.getInt("cnt_revise", 0);
    revise_note = json.getString("revise_note", "");
    is_collect = json.getInt("is_collect", 0) != 0;
    is_buy = json.getInt("is_buy", 0) != 0;
    content = json.getString("content", "");
    is_top = json.getInt("is_top", 0) != 0;
    if (template_id == 0)
        return false;
    show_auditor = showAuditor;
    // Needs tag_open and content, so it runs once both are in place.
    HideTaggedItems();
    return true;
}

// The summary's picture, revise mode, note and video; a video's transcoding decides the state.
void CNewRscInfo::ReadSummary() {
    // Owns the nodes that video points into, so that pointer is good only within this method.
    vqJson parsed;
    const bool parses = !summary.empty() && parsed.parse(summary.c_str());
    if (parses) {
        tiku_tu_w = static_cast<float>(parsed.getChildInt("tiku_tu", "w", 0));
        tiku_tu_h = static_cast<float>(parsed.getChildInt("tiku_tu", "h", 0));
        tiku_tu_i = parsed.getChildString("tiku_tu", "i", "");
        revise_mode = parsed.getInt("revise_mode", 0);
    }
    vqJson* video = parses ? parsed.getObject("video", false) : nullptr;
    // Without a video_id from the server the summary may still name a video. The states are left
    // as they came.
    if (video_id.empty()) {
        if (video)
            video_id = video->getString("rsc", "");
        return;
    }
    // A res_state of 101 becomes 2 with template_state 4, and 200 changes nothing. Any other value
    // becomes 1 with template_state 3. GetStateText has a text for both of these template states.
    if (res_state == kVideoFailed) {
        res_state = 2;
        template_state = 4;
        reject = GetRscString("@rsc_rejected_codingfail", "");
    } else if (res_state != kVideoReady) {
        res_state = 1;
        template_state = 3;
    }
    if (!parses)
        return;
    note = parsed.getString("note", "");
    if (!video)
        return;
    // The summary is written anew so that its video carries the state just decided and the current
    // qn_url. SharedItem hands out this same object.
    video->setInt("state", res_state);
    video->setStdString("url", qn_url);
    summary.clear();
    parsed.toString(&summary);
}

// Uses the key names that ReadJson reads. Levels that are unset go out as -1 and come back as -1.
bool CNewRscInfo::WriteJson(vqJson& json) {
    const std::pair<const char*, int> leading[] = {
        {"template_id", template_id},
        {"node_id", node_id},
        {"good_id", good_id},
        {"course", course},
        {"book_version", book_version},
        {"node_vol", node_vol},
        {"node_unit", node_unit},
        {"node_section", node_section},
        {"template_type", template_type},
        {"template_sub_type", template_sub_type},
        {"grade_code", grade_code},
    };
    for (const auto& [key, value] : leading)
        json.setInt(key, value);
    json.setStdString("key_word", key_word);
    json.setStdString("title", title);
    json.setInt("template_state", template_state);
    json.setStdString("reject", reject);
    json.setStdString("summary", summary);
    json.setStdString("video_id", video_id);
    json.setStdString("qn_url", qn_url);
    const std::pair<const char*, int> counts[] = {
        {"res_state", res_state},         {"problem_cnt", problem_cnt}, {"tag_open", tag_open},
        {"audit_user_id", audit_user_id}, {"price_type", price_type},   {"price", price},
        {"cnt_collect", cnt_collect},     {"cnt_view", cnt_view},       {"cnt_buy", cnt_buy},
        {"sum_score", sum_score},         {"cnt_score", cnt_score},     {"author", author},
    };
    for (const auto& [key, value] : counts)
        json.setInt(key, value);
    // Shifted back by the local offset that ReadTime took off; an unset time stays 0.
    json.setInt64("in_time", WrittenTime(in_time));
    json.setInt("revise_user_id", revise_user_id);
    json.setInt64("revise_time", WrittenTime(revise_time));
    json.setInt("cnt_revise", cnt_revise);
    json.setStdString("content", content);
    json.setInt("is_collect", is_collect ? 1 : 0);
    json.setInt("is_buy", is_buy ? 1 : 0);
    json.setInt("is_top", is_top ? 1 : 0);
    return true;
}

void CNewRscInfo::HideTaggedItems() {
    vqJson parsed;
    // Tagged items are hidden in public records only; content that is empty or does not parse
    // stays as it is.
    if (tag_open != kPublicScope || content.empty() || !parsed.parse(content.c_str()))
        return;
    int seen = 0;
    int dropped = 0;
    // The walk ends at the first index without a node. Each member that is an object is taken as
    // one kind with its own "item_array".
    for (int i = 0; vqJsonNode* member = parsed.getNodeAt(i); ++i) {
        if (member->kind == vqJsonNode::kObject)
            dropped += DropTaggedItems(member->getObject(), &seen);
    }
    // When nothing was dropped, content keeps its exact text and content_full is not touched.
    if (seen == 0 || dropped == 0)
        return;
    // The full text is saved before content is replaced by the shortened one.
    content_full = content;
    content.clear();
    parsed.toString(&content);
}

// Puts the video and the items of some kinds under the kind's word, where PreviewKindDocument and
// SharedItem look for them. For template_type 256, a top-level "item_array" ends up inside
// "zuoye", next to a copy of the summary's video if there is one.
void CNewRscInfo::NormalizeContent() {
    vqJson parsed;
    if (!parsed.parse(content.c_str()))
        return;
    // A note already taken from the summary wins over the one in the content.
    if (note.empty())
        note = parsed.getString("note", "");
    limit_second = parsed.getInt("limit_second", 0);
    root_id = parsed.getInt("root_id", 0);
    root_author = parsed.getInt("root_author", 0);
    const char* word = ContentKindWord(template_type);
    // The fields above are read for every kind; only the rearranging below needs a word.
    if (!word)
        return;
    bool moved = false;
    vqJson summaryJson;
    vqJson* video = summaryJson.parse(summary.c_str()) ? summaryJson.getObject("video", false) : nullptr;
    if (video) {
        // A copy is needed because the original belongs to summaryJson, which is gone when this
        // method returns.
        parsed.getObject(word, true)->setObject("video", video->clone(), true);
        moved = true;
    }
    if (parsed.getArray("item_array")) {
        // The index is looked up only now, since adding the video may have added a member. The
        // node is fetched before it is taken out, as the index no longer leads to it afterwards.
        const int at = parsed.indexOf("item_array", false);
        vqJsonNode* items = parsed.getNodeAt(at);
        parsed.removeAt(at, false);
        parsed.getObject(word, true)->putNode(items);
        moved = true;
    }
    if (!moved)
        return;
    content.clear();
    parsed.toString(&content);
}

std::string CNewRscInfo::GetStateText() const {
    // 0 and the ready state need no words. States 3 and 4 are also the ones ReadSummary sets for a
    // video that is not ready or has failed.
    switch (template_state) {
        case 0:
        case kReadyState:
            return "";
        case 1:
            return GetRscString("@rsc_status_auditing", "");
        case kRejectedState:
            return GetRscString("@rsc_status_rejected", "");
        case 3:
            return GetRscString("@rsc_status_coding", "");
        case 4:
            return GetRscString("@rsc_status_codingfail", "");
        default:
            return GetRscString("@common_error_unknown", "");
    }
}

// Sizes come from the server's summary: none, negative or absurd ones mean no picture.
bool CNewRscInfo::HasPreviewPicture() const {
    // ReadSummary stores 0 for a size the summary does not give, which the tests against 0 turn
    // away.
    constexpr float kLargestPicture = 20000;
    return !tiku_tu_i.empty() && tiku_tu_w > 0 && tiku_tu_h > 0 && tiku_tu_w <= kLargestPicture &&
           tiku_tu_h <= kLargestPicture;
}

bool CNewRscInfo::CanRevise() const {
    // The narrowest place that is set counts: county 0, city 12 and province 3 give 12.
    const int area = county > 0 ? county : (city > 0 ? city : province);
    vqSessionDataServices& session = GetSessionDataServices();
    // The power over the resource app is enough by itself and is asked before the login user is
    // looked at.
    if (session.HasAppPower(kResourceApp, area, school_id))
        return true;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Comes before the author test, so users of types 1 and 2 cannot revise even their own record
    // without the power above.
    if (!user || user->m_nUserType == 1 || user->m_nUserType == 2)
        return false;
    if (user->m_nUserID == author)
        return true;
    if (revise_mode == 0)
        return true;
    // The test for 0 keeps a record without a school from matching a user without one. With any
    // revise mode other than 0 and this one, only the author is left.
    return revise_mode == kSchoolReviseMode && school_id != 0 && session.GetSchoolZoneId() == school_id;
}

bool CNewRscInfo::FetchContent() {
    // Content that came with the record itself opens without a request.
    if (!content.empty())
        return Open();
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    const std::string url = UrlOf("/rest/hwtemplate/problem.ashx?template_id=%d", template_id);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CNewRscInfo::OnContentReply), nullptr))
        return false;
    // Shown only once the request is under way, since otherwise no reply would come to end the
    // wait. The true below means that the content was asked for, not that anything has opened.
    ShowWaiting();
    return true;
}

bool CNewRscInfo::OpenKind() {
    return content_loaded ? Open() : FetchContent();
}

void CNewRscInfo::OnContentReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    content = reply->getString("msg", "");
    HideTaggedItems();
    // Set only after a good reply: OpenOrTell speaks up only when this is true.
    content_loaded = true;
    // Has to come before Open, which looks up a kind under its word in the content.
    NormalizeContent();
    Open();
}

bool CNewRscInfo::Open() {
    // A selection is first reported to the server, and OnSelectReply hands the record over. Tested
    // before requested_kind, which therefore plays no part in a selection.
    if (select_requested) {
        vqApiSvr* api = vqApp::GetApiSvr();
        CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
        const std::string url =
            UrlOf("/rest/hwtemplate/hwaction.ashx?template_id=%d&action=%d", template_id, kSelectAction);
        if (!client ||
            !client->Request(url.c_str(), this, httpresponse_selector(CNewRscInfo::OnSelectReply), nullptr))
            return false;
        ShowWaiting();
        return true;
    }
    reload = false;
    // No single kind is wanted, so the viewer gets the whole record. In select mode without a
    // current type, limit_type decides what it shows.
    if (requested_kind == 0)
        return OpenShowScene(select_mode && current_type == 0 ? limit_type : current_type);
    return OpenRequestedKind();
}

bool CNewRscInfo::OpenRequestedKind() {
    // Three outcomes become two here: the viewer is opened now, a preview is already open, and
    // kNothing gives false.
    const KindOpening opening = PreviewKindDocument(requested_kind);
    return opening == KindOpening::kViewer ? OpenShowScene(requested_kind)
                                           : opening == KindOpening::kPreviewed;
}

// One document opens in the preview (server documents never start a program); more need the viewer.
CNewRscInfo::KindOpening CNewRscInfo::PreviewKindDocument(int kind) {
    const char* word = RscTypeName(kind);
    vqJson parsed;
    vqJson* member = word && parsed.parse(content.c_str()) ? parsed.getObject(word, false) : nullptr;
    if (!member)
        return KindOpening::kNothing;
    // A member without a "type" reads as 0 and so goes to the viewer as well.
    if (member->getInt("type", 0) != kDocumentListType)
        return KindOpening::kViewer;
    CLCDocList* documents = CLCDocList::create();
    // A list that cannot be read and a list without documents both count as nothing to open.
    if (!documents || !documents->InitFromJson(member, 0) || documents->GetDocumentCount() == 0)
        return KindOpening::kNothing;
    if (documents->GetDocumentCount() > 1)
        return KindOpening::kViewer;
    CDocInfo* document = documents->GetDocument(0);
    return GetTransferNodeServices().ShowDocumentPreview(this, document->path, document->name)
               ? KindOpening::kPreviewed
               : KindOpening::kNothing;
}

bool CNewRscInfo::OpenShowScene(int showType) {
    reload = false;
    const char* names[] = {"RscInfo", "RscShowType", "RscShowIsEnd", "RscSelectRsc"};
    // The viewer's arguments, which have to be in place before CreateNewRscShowScene runs.
    SetGlobalParam(names[0], this);
    SetGlobalParam(names[1], GlobalParamInt(showType));
    SetGlobalParam(names[2], GlobalParamInt(is_last ? 1 : 0));
    SetGlobalParam(names[3], GlobalParamInt(select_mode ? 1 : 0));
    CCLayer* viewer = GetRscServices().CreateNewRscShowScene();
    // Later screens (the notice composers) read "RscInfo" when they are made: it names only a record
    // being handed over.
    for (const char* name : names)
        RemoveGlobalParam(name);
    CCScene* scene = viewer ? CCScene::create() : nullptr;
    if (!scene)
        return false;
    // Taken before the viewer is on screen, so it holds is_collect as it was before anything there
    // could change it.
    collect_before_show = is_collect;
    scene->addChild(viewer);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void CNewRscInfo::OnSelectReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The reader takes this reference (and removes both names) after the library has gone.
    retain();
    // Completes the part of the record that the reader of "SelectedRsc" sees, before the name is
    // published.
    details = summary;
    kinds = current_type;
    // The word is kept in a member because its address is published below; a local string would be
    // gone before the reader gets to it.
    const char* word = RscTypeName(current_type);
    m_typeWord = word ? word : "";
    // The cast matters: the address of a base part can differ from this, and a reader that gets an
    // untyped pointer must cast back to exactly this type.
    SetGlobalParam("SelectedRsc", static_cast<vqSelectedRsc*>(this));
    SetGlobalParam("RscTypeName", &m_typeWord);
    // Last, so both names are set before the screen below takes over.
    CCDirector::sharedDirector()->popScene();
}

bool CNewRscInfo::OnOpenClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Both fields are reset because the record keeps them from an earlier tap. They are members,
    // not arguments, since the opening may go on later in OnContentReply.
    select_requested = false;
    requested_kind = 0;
    OpenOrTell();
    return true;
}

bool CNewRscInfo::OnKindClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    select_requested = false;
    // The number of the kind travels inside the pointer itself, so userData must never be
    // dereferenced.
    requested_kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    OpenOrTell();
    return true;
}

bool CNewRscInfo::OnSelectClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    select_requested = true;
    OpenOrTell();
    return true;
}

// A tap that opens nothing says so; a failed request has shown its own message.
void CNewRscInfo::OpenOrTell() {
    if (!OpenKind() && content_loaded)
        GetDialogServices().ShowMsgBox(GetRscString("@rsc_viewer_not_ready", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}

vqJson* CNewRscInfo::SharedItem(const std::string& typeName, vqJson& parsed) const {
    // With a type name the answer comes from the content: the member's video if it has one, else
    // the member. The result points into parsed, which the caller must keep alive while using it.
    if (!typeName.empty()) {
        vqJson* member = parsed.parse(content.c_str()) ? parsed.getObject(typeName.c_str(), false) : nullptr;
        vqJson* video = member ? member->getObject("video", false) : nullptr;
        return video ? video : member;
    }
    // Without a type name only the summary's video can be shared, and only when it is ready.
    if (video_id.empty() || res_state != kReadyState || !parsed.parse(summary.c_str()))
        return nullptr;
    return parsed.getObject("video", false);
}

void CNewRscInfo::SetBuiltCell(CCNode* cell) {
    // Retained before the old one is released, so passing the same cell again cannot destroy it. A
    // null cell just lets go of the old one.
    CC_SAFE_RETAIN(cell);
    CC_SAFE_RELEASE(m_pBuiltCell);
    m_pBuiltCell = cell;
}

bool CNewRscInfo::OnSetTopClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    // Asks for the opposite of the present state. is_top itself changes only when OnSetTopReply
    // has a good answer.
    const std::string url =
        UrlOf("/rest/hwtemplate/top.ashx?template_id=%d&is_top=%d", template_id, is_top ? 0 : 1);
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(CNewRscInfo::OnSetTopReply), nullptr))
        ShowWaiting();
    // The click counts as handled even when no request could be sent.
    return true;
}

// The list is not reloaded: the cell shows the new state at once.
void CNewRscInfo::OnSetTopReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply without "result" reads as -1 and so counts as a failure.
    if (!reply || reply->getInt("result", -1) != 0)
        return;
    is_top = !is_top;
    auto* cell = dynamic_cast<CLCBase*>(m_pBuiltCell);
    if (!cell)
        return;
    // The button names the next action, not the state: a record that is on top offers to take it
    // off.
    if (auto* button = dynamic_cast<CLCButton*>(cell->FindByName("Button_32_0_1")))
        button->SetText(GetRscString(is_top ? "@rsc_show_disset_top" : "@rsc_show_set_top", ""));
    if (CLCBase* mark = cell->FindByName("Image_42"))
        mark->setVisible(is_top);
}

void CNewRscInfo::ShiftCellPanels(CLCBase* layout, CLCBase* child, float dy) {
    if (!layout || !child)
        return;
    CCArray* children = layout->getChildren();
    // Heights grow upwards, so making room means lifting what lies above child. With child at 40
    // and dy 20, siblings at 10, 40 and 90 end at 10, 40 and 110, and a layout 120 high becomes
    // 140. A negative dy closes the gap in the same way.
    const float at = child->getPositionY();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
        if (node != child && node->getPositionY() > at)
            node->setPositionY(node->getPositionY() + dy);
    }
    const CCSize size = layout->getContentSize();
    layout->setContentSize(CCSize(size.width, size.height + dy));
}

namespace {

// After the names are laid out the label with the date follows them.
void PlaceFollower(void* list, const char* followerName) {
    auto* names = static_cast<CLCShowIDList*>(list);
    auto* parent = names ? dynamic_cast<CLCBase*>(names->getParent()) : nullptr;
    CLCBase* follower = parent ? parent->FindByName(followerName) : nullptr;
    // Names that start at 100 and are 64 wide put the label at 164.
    if (follower)
        follower->setPositionX(names->getPositionX() + names->getContentSize().width);
}

}  // namespace

bool CNewRscInfo::OnAuthorLink(int id, void* p1, void*, void*) {
    // The width of the names is known only after this event, so the label is placed here and not
    // when the cell is built.
    if (id == CLCShowIDList::kEventLaidOut) {
        PlaceFollower(p1, "Label_49_0_0");
        return true;
    }
    return id == CLCShowIDList::kEventNameTapped && OpenUserLibrary(author);
}

bool CNewRscInfo::OnReviserLink(int id, void* p1, void*, void*) {
    if (id == CLCShowIDList::kEventLaidOut) {
        PlaceFollower(p1, "Label_49_0_1");
        return true;
    }
    // OpenUserLibrary returns true in each case, so a tap on a name is always reported as handled.
    return id == CLCShowIDList::kEventNameTapped && OpenUserLibrary(revise_user_id);
}

bool CNewRscInfo::OpenUserLibrary(int userId) {
    // Passed as a function, so that the screen is made only after PushUserScreen has set the
    // global parameters it reads.
    return PushUserScreen(userId, [] { return GetRscServices().CreateNewRscScene(); });
}

// The library of one user, without the other special lists the caller may have left set.
bool CNewRscInfo::PushUserScreen(int userId, const std::function<cocos2d::CCLayer*()>& make) {
    for (const char* name : {"special_area_id", "special_school_id", "special_class_id", "special_item_id"})
        RemoveGlobalParam(name);
    // User 0 means no particular user, so a value left from before is removed instead.
    if (userId != 0)
        SetGlobalParam("special_user_id", GlobalParamInt(userId));
    else
        RemoveGlobalParam("special_user_id");
    CCLayer* home = make ? make() : nullptr;
    // Removed even when no screen was made, so that they do not leak into the next one.
    for (const char* name : {"special_area_id", "special_school_id", "special_class_id", "special_user_id",
                             "special_item_id", "special_item_uri"})
        RemoveGlobalParam(name);
    CCScene* scene = home ? CCScene::create() : nullptr;
    if (scene) {
        scene->addChild(home);
        CCDirector::sharedDirector()->pushScene(scene);
    }
    return true;
}

bool CNewRscInfo::OnKPLineResized(int id, void* p1, void* p2, void*) {
    if (id != 6001 || !p2)
        return false;
    // Only the line of the cell the record holds now moves that cell.
    if (p1 != kp_line)
        return true;
    const float height = *static_cast<float*>(p2);
    // The first height only gives the starting point, as a negative kp_line_height means not
    // measured yet. Without a line or its panel there is nothing to move, so the height is just
    // noted.
    if (kp_line_height < 0 || !kp_line || !cell_top) {
        kp_line_height = height;
        return true;
    }
    const float change = height - kp_line_height;
    if (change == 0)
        return true;
    kp_line_height = height;
    // The line sits in cell_top and cell_top in the cell, so the change is passed up in two steps.
    // From 30 to 50, the panel and then the cell each grow by 20, and whatever lies above moves up
    // by 20.
    ShiftCellPanels(cell_top, kp_line, change);
    auto* cell = dynamic_cast<CLCBase*>(m_pBuiltCell);
    ShiftCellPanels(cell, cell_top, change);
    // When the cell is itself a button, its button size has to follow the new content size.
    if (auto* button = dynamic_cast<CLCButton*>(cell))
        button->SetButtonSize(button->getContentSize());
    // The row is measured again while the cell is on a list; the list is found from the cell, which
    // may have left a list that is gone.
    CListView* list = cell ? cell->GetOwnerListView() : nullptr;
    const int index = list ? list->GetNodeIndex(cell) : -1;
    CListViewCellInfo* row = index >= 0 ? list->GetCellAt(index) : nullptr;
    // The list finds the row by its data, so a row without any is left alone.
    if (row && row->GetData())
        list->UpdateCellSize(row->GetData());
    return true;
}

bool CNewRscInfo::BuildDetailView(CLCListView* container, void*, int groupTag, bool selectable) {
    // The record passes itself along, as the view is built from its fields.
    return vqRscDetailView::Build(this, container, groupTag, selectable);
}

CLCText* CNewRscInfo::UpdateInfoLine() {
    return vqRscDetailView::UpdateInfoLine(this);
}

// The title and the video open the record to look at it, never to hand it back.
bool CNewRscInfo::OnTitleClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked && id != CLCBase::kEventItemTouch)
        return false;
    // Clears a selection or a single kind left from an earlier tap, so the whole record opens.
    select_requested = false;
    requested_kind = 0;
    OpenOrTell();
    return true;
}
