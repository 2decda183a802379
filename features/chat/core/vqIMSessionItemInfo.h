#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"
#include "features/chat/core/vqIMListenerSlot.h"

#include <cstdint>
#include <string>
#include <vector>

class vqIMRecordItemInfo;
class vqIMRecordList;
class vqJson;

// One conversation, between two users ("a-b", smaller id first) or in a zone ("z"), with the server's
// and this client's bookmarks and the listener of the screen that shows it.
class vqIMSessionItemInfo : public vqIMItemBaseObject {
public:
    using RecordList = const std::vector<vqIMRecordItemInfo*>*;
    using Listener = vqIMListenerSlot<RecordList>;
    // Longer ids, or ids holding control characters, are no sessions of this protocol.
    static constexpr size_t kMaxIdLength = 128;
    static bool isUsableId(const char* sessionId);

    // A new autoreleased session of the list, read from a stored row or a server element.
    static vqIMSessionItemInfo* create(vqIMItemBaseObject* list, vqJson* json);

    explicit vqIMSessionItemInfo(vqIMItemBaseObject* list);
    ~vqIMSessionItemInfo() override;

    // Made on first demand; once the link's session list is in, it catches up at once.
    vqIMRecordList* getRecordList();
    vqIMRecordList* recordListIfMade() const { return m_recordList; }

    // Server keys always; the local bookmarks only from a stored row (one holding "local_last_id").
    void updateInfo(vqJson* json);
    void toJson(vqJson* json) const;
    const std::string& getSessionId() const { return m_strSessionId; }
    unsigned sessionIdHash() const { return m_nSessionIdHash; }
    int getZoneId() const { return m_bZone ? m_nZoneId : 0; }
    bool getUserPair(int* a, int* b) const;

    vqIMSessionItemInfo* getSessionItem() override { return this; }

    bool save();
    bool saveNow();
    // Unread: the stored records of others later than the read time.
    void recountUnread(bool notify);
    // Sends the read time; it stays "not yet delivered" until the server acknowledges it.
    bool sendLastRead();
    void onLastReadAck() { m_bReadTimeUndelivered = false; }
    bool readTimeUndelivered() const { return m_bReadTimeUndelivered; }
    // Takes a server element's read time unless this client holds a later one the server has not had.
    // True when the read time changed.
    bool takeServerReadTime(vqJson* element);
    // "Chat.SessionUpt": acknowledged at once; newer messages save the session and fetch them (true).
    bool onSessionUpt(vqJson* json);

    Listener& listener() { return m_listener; }
    void notifyRecords(RecordList records, int code) { m_listener.notify(records, code); }

    int64_t m_nLastId = 0;
    int64_t m_nLastTs = 0;
    int64_t m_nLocalLastId = 0;
    int64_t m_nLocalFirstId = 0;
    int64_t m_nLastRead = 0;
    int m_nLocalNeedMore = 1;
    int64_t m_nLocalDeleteLastId = 0;
    int m_nUnread = 0;

    // Tells the service's listener about this session (codes of the service).
    void notifyService(int code);

private:
    void setSessionId(const char* sessionId);

    std::string m_strSessionId;
    unsigned m_nSessionIdHash = 0;
    bool m_bZone = false;
    int32_t m_nZoneId = 0;
    int32_t m_nUserA = 0;
    int32_t m_nUserB = 0;
    bool m_bReadTimeUndelivered = false;
    Listener m_listener;
    vqIMRecordList* m_recordList = nullptr;
};
