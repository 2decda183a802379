#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class vqHttpResponse;

// One gift of red flowers to pupils of a class (a count of 0 or less takes flowers away): the request
// "give_gifts" and what its reply does. The reply names what was sent, kept with the request, never what a
// screen shows meanwhile. Retained while the request is on its way. UI thread.
class CRedFlowerGift : public cocos2d::CCObject {
public:
    static constexpr int kMinCount = -20;
    static constexpr int kMaxCount = 20;
    static constexpr int kDefaultSubId = 1057;
    static constexpr const char* kPath = "/gift/gift.ashx";

    struct Record {
        int classId = 0;
        int count = 0;
        std::string reason;  // as the user chose it
        std::vector<int> receiverIds;
        int subId = kDefaultSubId;
        bool wholeTeam = false;  // every pupil of the team shown is given to
    };

    static CRedFlowerGift* create();
    // The count typed into a field: its decimal prefix ("-2x" is -2), 0 without one; values past the int
    // range stay past the limits.
    static int ParseCount(const std::string& field);
    // Why a count cannot be sent ("@msg_rf_0", "@msg_rf_limit"), or null.
    static const char* CountProblem(int count);
    // The text the gift carries: the user's reason is a value of the format, never the format.
    static std::string FormatReason(const std::string& reason, int count, bool wholeTeam);
    // The link the platform and other clients read: kept exactly in this form.
    static std::string SubKey(size_t receivers, int giverId);

    // False, and nothing sent, for a count that cannot be sent, no reason, no receivers, no signed-in user,
    // a request on its way or no API client. done(true) follows a gift the platform took, done(false) a
    // refusal.
    bool Send(const Record& gift, std::function<void(bool given)> done);
    bool IsSending() const { return sending; }
    const Record& Sent() const { return sent; }

    void OnGiveReply(int status, vqHttpResponse* response, void* userData);

private:
    void OnGiven();

    Record sent;
    bool sending = false;
    std::function<void(bool)> onDone;
};
