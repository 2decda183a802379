#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class vqJson;

namespace AD {

// One provider's answer for one view node, read from the normalised ad description.
class vqADViewItemInfo : public cocos2d::CCObject {
public:
    static constexpr int kPending = -32342;
    static constexpr int kNoAd = 100;

    vqADViewItemInfo(unsigned zoneId, int nodeId, int providerId);
    // Reads the description; false for a null one.
    bool parse(vqJson* description);
    // The landing page, when it is a web page, through the app dispatch as a page an ad names (which opens
    // web pages inside the client). False when there is none to open.
    bool openLanding() const;
    // The address openLanding hands over; empty when the landing page is no web page.
    std::string landingTarget() const;
    // What the user saw of the ad: type 1 a click (down and up points, -999 when unknown) opens the landing
    // page and answers true; type 2 the ad was shown. Both reach the event handler.
    bool onViewEvent(int type, int x1, int y1, int x2, int y2);
    // A step of the ad's video (0 begin, 1 end, 2 pause, 3 resume, 4 to 6 the quartiles): kept as trace kind
    // 30 + step and recorded.
    void onVideoEvent(int step);
    // Asks every trace address of that kind (1 shown, 2 clicked, 30 to 36 the video's steps) through the
    // client for outside pages, which carries no session; not to private networks unless the setting
    // "ads.allowPrivateHosts" is on. False for a kind without a list.
    bool fireTraceUrls(int kind) const;
    // The trace addresses of a kind; null for a kind without a list.
    const std::vector<std::string>* traceUrls(int kind) const;
    // Outside data: each list keeps at most this many web addresses.
    static constexpr size_t kMaxTraceUrls = 64;
    // The provider sends its query now.
    void markQueryStart();
    // The provider's answer came now.
    void markAnswered();
    // Tells the ad server what became of the ad: 0 answered (with the result and the answer's delay), 1
    // shown, 2 clicked, 30 to 36 the video's steps. False without the application.
    bool reportEvent(int type) const;
    static constexpr const char* kRecordPath = "/ad/ad4/api/ADRecord";
    // Record types; the video's are kVideoTraceBase + step.
    static constexpr int kRecordAnswered = 0;
    static constexpr int kRecordShown = 1;
    static constexpr int kRecordClicked = 2;
    // The answer's delay as recorded: 500 ms for a clock that went back, at most 10 s.
    static int64_t RecordedDelay(int64_t queryTime, int64_t answerTime);

    static constexpr int kViewClick = 1;
    static constexpr int kViewShown = 2;
    static constexpr int kVideoTraceBase = 30;
    using EventHandler = std::function<void(vqADViewItemInfo*, int type)>;
    void setEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }
    // The video trace kinds reported so far, oldest first.
    const std::vector<int>& videoTraces() const { return m_videoTraces; }
    // Where the last click began and ended, in the view's coordinates.
    int clickDownX = -999, clickDownY = -999, clickUpX = -999, clickUpY = -999;

    std::string adId;
    std::string mainImage, middleImage, lastImage, backvideo, logo, title, content;
    std::string landingUrl;
    std::string extend;
    // MD5 of the ad's pictures, texts and "Extend" as read: the ad server knows the creative by it.
    std::string signId;
    int64_t queryTime = 0, answerTime = 0;  // steady ms; a query time of 0 is an item never asked
    std::vector<std::string> showTraces, clickTraces;
    std::vector<std::string> videoTraceUrls[7];  // begin, end, pause, resume, 25 %, 50 %, 75 %
    int urlType = -1;
    unsigned zoneId = 0;
    int nodeId = 0;
    int providerId = 0;
    int result = kPending;

private:
    EventHandler m_onEvent;
    std::vector<int> m_videoTraces;
};

}  // namespace AD
