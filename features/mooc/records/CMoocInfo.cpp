/*
 * Fills a course record from a list item or the editor's form, works out the price to show, and
 * exchanges playing progress and views with the server. A list item carries title, lesson count,
 * poster and teacher as a JSON text inside its "title" string, which ParseJson hands to
 * readHeader. Progress comes in through RequestPlaySummary, its reply handler and
 * ReadProgressText, and goes out through SetLessonProgress, which calls reportProgress when a
 * lesson's percent grew. Both directions are bounded by cnt, so the lesson count must be known
 * first.
 */
#include "features/mooc/records/CMoocInfo.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/CUserLoginInfo.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/mooc/records/vqMoocSession.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <string>

namespace {

// A server time, shifted into the local zone; 0 stays "no time".
int64_t LocalTime(int64_t serverTime) {
    return serverTime == 0 ? 0 : vq_sub_local_offset(serverTime);
}

// A price in cents: fallback when absent or negative, and never beyond what an int holds.
int ReadPrice(vqJson* json, const char* key, int fallback) {
    const int64_t value = json->getInt64(key, -1);
    if (value < 0)
        return fallback;
    return static_cast<int>(std::min<int64_t>(value, INT_MAX));
}

// Rotates the running hash left by five bits before adding the next text, so that the order of the
// texts counts and not just their sum.
unsigned MixText(unsigned hash, const std::string& text) {
    return (hash << 5 | hash >> 27) + vq_string_hash(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The new object is autoreleased: a caller that wants to keep it must retain it.
CMoocInfo* CMoocInfo::create() {
    auto* info = new CMoocInfo();
    info->autorelease();
    return info;
}

CMoocInfo::~CMoocInfo() {
    // Replies are delivered to member functions of this object, so requests still running must not
    // outlive it.
    vqApp::CancelRequestsOf(this);
}

bool CMoocInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    userId = json->getInt("user_id", 0);
    id = json->getInt("_id", 0);
    inTime = LocalTime(json->getInt64("in_time", 0));
    // Without an "up_time" the creation time stands in. inTime is already shifted to local time
    // here and must not be shifted again.
    upTime = json->findNode("up_time", false) ? LocalTime(json->getInt64("up_time", 0)) : inTime;
    type = json->getInt("type", 0);
    tag = json->getInt("tag", 0);
    gradeCode = json->getInt("grade_code", 0);
    readHeader(json->getString("title", ""));
    costPrice = ReadPrice(json, "cost_price", 0);
    sellPrice = ReadPrice(json, "sell_price", 0);
    // A negative selling price means no discount, while an absent one stays 0. This must come
    // before the member price, which falls back to sellPrice: with a cost of 1000, a selling price
    // of -1 and no member price, all three become 1000 and GetPrice reports the list price.
    if (json->findNode("sell_price", false) && json->getInt64("sell_price", 0) < 0)
        sellPrice = costPrice;
    vipPrice = ReadPrice(json, "vip_price", sellPrice);
    cntView = std::max(0, json->getInt("cnt_view", 0));
    cntCollect = std::max(0, json->getInt("cnt_collect", 0));
    cntBuy = std::max(0, json->getInt("cnt_buy", 0));
    isCollect = json->getInt("is_collect", 0) != 0;
    isBuy = json->getInt("is_buy", 0) != 0;
    isFree = json->getInt("is_free", 0) != 0;
    content = json->getString("content", "");
    // The fields have been overwritten even when this returns false.
    return id != 0 && !title.empty();
}

// Text that is empty or does not parse clears the title, which makes ParseJson report failure.
// Without a "poster" or "teacher" object those fields keep their values.
void CMoocInfo::readHeader(const char* text) {
    vqJson header;
    if (!text || !*text || !header.parse(text)) {
        title.clear();
        return;
    }
    title = header.getString("title", "");
    abs = header.getString("abs", "");
    // The count later limits the size of lessonProgress, so a reply with 5000 lessons is held to
    // 1000.
    cnt = std::clamp(header.getInt("cnt", 0), 0, kMaxLessons);
    if (vqJson* poster = header.getObject("poster", false)) {
        posterImg = poster->getString("img", "");
        posterW = poster->getInt("w", 0);
        posterH = poster->getInt("h", 0);
    }
    if (vqJson* person = header.getObject("teacher", false))
        teacher.ParseJson(person);
}

// A null json changes nothing and still counts as success. The form's price names differ from the
// list item's: "price" is costPrice and "discount_price" is sellPrice.
bool CMoocInfo::LoadEditJson(vqJson* json) {
    if (!json)
        return true;
    id = json->getInt("_id", 0);
    type = json->getInt("type", 0);
    tag = json->getInt("tag", 0);
    gradeCode = json->getInt("grade_code", 0);
    title = json->getString("title", "");
    abs = json->getString("abs", "");
    posterImg = json->getChildString("poster", "img", "");
    posterW = json->getChildInt("poster", "w", 0);
    posterH = json->getChildInt("poster", "h", 0);
    teacher.ParseJson(json->getObject("teacher", false));
    costPrice = ReadPrice(json, "price", 0);
    sellPrice = ReadPrice(json, "discount_price", 0);
    vipPrice = ReadPrice(json, "vip_price", 0);
    content = json->getString("content", "");
    return true;
}

// Writes the keys that LoadEditJson reads, so a key must be changed in both. json must not be
// null.
bool CMoocInfo::SaveToEditJson(vqJson* json) const {
    json->setInt("_id", id);
    json->setInt("type", type);
    json->setInt("tag", tag);
    json->setInt("grade_code", gradeCode);
    json->setStdString("title", title);
    json->setStdString("abs", abs);
    json->setChildString("poster", "img", posterImg.c_str());
    json->setChildInt("poster", "w", posterW);
    json->setChildInt("poster", "h", posterH);
    teacher.SaveToJson(json->getObject("teacher", true));
    json->setInt("price", costPrice);
    json->setInt("discount_price", sellPrice);
    json->setInt("vip_price", vipPrice);
    json->setStdString("content", content);
    return true;
}

// Fields are copied one by one, so a new member has to be added here by hand. The lesson count and
// the progress list stay together, because the list is bounded by that count.
void CMoocInfo::CopyFrom(const CMoocInfo& other) {
    if (&other == this)
        return;
    const int ownCount = cnt;
    const bool ownModified = modified;
    std::vector<int> ownProgress = std::move(lessonProgress);
    id = other.id;
    userId = other.userId;
    inTime = other.inTime;
    upTime = other.upTime;
    type = other.type;
    tag = other.tag;
    gradeCode = other.gradeCode;
    title = other.title;
    abs = other.abs;
    posterImg = other.posterImg;
    posterW = other.posterW;
    posterH = other.posterH;
    teacher.name = other.teacher.name;
    teacher.title = other.teacher.title;
    teacher.img = other.teacher.img;
    teacher.w = other.teacher.w;
    teacher.h = other.teacher.h;
    costPrice = other.costPrice;
    sellPrice = other.sellPrice;
    vipPrice = other.vipPrice;
    content = other.content;
    cntView = other.cntView;
    cntCollect = other.cntCollect;
    count4 = other.count4;
    count16 = other.count16;
    cntBuy = other.cntBuy;
    isBuy = other.isBuy;
    isCollect = other.isCollect;
    isFree = other.isFree;
    summaryLoaded = other.summaryLoaded;
    cnt = ownCount;
    modified = ownModified;
    lessonProgress = std::move(ownProgress);
}

// The order of the checks decides the kind: a course that costs nothing is a list price of 0 even
// when isFree is set, and a member price wins only when it is below the selling price. With cost
// 1000, selling 800 and member 800 the result is 800 as a discount; with member 700 it is 700 as a
// member price.
int CMoocInfo::GetPrice(int* kind) const {
    int shownKind = kPriceList;
    int price = costPrice;
    if (costPrice == 0) {
        price = 0;
    } else if (isFree) {
        price = 0;
        shownKind = kPriceFreeForUser;
    } else if (vipPrice < sellPrice) {
        price = vipPrice;
        shownKind = kPriceMember;
    } else if (sellPrice < costPrice) {
        price = sellPrice;
        shownKind = kPriceDiscount;
    }
    if (kind)
        *kind = shownKind;
    return price;
}

void CMoocInfo::RequestPlaySummary() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!client)
        return;
    // Without a signed-in user the request goes out with user id 0.
    const std::string url = "/appframework/play/summary?_id=" + std::to_string(id) +
                            "&user_id=" + std::to_string(user ? static_cast<unsigned>(user->m_nUserID) : 0u);
    client->Request(url.c_str(), this, httpresponse_selector(CMoocInfo::OnPlaySummaryReply), nullptr);
}

void CMoocInfo::OnPlaySummaryReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // A reply that passed the check but has no "data" or "attach" empties the progress and still
    // counts as loaded. A failed one leaves both the progress and summaryLoaded alone.
    vqJson* data = reply->getObject("data", false);
    ReadProgressText(data ? data->getString("attach", "") : "");
    summaryLoaded = true;
}

void CMoocInfo::ReadProgressText(const char* text) {
    lessonProgress.clear();
    vqJson progress;
    std::vector<vqJsonNode*>* list =
        text && *text && progress.parse(text) ? progress.getArray("list") : nullptr;
    if (!list)
        return;
    // With cnt at 2, the list [150, -5, 30] becomes {100, 0}. With cnt still 0 nothing is kept.
    const size_t most = static_cast<size_t>(std::clamp(cnt, 0, kMaxLessons));
    for (vqJsonNode* entry : *list) {
        if (lessonProgress.size() >= most)
            break;
        if (entry && (entry->kind == vqJsonNode::kInt || entry->kind == vqJsonNode::kInt64))
            lessonProgress.push_back(
                static_cast<int>(std::clamp<int64_t>(entry->getNumberAsInt64(), 0, 100)));
    }
}

void CMoocInfo::SetLessonProgress(int lessonIndex, int percent) {
    if (percent <= 0 || lessonIndex < 0 || lessonIndex >= cnt)
        return;
    percent = std::min(percent, 100);
    // The list grows on demand, with 0 for the lessons in between: lesson index 2 at 50 percent on
    // an empty list gives {0, 0, 50}.
    if (lessonProgress.size() <= static_cast<size_t>(lessonIndex))
        lessonProgress.resize(static_cast<size_t>(lessonIndex) + 1, 0);
    int& stored = lessonProgress[static_cast<size_t>(lessonIndex)];
    // Progress never goes down, and repeating the same percent sends no request.
    if (stored >= percent)
        return;
    stored = percent;
    reportProgress();
}

void CMoocInfo::reportProgress() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || cnt <= 0)
        return;
    // The average runs over the lesson count, not the list, so lessons missing from the list count
    // as 0: {0, 0, 50} in a course of 4 lessons reports 50 / 4 = 12. The check of cnt above also
    // prevents a division by zero.
    const int64_t sum = std::accumulate(lessonProgress.begin(), lessonProgress.end(), int64_t{0});
    std::vector<int> list = lessonProgress;
    vqJson attach;
    attach.addIntVector("list", &list);
    std::string attachText;
    attach.toString(&attachText);
    vqHttpParams params;
    params.addInt("_id", id);
    params.addInt64("progress", sum / cnt);
    params.add("attach", attachText.c_str());
    client->PostForm("/appframework/play/progress", this, httpresponse_selector(CMoocInfo::OnProgressReply),
                     nullptr, true, &params);
}

// The stored progress stays as it is whether or not the server took the report.
void CMoocInfo::OnProgressReply(int status, vqHttpResponse* response, void*) {
    CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
}

void CMoocInfo::RequestView() {
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = "/appframework/view?_id=" + std::to_string(static_cast<unsigned>(id));
    if (client)
        client->Request(url.c_str(), this, httpresponse_selector(CMoocInfo::OnViewReply), nullptr);
}

void CMoocInfo::OnViewReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        ++cntView;
}

// The list may be shorter than cnt, so a lesson not yet recorded reads as 0.
int CMoocInfo::GetLessonProgress(int lessonIndex) const {
    if (lessonIndex < 0 || static_cast<size_t>(lessonIndex) >= lessonProgress.size())
        return 0;
    return lessonProgress[static_cast<size_t>(lessonIndex)];
}

unsigned CMoocInfo::GetFingerprint() const {
    // Having ints alone, with the flags widened, leaves no padding bytes in the array, whose raw
    // bytes are hashed. Times, content and playing progress are not part of the fingerprint, so a
    // change in them goes unnoticed by comparing it.
    const int numbers[] = {id,      type,      tag,       gradeCode, cnt,       posterW,
                           posterH, costPrice, sellPrice, vipPrice,  cntView,   cntCollect,
                           cntBuy,  teacher.w, teacher.h, isBuy,     isCollect, isFree};
    unsigned hash = vq_string_hash(reinterpret_cast<const char*>(numbers), static_cast<int>(sizeof(numbers)));
    for (const std::string* text : {&title, &abs, &posterImg, &teacher.name, &teacher.img})
        hash = MixText(hash, *text);
    return hash;
}
