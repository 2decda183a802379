/*
 * Fills a notice record from one JSON object of the service, folding the user's own read and
 * confirm flags into the same status word as the service's bits.
 */
#include "features/notices/current/CNoticeInfo.h"

#include "base/vqJson.h"

#include <new>

namespace bean_notice {

CNoticeInfo* CNoticeInfo::create(bool received) {
    auto* notice = new (std::nothrow) CNoticeInfo(received);
    if (notice)
        notice->autorelease();
    return notice;
}

bool CNoticeInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    noticeid = json->getString("noticeid", "");
    title = json->getString("title", "");
    pubtime = json->getInt64("pubtime", 0);
    creatorid = json->getInt("creatorid", 0);
    creatorname = json->getString("creatorname", "");
    recvusers.clear();
    json->getIntVector("recvusers", &recvusers);
    status = json->getInt("status", 0);
    type = json->getInt("type", 0);
    limittype = json->getInt("limittype", 0);
    // Must follow the status assignment, which overwrites the whole word, kChanged included. A
    // status of 1 with readstatus true becomes 0x10001; without substatus the word stays as sent.
    if (vqJson* mine = json->getObject("substatus", false)) {
        if (mine->getBool("readstatus", false))
            status |= kRead;
        if (mine->getBool("confirmstatus", false))
            status |= kConfirmed;
    }
    return true;
}

}  // namespace bean_notice
