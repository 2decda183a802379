#include "features/chat/core/vqIMRecordItemInfo.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/im/vqIMCmdInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

vqIMRecordItemInfo::ContentFactory g_contentFactory = nullptr;

// "P1" of a withdraw: one positive decimal id, nothing else.
int64_t withdrawnId(const char* text) {
    if (text == nullptr || *text < '0' || *text > '9')
        return 0;
    errno = 0;
    char* end = nullptr;
    unsigned long long id = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || id > static_cast<unsigned long long>(INT64_MAX))
        return 0;
    return static_cast<int64_t>(id);
}

}  // namespace

void vqIMRecordItemInfo::setContentFactory(ContentFactory factory) {
    g_contentFactory = factory;
}

vqIMRecordItemInfo* vqIMRecordItemInfo::create(vqIMItemBaseObject* recordList, vqJson* json) {
    auto* record = new vqIMRecordItemInfo(recordList);
    record->autorelease();
    if (json != nullptr)
        record->fromJson(json);
    record->afterLoad();
    return record;
}

vqIMRecordItemInfo::vqIMRecordItemInfo(vqIMItemBaseObject* recordList)
    : vqIMItemBaseObject(recordList, kRecord) {}

vqIMRecordItemInfo::~vqIMRecordItemInfo() {
    dropContent();
}

void vqIMRecordItemInfo::dropContent() {
    if (m_content != nullptr)
        m_content->release();
    m_content = nullptr;
    m_bContentTried = false;
}

void vqIMRecordItemInfo::setCbId(std::string cbId) {
    m_strCbId = std::move(cbId);
    m_nCbIdHash = vq_string_hash(m_strCbId.c_str(), 0);
}

void vqIMRecordItemInfo::setBody(std::string body) {
    m_strBody = std::move(body);
    dropContent();
}

void vqIMRecordItemInfo::fromJson(vqJson* json) {
    m_nId = json->getInt64("id", 0);
    m_nZoneId = json->getInt("zone_id", 0);
    m_nFrom = json->getInt("from", 0);
    m_nTo = json->getInt("to", 0);
    m_nTs = json->getInt64("ts", 0);
    m_strSessionId = json->getString("session_id", "");
    setCbId(json->getString("cb_id", ""));
    setBody(json->getString("body", ""));
    m_nStatus = json->getInt("status", kUnset);
    m_nReadFlag = json->getInt("readflag", 0);
    m_nSequenceId = json->getInt("sequenceid", 0);
    m_nErrorCode = json->getInt("errorCode", 0);
}

bool vqIMRecordItemInfo::toJson(vqJson* json, Form form) {
    if (json == nullptr)
        return false;
    json->setInt64("id", m_nId);
    json->setInt("zone_id", m_nZoneId);
    json->setInt("from", m_nFrom);
    json->setInt("to", m_nTo);
    json->setInt64("ts", m_nTs);
    json->setStdString("session_id", m_strSessionId);
    json->setStdString("cb_id", m_strCbId);
    std::string body = m_strBody;
    if (form == Form::Store && m_nErrorCode > 0) {
        // The refusal lives inside the stored body, so it survives a reload.
        vqJson parsed;
        if (parsed.parse(m_strBody.c_str())) {
            parsed.setInt("errorCode", m_nErrorCode);
            body.clear();
            parsed.toString(&body);
        }
    }
    json->setStdString("body", body);
    if (form == Form::Wire)
        return true;
    json->setInt("status", m_nStatus);
    json->setInt("readflag", m_nReadFlag);
    json->setInt("sequenceid", m_nSequenceId);
    if (m_nErrorCode > 0)
        json->setInt("errorCode", m_nErrorCode);
    if (form == Form::Store) {
        vqWeChatContentBaseInfor* content = getContent();
        int chatType = content ? content->getChatType() : 0;
        json->setInt("chattype", chatType);
        json->setStdString("chattext",
                           chatType == vqWeChatContentBaseInfor::kChatText ? content->getText() : "");
    }
    return true;
}

vqIMCmdInfo* vqIMRecordItemInfo::toSpeakCmd() {
    vqJson wire;
    toJson(&wire, Form::Wire);
    auto* cmd = new vqIMCmdInfo();
    cmd->autorelease();
    cmd->build(m_nZoneId != 0 ? "Chat.ZoneSpeak" : "Chat.Speak", &wire);
    return cmd;
}

vqWeChatContentBaseInfor* vqIMRecordItemInfo::getContent() {
    if (m_bContentTried)
        return m_content;
    m_bContentTried = true;
    if (g_contentFactory == nullptr || m_strBody.empty() || m_strBody.size() > kMaxContentBody)
        return nullptr;
    vqJson body;
    if (!body.parse(m_strBody.c_str()))
        return nullptr;
    vqWeChatContentBaseInfor* content = g_contentFactory(&body);
    if (content == nullptr)
        return nullptr;
    content->setParent(this);
    if (!content->parse(&body))
        return nullptr;
    content->retain();
    m_content = content;
    return m_content;
}

bool vqIMRecordItemInfo::save() {
    vqImLocalStorage* storage = getLocalStorage();
    if (storage == nullptr || storage->db() == nullptr)
        return false;
    vqJson json;
    toJson(&json, Form::Store);
    return storage->db()->storeRecord(&json);
}

bool vqIMRecordItemInfo::resend() {
    if (m_nStatus < kSent) {
        if (auto* list = dynamic_cast<vqIMRecordList*>(getParent()))
            list->queueSend(this);
    }
    return true;
}

bool vqIMRecordItemInfo::isMine() {
    return m_nFrom != 0 && m_nFrom == signedInUserId();
}

bool vqIMRecordItemInfo::extractCommand(vqJson* out) {
    vqJson body;
    if (out == nullptr || m_strBody.empty() || !body.parse(m_strBody.c_str()) ||
        std::strcmp(body.getString("Type", ""), "cmd") != 0)
        return false;
    const char* command = body.getString("Cmd", "");
    out->setString("type", command);
    out->setStdString("cbid", m_strCbId);
    out->setInt("userid", m_nFrom);
    const char* param = body.getString("P2", "");
    if (*param != '\0')
        out->setString("param", param);
    std::vector<int64_t> ids;
    if (std::strcmp(command, "CancleMessage") == 0) {
        if (int64_t id = withdrawnId(body.getString("P1", "")); id != 0)
            ids.push_back(id);
    } else if (std::strcmp(command, "DeleteMessage") == 0) {
        // "P1" is the text of a JSON array: its key-less member once read.
        vqJson list;
        std::vector<int64_t> named;
        if (list.parse(body.getString("P1", "")))
            list.getInt64Vector(nullptr, &named);
        for (int64_t id : named) {
            if (id > 0)
                ids.push_back(id);
        }
    }
    out->addInt64Vector("recordlist", &ids);
    return true;
}
