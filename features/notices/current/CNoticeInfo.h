#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

namespace bean_notice {

// One notice of the current design as the notice service sends it, with the user's read and confirmed
// state and a mark the detail sets when it read the notice, so that the list redraws its cell.
class CNoticeInfo : public cocos2d::CCObject {
public:
    static constexpr int kRead = 0x10000;
    static constexpr int kConfirmed = 0x20000;
    static constexpr int kChanged = 0x40000000;
    static constexpr int kDeletedBits = 0x3;
    // limittype: receivers must confirm; comments are allowed.
    static constexpr int kConfirmBit = 1;
    static constexpr int kCommentBit = 2;
    static constexpr int kSmsType = 4;

    // Autoreleased.
    static CNoticeInfo* create(bool received);

    // False only for a null object; every key is optional.
    bool ParseJson(vqJson* json);

    bool IsDeleted() const { return (status & kDeletedBits) != 0; }
    bool IsRead() const { return (status & kRead) != 0; }
    bool IsConfirmed() const { return (status & kConfirmed) != 0; }
    bool NeedsConfirm() const { return (limittype & kConfirmBit) != 0; }
    bool AllowsComments() const { return (limittype & kCommentBit) != 0; }

    bool isReceived = false;
    std::string noticeid;
    std::string title;
    int64_t pubtime = 0;
    int creatorid = 0;
    std::string creatorname;
    std::vector<int> recvusers;
    int status = 0;
    int type = 0;
    int limittype = 0;
    // The joined receiver names, once a list cell made them.
    std::string receiverNames;

private:
    explicit CNoticeInfo(bool received) : isReceived(received) {}
};

}  // namespace bean_notice
