#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// One entry of a record list's send queue. The queue leaves in compose order (sequence id, then time);
// the cb id and its hash find the entry's record.
class vqIMSendItemInfo : public cocos2d::CCObject {
public:
    vqIMSendItemInfo(std::string cbId, int sequenceId, int64_t ts);

    const std::string& cbId() const { return m_strCbId; }
    unsigned cbIdHash() const { return m_nCbIdHash; }
    int sequenceId() const { return m_nSequenceId; }
    int64_t ts() const { return m_nTs; }
    bool inFlight() const { return m_bInFlight; }
    void setInFlight(bool inFlight) { m_bInFlight = inFlight; }

    // Compose order.
    bool leavesBefore(const vqIMSendItemInfo& other) const;

private:
    std::string m_strCbId;
    unsigned m_nCbIdHash;
    int m_nSequenceId;
    int64_t m_nTs;
    bool m_bInFlight = false;
};
