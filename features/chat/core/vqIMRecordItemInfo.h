#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"

#include <cstdint>
#include <string>

class vqJson;
class vqWeChatContentBaseInfor;

// One chat message: an envelope of ids, times and states around a body, the JSON text of its content.
class vqIMRecordItemInfo : public vqIMItemBaseObject {
public:
    enum Status { kComposed = 0, kFailed = 1, kSent = 2, kDelivered = 100, kUnset = 200 };
    // Larger bodies are kept and stored, but shown as records without content.
    static constexpr size_t kMaxContentBody = 1 << 20;

    using ContentFactory = vqWeChatContentBaseInfor* (*)(vqJson* body);
    // The process-wide hook that makes a content from a body; the chat service installs it.
    static void setContentFactory(ContentFactory factory);

    // A new autoreleased record of the list (null: a record without parent), filled from the JSON.
    static vqIMRecordItemInfo* create(vqIMItemBaseObject* recordList, vqJson* json);

    explicit vqIMRecordItemInfo(vqIMItemBaseObject* recordList);
    ~vqIMRecordItemInfo() override;

    void fromJson(vqJson* json);
    enum class Form { Full, Wire, Store };
    bool toJson(vqJson* json, Form form);
    // "Chat.ZoneSpeak" in a group session, else "Chat.Speak"; autoreleased.
    class vqIMCmdInfo* toSpeakCmd();
    // Made from the body on first request; null when the body is no message this client knows.
    vqWeChatContentBaseInfor* getContent();
    // Writes the record to the store the item tree reaches.
    bool save();
    bool isMine();
    // A record not yet accepted by the server goes to its list's send queue again; true.
    bool resend();
    // The command view of a command record: "type", "cbid", "userid", "recordlist", "param".
    bool extractCommand(vqJson* out);
    virtual bool afterLoad() { return true; }

    void setCbId(std::string cbId);
    // The body changes its content: it is made again on the next request.
    void setBody(std::string body);

    int64_t m_nId = 0;
    int32_t m_nZoneId = 0;
    int32_t m_nFrom = 0;
    int32_t m_nTo = 0;
    int64_t m_nTs = 0;
    std::string m_strSessionId;
    int32_t m_nSequenceId = 0;
    int32_t m_nStatus = kUnset;
    int32_t m_nReadFlag = 0;
    int32_t m_nErrorCode = 0;

    const std::string& cbId() const { return m_strCbId; }
    unsigned cbIdHash() const { return m_nCbIdHash; }
    const std::string& body() const { return m_strBody; }

private:
    void dropContent();

    std::string m_strCbId;
    unsigned m_nCbIdHash = 0;
    std::string m_strBody;
    vqWeChatContentBaseInfor* m_content = nullptr;
    bool m_bContentTried = false;
};
