/*
 * Sorts a service's reply by its "result" member and looks at "code" only when "result" is absent,
 * so a reply with both is judged by "result".
 */
#include "features/classroom/logs/CCTServiceReply.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"

CCTReplyOutcome ReadServiceReply(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response != nullptr ? response->getJson() : nullptr;
    if (reply == nullptr)
        return CCTReplyOutcome::NoAnswer;
    const char* key = reply->findNode("result", false) ? "result" : "code";
    if (reply->findNode(key, false) == nullptr)
        return CCTReplyOutcome::NoAnswer;
    return reply->getInt(key, -1) == 0 ? CCTReplyOutcome::Accepted : CCTReplyOutcome::Refused;
}
