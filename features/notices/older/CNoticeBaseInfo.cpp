/*
 * Turns the server's notice objects into records and back, and derives from them what a list
 * shows: order, status text, colours and whether a notice still needs attention. The base class
 * handles the shared fields, and the inbox and outbox classes call its ParseJson and ToJson first,
 * then add their own. A record is usable only after ParseJson has returned true. A time of 0 means
 * that there is none, which is how an unread notice is told from a read one.
 */
#include "features/notices/older/CNoticeBaseInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <cstdio>
#include <cstring>
#include <new>

using namespace cocos2d;

namespace {

// The server sends 32-bit second counts; anything else is no time of a notice.
constexpr int64_t kMaxServerTime = 0xFFFFFFFFLL;
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kHandledText = {80, 80, 80};
constexpr ccColor3B kDoneStatus = {166, 166, 166};
constexpr ccColor3B kOpenStatus = {255, 0, 0};
constexpr ccColor3B kOtherStatus = {128, 128, 128};
// The closing quote is left out on purpose of matching, so that both a "topic" and a "topics" key
// at the start of an object are found.
constexpr const char* kTopicsMark = "{\"topic";

// Passes null through, so a failed allocation reaches the caller as null. A caller that keeps the
// record has to retain it.
template <typename Record>
Record* Autoreleased(Record* record) {
    if (record)
        record->autorelease();
    return record;
}

// 4294967295 is the last value accepted; 4294967296, 0 and negative values give 0. The offset is
// applied only to valid times, so a missing read_time stays exactly 0 and IsRead stays false.
int64_t ReadServerTime(vqJson* json, const char* key) {
    const int64_t value = json->getInt64(key, 0);
    return value > 0 && value <= kMaxServerTime ? vq_sub_local_offset(value) : 0;
}

bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > CNoticeBaseInfo::kMaxIdBytes)
        return false;
    // The bytes are taken as unsigned, because with a signed char those of UTF-8 text above 0x7f
    // would be negative and be refused as control characters.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// The choices walk: negative ids and empty texts are skipped, id 0 or one above 3 ends it; only the
// choice sets {1}, {1,2} and {1,2,3} count.
int ReadChoices(vqJson* json, std::string* texts) {
    std::vector<vqJsonNode*>* items = json->getArray("ack_items");
    unsigned mask = 0;
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        if (!item)
            continue;
        const int id = item->getInt("id", -1);
        if (id < 0)
            continue;
        // Also guards the array index and the shift below, which need an id from 1 to 3.
        if (id == 0 || id > CNoticeBaseInfo::kMaxChoices)
            break;
        const char* text = item->getString("text", "");
        if (!*text)
            continue;
        texts[id - 1] = text;
        mask |= 1u << (id - 1);
    }
    // Bit 0 stands for id 1, so ids 1 and 2 give 3 and count as two choices. Ids 1 and 3 give 5,
    // which counts as none, although their texts have been written; only the first ack_count texts
    // may be used. A repeated id replaces its text and leaves the mask as it was.
    switch (mask) {
        case 1:
            return 1;
        case 3:
            return 2;
        case 7:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

CNoticeBaseInfo* CNoticeBaseInfo::create() {
    return Autoreleased(new (std::nothrow) CNoticeBaseInfo());
}

CNoticeInboxInfo* CNoticeInboxInfo::create() {
    return Autoreleased(new (std::nothrow) CNoticeInboxInfo());
}

CNoticeOutboxInfo* CNoticeOutboxInfo::create() {
    return Autoreleased(new (std::nothrow) CNoticeOutboxInfo());
}

bool CNoticeBaseInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    notice_id = json->getString("notice_id", "");
    body = json->getString("body", "");
    pub_time = ReadServerTime(json, "pub_time");
    publisher = json->getInt("publisher", 0);
    // By now the id, body, time and publisher have been overwritten, so after false the record
    // must not be taken for its former notice.
    if (!IsPlainId(notice_id) || body.empty() || publisher == 0 || pub_time == 0)
        return false;
    recv_range = json->getInt("recv_range", 0);
    tag_open = json->getInt("tag_open", 0);
    // ReadChoices writes only the texts it finds, so a record parsed a second time would otherwise
    // keep old ones.
    for (std::string& text : ack_texts)
        text.clear();
    ack_count = ReadChoices(json, ack_texts);
    return true;
}

vqJson* CNoticeBaseInfo::ToJson() const {
    auto* json = new vqJson();
    json->setStdString("notice_id", notice_id);
    json->setStdString("body", body);
    json->setInt64("pub_time", vq_add_local_offset(pub_time));
    json->setInt("publisher", publisher);
    json->setInt("tag_open", tag_open);
    json->setInt("recv_range", recv_range);
    for (int i = 0; i < ack_count; ++i) {
        auto* item = new vqJson();
        // Ids count from 1, as ReadChoices expects them when the object is read again.
        item->setInt("id", i + 1);
        item->setStdString("text", ack_texts[i]);
        json->appendObjectToArray("ack_items", item, true);
    }
    return json;
}

// Ids compare as bytes and not as numbers, so "10" comes before "9". The result is brought to -1,
// 0 or 1.
int CNoticeBaseInfo::Compare(const CNoticeBaseInfo* other) const {
    const int order = std::strcmp(notice_id.c_str(), other->notice_id.c_str());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The first character decides: a brace returns the whole body, an opening angle bracket starts the
// search for the mark, and anything else, even a leading space, gives an empty string. The part
// found inside markup runs to the end of the body, including whatever follows the object.
std::string CNoticeBaseInfo::FindBodyJson(const std::string& body) {
    if (body.empty())
        return std::string();
    if (body[0] != '<')
        return body[0] == '{' ? body : std::string();
    const size_t at = body.find(kTopicsMark);
    return at == std::string::npos ? std::string() : body.substr(at);
}

bool CNoticeInboxInfo::ParseJson(vqJson* json) {
    if (!CNoticeBaseInfo::ParseJson(json))
        return false;
    // The base has to be parsed first, because recv_range chooses the key: 100 reads area_id, any
    // other value zone_id. ToJson makes the same choice, and the two must stay alike.
    zone_id = json->getInt(recv_range == kRangeAreas ? "area_id" : "zone_id", 0);
    read_time = ReadServerTime(json, "read_time");
    ack_value = json->getInt("ack_value", 0);
    // Only the lowest bit counts: a tag_open of 3 opens replies, 2 does not.
    replyOpen = (tag_open & 1) != 0;
    return true;
}

vqJson* CNoticeInboxInfo::ToJson() const {
    vqJson* json = CNoticeBaseInfo::ToJson();
    json->setInt(recv_range == kRangeAreas ? "area_id" : "zone_id", zone_id);
    json->setInt64("read_time", vq_add_local_offset(read_time));
    json->setInt("ack_value", ack_value);
    return json;
}

bool CNoticeInboxInfo::IsHandled() const {
    return ack_count > 0 ? ack_value > 0 : IsRead();
}

ccColor3B CNoticeInboxInfo::GetTextColor() const {
    return IsHandled() ? kHandledText : kBlack;
}

// Not the plain opposite of IsHandled: a notice that was answered but has no read time counts as
// handled and still asks for attention.
bool CNoticeInboxInfo::NeedsAttention() const {
    return !IsRead() || (ack_count > 0 && ack_value == 0);
}

int CNoticeInboxInfo::Compare(const CNoticeBaseInfo* other) const {
    const int order = CNoticeBaseInfo::Compare(other);
    const auto* inbox = dynamic_cast<const CNoticeInboxInfo*>(other);
    // One notice may reach the same user in several zones, so equal ids are told apart by zone.
    // Against a record that is no inbox notice, the id alone decides.
    if (order != 0 || !inbox)
        return order;
    return zone_id < inbox->zone_id ? -1 : (zone_id > inbox->zone_id ? 1 : 0);
}

int CNoticeInboxInfo::GetStateBits() const {
    return (IsRead() ? kReadBit : 0) | (ack_value > 0 ? kAnsweredBit : 0);
}

// Takes over only the reading and answering state. A null or a record of another kind changes
// nothing, since the cast then gives null.
void CNoticeInboxInfo::CopyState(const CNoticeBaseInfo* other) {
    if (const auto* inbox = dynamic_cast<const CNoticeInboxInfo*>(other)) {
        read_time = inbox->read_time;
        ack_value = inbox->ack_value;
    }
}

// One choice is worded as a confirmation, two or three as a selection. Once an answer is asked,
// reading alone does not change the text.
std::string CNoticeInboxInfo::GetStatusText() const {
    const bool answered = ack_value > 0;
    const char* key = nullptr;
    if (ack_count == 0)
        key = IsRead() ? "@labeltxt_notice_readed" : "@labeltxt_notice_notread";
    else if (ack_count == 1)
        key = answered ? "@labeltxt_notice_confirmed" : "@labeltxt_notice_needconfirm";
    else
        key = answered ? "@labeltxt_notice_selected" : "@labeltxt_notice_needselect";
    return GetRscString(key, "");
}

ccColor3B CNoticeInboxInfo::GetStatusColor() const {
    return IsRead() && (ack_count == 0 || ack_value > 0) ? kDoneStatus : kOpenStatus;
}

bool CNoticeOutboxInfo::ParseJson(vqJson* json) {
    if (!CNoticeBaseInfo::ParseJson(json))
        return false;
    delivery_time = ReadServerTime(json, "delivery_time");
    std::vector<int> ids;
    json->getIntVector("to", &ids);
    to.clear();
    // Zero ids are dropped, so the receivers kept may be fewer than the server sent.
    for (int id : ids) {
        if (id != 0)
            to.push_back(id);
    }
    tag_filter = json->getInt("tag_filter", 0);
    status = json->getInt("status", 0);
    sms_text = json->getString("sms_text", "");
    sms_count = json->getInt("sms_count", 0);
    cost_sum = json->getInt("cost_sum", 0);
    return true;
}

vqJson* CNoticeOutboxInfo::ToJson() const {
    vqJson* json = CNoticeBaseInfo::ToJson();
    json->setInt64("delivery_time", vq_add_local_offset(delivery_time));
    json->addIntVector("to", &to);
    json->setInt("tag_filter", tag_filter);
    json->setInt("status", status);
    return json;
}

void CNoticeOutboxInfo::CopyState(const CNoticeBaseInfo* other) {
    if (const auto* outbox = dynamic_cast<const CNoticeOutboxInfo*>(other))
        status = outbox->status;
}

std::string CNoticeOutboxInfo::SmsInfoText() const {
    char text[256];
    // The table text must take two integers, first the message count and then the cost.
    std::snprintf(text, sizeof text, GetRscString("@labeltxt_notice_smsinfo", "(%d, %d)"), sms_count,
                  cost_sum);
    return text;
}

std::string CNoticeOutboxInfo::GetStatusText() const {
    const char* key = nullptr;
    if (status == kWaiting)
        key = "@labeltxt_notice_needissue";
    else if (status == kRejected)
        key = "@labeltxt_notice_rejected";
    else if (status == kReleased)
        key = "@labeltxt_notice_released";
    // An unknown status gives no text of its own, but the SMS counts are still added when there
    // are any.
    std::string text = key ? GetRscString(key, "") : "";
    if (HasSmsCounts())
        text += SmsInfoText();
    return text;
}

ccColor3B CNoticeOutboxInfo::GetStatusColor() const {
    if (status == kWaiting)
        return kBlack;
    // Released and unknown states share the last colour.
    return status == kRejected ? kDoneStatus : kOtherStatus;
}
