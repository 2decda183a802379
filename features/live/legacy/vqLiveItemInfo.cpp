/*
 * Fills a lesson record from two differently shaped JSON sources, the server's detail reply and
 * the draft file, and writes it back as a draft or as a basic tag. Reading a detail merges into
 * the record and also moves one server time shared by the whole file, which the room entry check
 * later compares with the lesson's times. Reading a draft starts from a reset record and remembers
 * which design's type codes it held, so that writing it back keeps them.
 */
#include "features/live/legacy/vqLiveItemInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveDraftFile.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveSubInfo.h"
#include "features/live/vqLiveVisitFlags.h"

using vqLiveVideoV2::kLiveDraftDesignKey;
using vqLiveVideoV2::LiveDraftDesign;
using vqLiveVideoV2::LiveIntList;
using vqLiveVideoV2::LiveLoginUserId;
using vqLiveVideoV2::LiveObjects;
using vqLiveVideoV2::LiveRangeText;
using vqLiveVideoV2::LiveString;
using vqLiveVideoV2::LiveTime32;
using vqLiveVideoV2::MediaInfo;
using vqLiveVideoV2::ReadLiveAttTags;
using vqLiveVideoV2::SetLiveIntArray;

namespace {

// Shared by all records and overwritten by each detail read. It stands still between reads, so
// canEnterRoom judges by the time of the last reply, not by a running clock.
int64_t g_serverTime = 0;

// The second design counts 1 for a course, 2 for a meeting and 4 for a series.
constexpr int kSecondCourse = 1;
constexpr int kSecondMeeting = 2;
// Recognised only to be turned down: readFromJson returns false for it.
constexpr int kSecondSeries = 4;

void ReadBasicTag(vqLiveItemInfo* item, vqJson* tag) {
    item->id = LiveString(tag, "id");
    item->name = LiveString(tag, "name");
    item->beginT = LiveTime32(tag, "begin_t");
    item->endT = LiveTime32(tag, "end_t");
    item->owner = tag->getInt("owner", 0);
    item->img = LiveString(tag, "img");
    item->headImg = LiveString(tag, "head_img");
    item->introduce = LiveString(tag, "introduce");
    item->onlineNum = tag->getInt("online_num", 0);
    item->joinNum = tag->getInt("join_num", 0);
    item->isBuy = tag->getInt("is_buy", 0) != 0;
    item->tmViewenter = LiveTime32(tag, "tm_viewenter");
    item->tmLiverenter = LiveTime32(tag, "tm_liverenter");
    item->tmRoomclose = LiveTime32(tag, "tm_roomclose");
    // A tag without a state counts as 1, which canEdit takes as not started and therefore
    // editable.
    item->liveState = tag->getInt("live_state", 1);
    item->super = tag->getInt("super", 0) == 1;
    item->privilege = tag->getInt("privilege", 0);
}

// The stream, play and chat members read as the second design reads them, with this design's room limit.
void ReadMedia(vqLiveItemInfo* item, vqJson* json) {
    MediaInfo media;
    media.readMedia(json);
    item->cid = media.cid;
    item->streamAdd = media.streamAdd;
    item->streamKey = media.streamKey;
    item->customerAdd = media.customerAdd;
    item->customerKey = media.customerKey;
    item->customerSd = media.customerSd;
    item->customerLd = media.customerLd;
    item->chatIp = media.chatIp;
    item->chatPort = media.chatPort;
    item->limitedNum = media.limitedNum;
    // Taken from the reply itself, not from MediaInfo; limitedNum above is a separate value under
    // a key of almost the same name.
    item->limitNum = json->getInt("limit_num", 0);
}

// Without the context object the record keeps the channel it already had. With one, a missing app
// id becomes 1068 and a missing subtag 0, whatever was there before.
void ReadChannel(vqLiveItemInfo* item, vqJson* json) {
    vqJson* channel = json->getObject("additionalContext", false);
    if (!channel)
        return;
    item->appId = channel->getInt("channelAppid", vqLiveItemInfo::kAppId);
    item->subTag = channel->getInt("subtag", 0);
}

}  // namespace

int64_t LegacyLiveServerTime() {
    return g_serverTime;
}

void SetLegacyLiveServerTime(int64_t time) {
    g_serverTime = time;
}

// The record is autoreleased, so a caller that keeps it past the current pool must retain it.
vqLiveItemInfo* vqLiveItemInfo::create() {
    vqLiveItemInfo* item = new vqLiveItemInfo();
    item->autorelease();
    return item;
}

// Nothing is reset first: a null reply leaves the record as it was, and a reply without a basic
// tag keeps the earlier id, name and times. The lesson type is not read here either, so liveType
// stays as the caller set it.
bool vqLiveItemInfo::readFromDetail(vqJson* json) {
    if (!json)
        return true;
    if (vqJson* tag = json->getObject("basic_tag", false))
        ReadBasicTag(this, tag);
    teacherName = LiveString(json, "teacher_name");
    // A missing price or subject becomes -1 here, but 0 when a draft is read.
    livePrice = json->getInt("live_price", -1);
    subject = json->getInt("subject", -1);
    scope = LiveRangeText(json);
    grade = LiveIntList(json, "grade");
    recRole = LiveIntList(json, "rec_role");
    ReadMedia(this, json);
    SetLegacyLiveServerTime(json->getInt64("timestamp", 0));
    reviewUrl = LiveString(json, "review_url");
    isReview = json->getInt("is_review", 0) != 0;
    orderNo = LiveString(json, "order_no");
    orderState = json->getInt("order_state", 0);
    ReadChannel(this, json);
    return true;
}

// Clears before the null check, so extras of an earlier reply never linger. The attachments keep
// fromDraft false, which marks them as files not to be uploaded from this computer.
void vqLiveItemInfo::readExtras(vqJson* json) {
    detail.clear();
    teacherDetail.clear();
    attach.clear();
    if (!json)
        return;
    std::vector<std::pair<std::string, std::string>> files;
    ReadLiveAttTags(json, &detail, &teacherDetail, &files);
    for (auto& [unique, fileName] : files)
        attach.push_back({std::move(unique), std::move(fileName)});
}

// A null draft gives a record of defaults and still returns true. On false the record has been
// filled all the same, so callers must go by the result.
bool vqLiveItemInfo::readFromJson(vqJson* json) {
    reset();
    if (!json)
        return true;
    // Must be known before the type is mapped, because the same number differs by design: type 1
    // is a course in a second-design draft but a meeting in a first-design one.
    draftDesign = LiveDraftDesign(json);
    const int type = json->getInt("type", 0);
    if (draftDesign == kSecondDesign)
        liveType = type == kSecondMeeting ? kMeeting : kCourse;
    else
        liveType = type == kCourse ? kCourse : kMeeting;
    id = LiveString(json, "id");
    name = LiveString(json, "name");
    owner = json->getInt("owner", 0);
    beginT = json->getInt64("begin_t", 0);
    teacherName = LiveString(json, "teacher_name");
    headImg = LiveString(json, "teacher_image");
    img = LiveString(json, "cover");
    scope = LiveString(json, "scope");
    livePrice = json->getInt("price", 0);
    introduce = LiveString(json, "desc");
    grade = LiveIntList(json, "grade");
    subject = json->getInt("subject", 0);
    recRole = LiveIntList(json, "visible");
    appId = json->getInt("app_id", kAppId);
    subTag = json->getInt("sub_tag", 0);
    isDraft = json->getBool("isdraft", false);
    detail = LiveString(json, "detail");
    teacherDetail = LiveString(json, "teacher_detail");
    // The true sets fromDraft: files named by a draft are the user's own and may be uploaded.
    for (vqJson* file : LiveObjects(json, "attach"))
        attach.push_back({LiveString(file, "unique"), LiveString(file, "name"), true});
    return !(draftDesign == kSecondDesign && type == kSecondSeries);
}

// End time, entry times and localContent are not stored, so they are back at their defaults after
// a draft is written and read again.
void vqLiveItemInfo::writeToJson(vqJson* json) const {
    json->setStdString("id", id);
    // Reverses the mapping of readFromJson: a meeting, held as liveType 1, goes back as 2 into a
    // second-design draft and as 1 into a first-design one.
    if (draftDesign == kSecondDesign)
        json->setInt("type", isMeeting() ? kSecondMeeting : kSecondCourse);
    else
        json->setInt("type", liveType);
    json->setInt(kLiveDraftDesignKey, draftDesign);
    json->setStdString("name", name);
    json->setInt("owner", owner);
    json->setInt64("begin_t", beginT);
    json->setStdString("teacher_name", teacherName);
    json->setStdString("teacher_image", headImg);
    json->setStdString("cover", img);
    json->setStdString("scope", scope);
    json->setInt("price", livePrice);
    json->setStdString("desc", introduce);
    SetLiveIntArray(json, "grade", grade);
    json->setInt("subject", subject);
    SetLiveIntArray(json, "visible", recRole);
    json->setInt("app_id", appId);
    json->setInt("sub_tag", subTag);
    json->setBool("isdraft", isDraft);
    json->setStdString("detail", detail);
    json->setStdString("teacher_detail", teacherDetail);
    for (const vqLegacyAttachment& file : attach) {
        vqJson* entry = new vqJson();
        entry->setStdString("name", file.name);
        entry->setStdString("unique", file.unique);
        json->appendObjectToArray("attach", entry, true);
    }
}

// A draft's id is left out. The two images are written only when set, while the name and
// introduction are written even when empty.
void vqLiveItemInfo::writeBasicTag(vqJson* json) const {
    if (!isDraft)
        json->setStdString("id", id);
    json->setStdString("name", name);
    json->setInt64("begin_t", beginT);
    json->setInt("owner", owner);
    if (!img.empty())
        json->setStdString("img", img);
    if (!headImg.empty())
        json->setStdString("head_img", headImg);
    json->setStdString("introduce", introduce);
}

// Joins address and suffix with no separator. Quality 2 takes customerKey, 1 takes customerSd, and
// any other value, such as 0 or 3, falls to customerLd.
void vqLiveItemInfo::getPlayUrl(std::string* url, int quality) const {
    const std::string& suffix = quality == 2 ? customerKey : quality == 1 ? customerSd : customerLd;
    *url = customerAdd + suffix;
}

bool vqLiveItemInfo::isHost() const {
    return LiveLoginUserId() == owner || hostFlag;
}

// Both bounds are exclusive. With tmLiverenter 100, tmViewenter 160 and endT 200, a host or
// permitted broadcaster gets in at server time 130 and a viewer does not; at 200 nobody does.
bool vqLiveItemInfo::canEnterRoom() const {
    const int64_t enter = isHost() || mayBroadcast ? tmLiverenter : tmViewenter;
    const int64_t now = LegacyLiveServerTime();
    return enter < now && now < endT;
}
