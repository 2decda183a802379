#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

namespace vqLiveVideoV2 {

// A recorded broadcast picked in the basic-information editor is named by its resource name, not by an
// address: the video check tells the stream to play, as it does for a content video. An address is
// played as it stands. A name whose stream was found is asked once; one without a stream yet is asked
// again when the room asks.
class vqLiveRecordingLookup {
public:
    // A bare resource name ("<digest>.mp4"): no scheme and no folder.
    static bool IsResourceName(const std::string& url);

    // Queues the check of a resource name whose stream is not known; the reply goes to the target's
    // callback, which hands it to `read`. False when there is nothing to ask (an address, a name whose
    // stream was found) or the request cannot be made.
    bool ask(const std::string& url, cocos2d::CCObject* target, SEL_HttpResponse callback);
    // Takes the stream address from the video check's reply; without a ready stream the name stays
    // unplayable.
    void read(int status, vqHttpResponse* response);
    // The last check said the video is still being converted: it is worth asking again later.
    bool isConverting() const { return m_bConverting; }
    // The url is the name checked last, whatever the check said.
    bool checked(const std::string& url) const { return url == m_name; }
    // The stream found for a name that was checked, else the url as it is.
    std::string addressOf(const std::string& url) const;

private:
    std::string m_name;
    std::string m_address;
    bool m_bConverting = false;
};

}  // namespace vqLiveVideoV2
