#include "features/chat/core/vqIMSendItemInfo.h"

#include "base/vqText.h"

vqIMSendItemInfo::vqIMSendItemInfo(std::string cbId, int sequenceId, int64_t ts)
    : m_strCbId(std::move(cbId)),
      m_nCbIdHash(vq_string_hash(m_strCbId.c_str(), 0)),
      m_nSequenceId(sequenceId),
      m_nTs(ts) {}

bool vqIMSendItemInfo::leavesBefore(const vqIMSendItemInfo& other) const {
    // Sequence ids start at each run's start time in seconds, so they grow across runs as well.
    if (m_nSequenceId != other.m_nSequenceId)
        return m_nSequenceId < other.m_nSequenceId;
    if (m_nTs != other.m_nTs)
        return m_nTs < other.m_nTs;
    return m_strCbId < other.m_strCbId;
}
