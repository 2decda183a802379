#include "ui/common/CCommonCommentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

CCommonCommentInfo* CCommonCommentInfo::create() {
    auto* info = new CCommonCommentInfo();
    info->autorelease();
    return info;
}

bool CCommonCommentInfo::Parse(vqJson* json) {
    if (!json)
        return false;
    m_replyId = json->getInt("reply_id", 0);
    m_replyTime = vq_sub_local_offset(json->getInt64("reply_tm", 0));
    m_replyUser = json->getInt("reply_user", 0);
    m_body = json->getString("body", "");
    const int sessionUser = json->getInt("session_user", 0);
    m_otherUser = sessionUser == m_replyUser ? 0 : sessionUser;
    return m_replyUser != 0;
}
