/*
 * Fills a lesson from server replies or a draft, writes it back as a draft or a publish tag, and
 * works out from the result who may enter, what is free or bought and which stream plays. The
 * server path is readFromDetail(), then readExtras(); neither calls reset(), so what they do not
 * touch keeps its earlier value. The draft path is readFromJson(), which resets first, and
 * writeToJson(), which uses the same keys. readFromDetail() also stores the reply's timestamp in a
 * value shared by all lessons, which the entry tests take as the current time.
 */
#include "features/live/vqLiveItemInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveDraftFile.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/widgets/controls/CLCText.h"

#include <limits>

namespace vqLiveVideoV2 {
namespace {

// Replaced by readFromDetail(), not advanced by a timer: between reads it stands still, and the
// entry tests keep giving the same answer for unchanged lessons.
int64_t g_lastServerTime = 0;

// Both ends are included: 2147483647 passes, 2147483648 does not. writeBasicTag() asks this before
// it narrows a time with a cast, which would otherwise change the value silently.
bool FitsServerTime(int64_t time) {
    return time >= std::numeric_limits<int32_t>::min() && time <= std::numeric_limits<int32_t>::max();
}

void AddStringArray(vqJson* json, const char* key, const std::vector<std::string>& values) {
    // The pointers borrow the strings' own buffers, so `values` must stay unchanged until the
    // array has been added.
    std::vector<const char*> texts;
    for (const std::string& text : values)
        texts.push_back(text.c_str());
    if (texts.empty())
        json->setEmptyArray(key);
    else
        json->addStringVector(key, &texts);
}

}  // namespace

int64_t LiveLastServerTime() {
    return g_lastServerTime;
}

void SetLiveLastServerTime(int64_t time) {
    g_lastServerTime = time;
}

vqLiveItemInfo* vqLiveItemInfo::create() {
    vqLiveItemInfo* item = new vqLiveItemInfo();
    // The pool takes over the reference from `new`, so a caller that keeps the item for longer
    // must retain it.
    item->autorelease();
    return item;
}

// Fields are copied by hand, so a new one must be added here and in reset(). The copy constructor
// relies on this list too.
vqLiveItemInfo& vqLiveItemInfo::operator=(const vqLiveItemInfo& other) {
    if (this == &other)
        return *this;
    // The CCObject part is left out on purpose: the reference count belongs to the object, and
    // copying it would upset this object's own retains and releases.
    static_cast<MediaInfo&>(*this) = other;
    liveType = other.liveType;
    id = other.id;
    name = other.name;
    owner = other.owner;
    beginT = other.beginT;
    endT = other.endT;
    tmViewenter = other.tmViewenter;
    tmLiverenter = other.tmLiverenter;
    tmRoomclose = other.tmRoomclose;
    teacherName = other.teacherName;
    headImg = other.headImg;
    img = other.img;
    introduce = other.introduce;
    detail = other.detail;
    teacherDetail = other.teacherDetail;
    attach = other.attach;
    scope = other.scope;
    grade = other.grade;
    recRole = other.recRole;
    subject = other.subject;
    livePrice = other.livePrice;
    joinNum = other.joinNum;
    onlineNum = other.onlineNum;
    isBuy = other.isBuy;
    super = other.super;
    liveState = other.liveState;
    reviewUrl = other.reviewUrl;
    isReview = other.isReview;
    privilege = other.privilege;
    reviewPrice = other.reviewPrice;
    livePriceOne = other.livePriceOne;
    reviewPriceOne = other.reviewPriceOne;
    liverBak = other.liverBak;
    aides = other.aides;
    isBuyReview = other.isBuyReview;
    subCount = other.subCount;
    subCurrent = other.subCurrent;
    isDraft = other.isDraft;
    saveTime = other.saveTime;
    meetingMembers = other.meetingMembers;
    membersLoaded = other.membersLoaded;
    replayPos = other.replayPos;
    subLive = other.subLive;
    recLocal = other.recLocal;
    return *this;
}

// The constructor relies on this to give the plain numbers and flags their first values, as the
// header sets none.
void vqLiveItemInfo::reset() {
    static_cast<MediaInfo&>(*this) = MediaInfo();
    liveType = -1;
    id.clear();
    name.clear();
    owner = 0;
    beginT = endT = tmViewenter = tmLiverenter = tmRoomclose = 0;
    teacherName.clear();
    headImg.clear();
    img.clear();
    introduce.clear();
    detail.clear();
    teacherDetail.clear();
    attach.clear();
    scope.clear();
    grade.clear();
    recRole.clear();
    subject = -1;
    livePrice = -1;
    joinNum = onlineNum = 0;
    isBuy = false;
    super = false;
    liveState = 1;
    reviewUrl.clear();
    isReview = true;
    privilege = 0;
    // -1 stands for a price that was not given, as in readFromDetail(), and is kept apart from a
    // price of 0; areSubsFree() depends on the difference.
    reviewPrice = livePriceOne = reviewPriceOne = -1;
    liverBak.clear();
    aides.clear();
    isBuyReview = false;
    subCount = 0;
    subCurrent = SubLiveInfo();
    isDraft = false;
    saveTime = 0;
    meetingMembers.clear();
    membersLoaded = false;
    replayPos = 0;
    recLocal.clear();
    subLive.clear();
}

void vqLiveItemInfo::readBasicTag(vqJson* tag) {
    id = LiveString(tag, "id");
    name = LiveString(tag, "name");
    beginT = LiveTime32(tag, "begin_t");
    endT = LiveTime32(tag, "end_t");
    owner = tag->getInt("owner", 0);
    img = LiveString(tag, "img");
    // A tag without head_img leaves the earlier picture in place, which matters when the same
    // object is read again.
    if (tag->findNode("head_img", false))
        headImg = LiveString(tag, "head_img");
    introduce = LiveString(tag, "introduce");
    onlineNum = tag->getInt("online_num", 0);
    joinNum = tag->getInt("join_num", 0);
    isBuy = tag->getInt("is_buy", 0) != 0;
    tmViewenter = LiveTime32(tag, "tm_viewenter");
    tmLiverenter = LiveTime32(tag, "tm_liverenter");
    tmRoomclose = LiveTime32(tag, "tm_roomclose");
    liveState = tag->getInt("live_state", 1);
    // State 4 is folded into 2, so later tests such as the one in showCountText() treat both
    // alike.
    if (liveState == 4)
        liveState = 2;
    super = tag->getInt("super", 0) == 1;
    privilege = tag->getInt("privilege", 0);
    isBuyReview = tag->getInt("is_buy_review", 0) != 0;
    // Bit 0 is added here for a supervising visitor and for the owner of a lesson that is not
    // `super`, which makes isHostSide() true for them. A server privilege of 2 becomes 3. `owner`
    // and `super` must have been read by now.
    if (vqLiveVisitFlags::IsSupervising() || (LiveLoginUserId() == owner && !super))
        privilege |= 1;
}

// A null reply changes nothing. Without a basic_tag or a sub_current, the earlier values of those
// parts stay.
bool vqLiveItemInfo::readFromDetail(vqJson* json) {
    if (!json)
        return true;
    if (vqJson* tag = json->getObject("basic_tag", false))
        readBasicTag(tag);
    liveType = json->getInt("live_type", -1);
    teacherName = LiveString(json, "teacher_name");
    livePrice = json->getInt("live_price", -1);
    subject = json->getInt("subject", -1);
    scope = LiveRangeText(json);
    grade = LiveIntList(json, "grade");
    recRole = LiveIntList(json, "rec_role");
    readMedia(json);
    SetLiveLastServerTime(json->getInt64("timestamp", 0));
    reviewUrl = LiveString(json, "review_url");
    isReview = json->getInt("is_review", 0) != 0;
    replayPos = json->getInt("replay_pos", 0);
    // Provisional: readExtras() replaces this with the number of listed sub-lessons, so it has to
    // run after this method for that count to stand.
    subCount = json->getInt("sub_id", 0);
    if (vqJson* current = json->getObject("sub_current", false)) {
        // Read into a fresh object, so that nothing of the previous current sub-lesson can linger.
        SubLiveInfo sub;
        sub.readFromDetail(current);
        subCurrent = sub;
    }
    reviewPrice = json->getInt("review_price", -1);
    livePriceOne = json->getInt("live_price_one", -1);
    reviewPriceOne = json->getInt("review_price_one", -1);
    return true;
}

// The introductions and courseware are emptied even for a null reply, while hosts, aides and
// sub-lessons are then left as they were.
void vqLiveItemInfo::readExtras(vqJson* json) {
    detail.clear();
    teacherDetail.clear();
    attach.clear();
    if (!json)
        return;
    std::vector<std::pair<std::string, std::string>> files;
    ReadLiveAttTags(json, &detail, &teacherDetail, &files);
    // The strings are moved out of `files`, which is not used again. The false marks server files,
    // against the true set by readFromJson().
    for (auto& [unique, name] : files)
        attach.push_back({std::move(unique), std::move(name), false});
    liverBak = LiveStringList(json, "liver_bak");
    aides = LiveStringList(json, "aides");
    subLive.clear();
    for (vqJson* element : LiveObjects(json, "sub_live")) {
        SubLiveInfo sub;
        sub.readFromDetail(element);
        subLive.push_back(std::move(sub));
    }
    // An empty list keeps the count from readFromDetail().
    if (!subLive.empty())
        subCount = static_cast<int32_t>(subLive.size());
}

// A null draft leaves a freshly reset lesson. Prices absent from a draft become 0, not the -1 of a
// server reply.
void vqLiveItemInfo::readFromJson(vqJson* json) {
    reset();
    if (!json)
        return;
    id = LiveString(json, "id");
    liveType = json->getInt("type", 0);
    // A first-design draft counts 0 for a course and anything else for a meeting.
    if (LiveDraftDesign(json) == 1)
        liveType = liveType == 0 ? kCourse : kMeeting;
    name = LiveString(json, "name");
    owner = json->getInt("owner", 0);
    // Read at 64 bits, while a server reply goes through LiveTime32(); the range is checked only
    // when writeBasicTag() runs.
    beginT = json->getInt64("begin_t", 0);
    endT = json->getInt64("end_t", 0);
    teacherName = LiveString(json, "teacher_name");
    headImg = LiveString(json, "teacher_image");
    img = LiveString(json, "cover");
    scope = LiveString(json, "scope");
    livePrice = json->getInt("price", 0);
    livePriceOne = json->getInt("price_one", 0);
    reviewPrice = json->getInt("review_price", 0);
    reviewPriceOne = json->getInt("review_price_one", 0);
    introduce = LiveString(json, "desc");
    grade = LiveIntList(json, "grade");
    subject = json->getInt("subject", 0);
    recRole = LiveIntList(json, "visible");
    isDraft = json->getBool("isdraft", false);
    detail = LiveString(json, "detail");
    teacherDetail = LiveString(json, "teacher_detail");
    isReview = json->getBool("is_review", false);
    isRec = json->getInt("is_rec", 0) > 0;
    recUrl = LiveString(json, "rec_url");
    recLocal = isRec ? LiveString(json, "rec_local") : std::string();
    for (vqJson* file : LiveObjects(json, "attach"))
        attach.push_back({LiveString(file, "unique"), LiveString(file, "name"), true});
    for (vqJson* element : LiveObjects(json, "sub_live")) {
        SubLiveInfo sub;
        // Both prices are handed down, so they must be read before this loop.
        sub.readFromJson(element, livePriceOne, reviewPriceOne);
        subLive.push_back(std::move(sub));
    }
    liverBak = LiveStringList(json, "liver_bak");
    aides = LiveStringList(json, "liver_aide");
    // Comes last because it needs the type and the finished list of sub-lessons.
    takeCurrentSubWhenUnset();
}

// A change to a key or value form here needs the same change in readFromJson(). The names differ
// from the server's: the picture is "cover" here but "img" in the basic tag.
void vqLiveItemInfo::writeToJson(vqJson* json) const {
    json->setStdString("id", id);
    json->setInt("type", liveType);
    json->setStdString("name", name);
    json->setInt("owner", owner);
    json->setInt64("begin_t", beginT);
    json->setInt64("end_t", endT);
    json->setStdString("teacher_name", teacherName);
    json->setStdString("teacher_image", headImg);
    json->setStdString("cover", img);
    json->setStdString("scope", scope);
    json->setInt("price", livePrice);
    json->setInt("price_one", livePriceOne);
    json->setInt("review_price", reviewPrice);
    json->setInt("review_price_one", reviewPriceOne);
    json->setStdString("desc", introduce);
    SetLiveIntArray(json, "grade", grade);
    json->setInt("subject", subject);
    SetLiveIntArray(json, "visible", recRole);
    json->setBool("isdraft", isDraft);
    json->setStdString("detail", detail);
    json->setStdString("teacher_detail", teacherDetail);
    json->setBool("is_review", isReview);
    // A series writes no recording keys, so it reads back with isRec false and recLocal empty.
    if (liveType != kSeries) {
        json->setInt("is_rec", isRec ? 1 : 0);
        json->setStdString("rec_url", recUrl);
        if (!recLocal.empty())
            json->setStdString("rec_local", recLocal);
    }
    for (const LiveAttachment& file : attach) {
        vqJson* entry = new vqJson();
        entry->setStdString("name", file.name);
        entry->setStdString("unique", file.unique);
        json->appendObjectToArray("attach", entry, true);
    }
    writeSubLives(json);
    AddStringArray(json, "liver_bak", liverBak);
    AddStringArray(json, "liver_aide", aides);
    // The first design reads "type" in this design's codes by this mark.
    json->setInt(kLiveDraftDesignKey, 2);
}

bool vqLiveItemInfo::writeBasicTag(vqJson* json) const {
    // Checked before anything is allocated or added, so a refusal leaves `json` as it was. The
    // times of sub-lessons are not looked at.
    if (!FitsServerTime(beginT) || !FitsServerTime(endT))
        return false;
    vqJson* tag = new vqJson();
    // A draft goes out without its id.
    if (!isDraft)
        tag->setStdString("id", id);
    tag->setStdString("name", name);
    tag->setInt("begin_t", static_cast<int32_t>(beginT));
    tag->setInt("end_t", static_cast<int32_t>(endT));
    tag->setInt("owner", owner);
    if (!img.empty())
        tag->setStdString("img", img);
    if (!headImg.empty())
        tag->setStdString("head_img", headImg);
    tag->setStdString("introduce", introduce);
    json->setObject("basic_tag", tag, true);
    return true;
}

// The sub_id is the place in the list counted from 1 and is made anew on each write: once the
// first of three is removed, the other two are written as 1 and 2.
void vqLiveItemInfo::writeSubLives(vqJson* json) const {
    json->setEmptyArray("sub_live");
    int position = 0;
    for (const SubLiveInfo& sub : subLive) {
        vqJson* entry = new vqJson();
        entry->setInt("sub_id", ++position);
        sub.writeToJson(entry, livePriceOne, reviewPriceOne);
        json->appendObjectToArray("sub_live", entry, true);
    }
}

// Gives a series draft the sub-lesson that canEnterRoom() judges by. A non-zero begin or end means
// one is already set, and it is kept.
void vqLiveItemInfo::takeCurrentSubWhenUnset() {
    if (liveType != kSeries || subLive.empty() || subCurrent.beginT != 0 || subCurrent.endT != 0)
        return;
    if (const SubLiveInfo* current = findCurrentSub())
        subCurrent = *current;
}

// A series with no current sub-lesson falls through to its own media.
void vqLiveItemInfo::getPlayUrl(std::string* url, int quality, bool* live) const {
    if (liveType == kSeries) {
        if (const SubLiveInfo* current = findCurrentSub()) {
            current->getPlayUrl(url, quality, live);
            return;
        }
    }
    MediaInfo::getPlayUrl(url, quality, live);
}

// Being the owner is enough for an ordinary lesson; for a `super` one the owner must also be
// supervising.
bool vqLiveItemInfo::isHost() const {
    return LiveLoginUserId() == owner && (!super || vqLiveVisitFlags::IsSupervising());
}

// Wider than isHost(): a supervising visitor who is not the owner passes through the bit that
// readBasicTag() adds.
bool vqLiveItemInfo::isHostSide() const {
    return isHost() || (privilege & 3) != 0;
}

// Both ends are excluded: with entry at 100 and end at 200, server times 101 to 199 pass, while
// 100 and 200 do not. The host side has its own entry time. A series is judged by subCurrent, and
// its own times play no part.
bool vqLiveItemInfo::canEnterRoom() const {
    const bool series = liveType == kSeries;
    const int64_t enter = isHostSide() ? (series ? subCurrent.tmLiverenter : tmLiverenter)
                                       : (series ? subCurrent.tmViewenter : tmViewenter);
    const int64_t end = series ? subCurrent.endT : endT;
    const int64_t now = LiveLastServerTime();
    return enter < now && now < end;
}

// The side is decided by this lesson's owner and privilege; only the times come from the
// sub-lesson.
bool vqLiveItemInfo::canEnterSubRoom(const SubLiveInfo& sub) const {
    const int64_t enter = isHostSide() ? sub.tmLiverenter : sub.tmViewenter;
    const int64_t now = LiveLastServerTime();
    return enter < now && now < sub.endT;
}

// Either kind of purchase counts, and an empty list gives true.
bool vqLiveItemInfo::areAllSubsBought() const {
    for (const SubLiveInfo& sub : subLive) {
        if (!sub.isBuy && !sub.isBuyReview)
            return false;
    }
    return true;
}

bool vqLiveItemInfo::areSubsFree() const {
    const bool ended = isEnded();
    for (const SubLiveInfo& sub : subLive) {
        if (ended) {
            if (reviewPriceOne < 0)
                return reviewPrice <= 0;
            if (sub.reviewPrice > 0)
                return false;
        } else {
            if (livePriceOne < 0)
                return livePrice <= 0;
            if (sub.livePrice > 0)
                return false;
        }
    }
    return true;
}

SubLiveInfo* vqLiveItemInfo::findCurrentSub() {
    // Casting const away is legal because this overload runs on a non-const object. The pointer
    // leads into subLive and must not be kept across changes to that vector.
    return const_cast<SubLiveInfo*>(static_cast<const vqLiveItemInfo*>(this)->findCurrentSub());
}

// Takes the first match in list order: with states 3, 5, 2, 1 the third is returned. Null means
// that none is left to run.
const SubLiveInfo* vqLiveItemInfo::findCurrentSub() const {
    for (const SubLiveInfo& sub : subLive) {
        if (sub.liveState < 3 || sub.liveState == 4)
            return &sub;
    }
    return nullptr;
}

void vqLiveItemInfo::showCountText(CLCBase* layout, const char* widgetName) const {
    // A null layout, an unknown name and a widget of another class all give a null label, and
    // nothing is done.
    auto* label = layout ? dynamic_cast<CLCText*>(layout->FindByName(widgetName)) : nullptr;
    if (!label)
        return;
    const char* format = nullptr;
    int32_t count = joinNum;
    if (liveState == 2 || liveState == 3) {
        format = liveState == 2 ? "@livevideo_watchingcount" : "@livevideo_watchedcount";
        count = onlineNum;
    } else if (liveType == kMeeting) {
        label->setVisible(false);
        return;
    } else {
        // A price of 0 or the -1 of a price not given selects the wanting text.
        format = livePrice < 1 ? "@livevideo_wantcount" : "@livevideo_purchasedcount";
    }
    std::string text;
    FormatRscString(&text, format, FormatLargeCount(count).c_str());
    label->fixedSize = false;
    label->SetText(text.c_str());
    const float width = label->getContentSize().width;
    // Puts the right edge on the layout's right edge for any anchor: in a layout 300 wide, a text
    // 80 wide with anchor 0.5 gets x 260 and covers 220 to 300. The width must therefore be read
    // after the text is set.
    label->setPositionX(layout->getContentSize().width - width + label->getAnchorPoint().x * width);
}

}  // namespace vqLiveVideoV2
