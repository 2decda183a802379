/*
 * Turns the bare resource name of a recording into a stream address through the video check. A
 * successful `ask` records the name and queues the request, the target's callback passes the reply
 * to `read`, and `addressOf` then gives the stream, or the url unchanged while none is known. One
 * name is held at a time, so asking for another drops the stream found before.
 */
#include "features/live/vqLiveRecordingLookup.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"

#include <vector>

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kCheckPath = "/rest/video/check.ashx?video_id=";
constexpr int kStreamConverting = 1;
constexpr int kStreamReady = 200;

}  // namespace

bool vqLiveRecordingLookup::IsResourceName(const std::string& url) {
    return !url.empty() && url.find_first_of("/\\:") == std::string::npos;
}

bool vqLiveRecordingLookup::ask(const std::string& url, cocos2d::CCObject* target,
                                SEL_HttpResponse callback) {
    // A name asked before without getting a stream passes this test, which is what allows a
    // repeated check.
    if (!IsResourceName(url) || (url == m_name && !m_address.empty()))
        return false;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The video id is the name without its extension.
    const std::string id = url.substr(0, url.rfind('.'));
    // The members change after the request is accepted, so a refused one leaves the earlier name
    // and its stream usable.
    if (!client ||
        !client->Request((kCheckPath + vq_url_encode_component(id)).c_str(), target, callback, nullptr))
        return false;
    m_name = url;
    m_address.clear();
    m_bConverting = false;
    return true;
}

void vqLiveRecordingLookup::read(int status, vqHttpResponse* response) {
    // The room tells a recording it cannot play by its own status line: no box here.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    vqJsonNode* node = data && !data->empty() ? data->front() : nullptr;
    vqJson* first = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
    // A failed reply, an empty "data" array or a first element that is no object all end as state
    // 0: not converting, and no address taken.
    const int state = first ? first->getInt("state", 0) : 0;
    m_bConverting = state == kStreamConverting;
    if (state == kStreamReady)
        m_address = first->getString("uri", "");
}

std::string vqLiveRecordingLookup::addressOf(const std::string& url) const {
    return url == m_name && !m_address.empty() ? m_address : url;
}

}  // namespace vqLiveVideoV2
