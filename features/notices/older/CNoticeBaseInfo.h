#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CNoticeListView;
class vqJson;

// One notice of the older design as a list parsed it: what every notice has (sender, body, reply mode,
// receiver range, up to three answer choices). Times are kept in local seconds; the server's second counts
// are converted on reading and converted back on writing.
class CNoticeBaseInfo : public cocos2d::CCObject {
public:
    static constexpr int kMaxChoices = 3;
    // Receiver range kinds: single persons, areas (the zone id is an area id then).
    static constexpr int kRangePersons = 1;
    static constexpr int kRangeAreas = 100;
    // Longer ids are refused: a notice id is a short server token.
    static constexpr size_t kMaxIdBytes = 128;

    static CNoticeBaseInfo* create();
    ~CNoticeBaseInfo() override = default;

    // False when the object is not a notice: notice_id or body empty, publisher 0, pub_time 0 or not a
    // 32-bit server time, or an id that is too long or holds control characters.
    virtual bool ParseJson(vqJson* json);
    // A new object the caller owns.
    virtual vqJson* ToJson() const;
    virtual bool IsInbox() const { return false; }
    virtual bool IsOutbox() const { return false; }
    virtual cocos2d::ccColor3B GetTextColor() const { return {0, 0, 0}; }
    virtual bool NeedsAttention() const { return false; }
    virtual int Compare(const CNoticeBaseInfo* other) const;
    virtual int GetStateBits() const { return 0; }
    virtual void CopyState(const CNoticeBaseInfo* /*other*/) {}
    virtual std::string GetStatusText() const { return std::string(); }
    virtual cocos2d::ccColor3B GetStatusColor() const { return {0, 0, 0}; }
    virtual cocos2d::ccColor3B GetSecondColor() const { return {0, 0, 0}; }
    // Adds the record's three rows to the list.
    virtual bool BuildCells(CNoticeListView* list);
    // The red dot of the notice's news on its sender row, as that row is built.
    void AddUnreadDot(cocos2d::CCNode* senderRow);
    virtual bool HasSms() const { return false; }

    // The JSON part of a body: the whole body, or from the topics' object on inside markup; empty when the
    // body is plain markup.
    static std::string FindBodyJson(const std::string& body);

    std::string notice_id;
    std::string body;
    int64_t pub_time = 0;
    int publisher = 0;
    int tag_open = 0;
    int recv_range = 0;
    int ack_count = 0;
    std::string ack_texts[kMaxChoices];
    CNoticeListView* listView = nullptr;
    bool deleted = false;
    int statZoneId = 0;

protected:
    CNoticeBaseInfo() = default;
};

// A notice as one receiver sees it: the receiving zone, when he read it and what he answered.
class CNoticeInboxInfo : public CNoticeBaseInfo {
public:
    static constexpr int kReadBit = 1;
    static constexpr int kAnsweredBit = 2;

    static CNoticeInboxInfo* create();

    bool ParseJson(vqJson* json) override;
    vqJson* ToJson() const override;
    bool IsInbox() const override { return true; }
    cocos2d::ccColor3B GetTextColor() const override;
    bool NeedsAttention() const override;
    int Compare(const CNoticeBaseInfo* other) const override;
    int GetStateBits() const override;
    void CopyState(const CNoticeBaseInfo* other) override;
    std::string GetStatusText() const override;
    cocos2d::ccColor3B GetStatusColor() const override;

    bool IsRead() const { return read_time != 0; }
    // Answered where an answer is asked, else read.
    bool IsHandled() const;

    int zone_id = 0;
    int64_t read_time = 0;
    int ack_value = 0;
    bool replyOpen = false;

private:
    CNoticeInboxInfo() = default;
};

// A notice as its sender sees it: delivery, receivers, SMS copy, receiver roles and release state.
class CNoticeOutboxInfo : public CNoticeBaseInfo {
public:
    static constexpr int kWaiting = 0;
    static constexpr int kRejected = 101;
    static constexpr int kReleased = 200;

    static CNoticeOutboxInfo* create();

    bool ParseJson(vqJson* json) override;
    vqJson* ToJson() const override;
    bool IsOutbox() const override { return true; }
    bool NeedsAttention() const override { return status == kWaiting; }
    int GetStateBits() const override { return status; }
    void CopyState(const CNoticeBaseInfo* other) override;
    std::string GetStatusText() const override;
    cocos2d::ccColor3B GetStatusColor() const override;
    bool HasSms() const override { return !sms_text.empty(); }
    // The SMS counts worth telling: an SMS copy with messages or cost.
    bool HasSmsCounts() const { return HasSms() && (sms_count != 0 || cost_sum != 0); }
    // "@labeltxt_notice_smsinfo" with the counts.
    std::string SmsInfoText() const;

    int64_t delivery_time = 0;
    std::vector<int> to;
    std::string sms_text;
    int sms_count = 0;
    int cost_sum = 0;
    int tag_filter = 0;
    int status = 0;

private:
    CNoticeOutboxInfo() = default;
};
