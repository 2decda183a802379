/*
 * Holds one ad's description as read from outside JSON and reports what happens to it. parse
 * bounds the texts and filters the trace addresses; later events look up their address list by
 * kind, send those requests and, separately, a record through SendADRecord. View events go to the
 * registered handler first, and a click then opens the landing page. The two time marks have to be
 * set before an answered record is sent, since its delay comes from them.
 */
#include "features/ads/vqADViewItemInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppAds.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqDigest.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CVQHttpClient.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace AD {
namespace {

// Ad data is outside input: a text longer than this is not kept.
constexpr size_t kMaxText = 8192;
// Traces are sent and forgotten; a host gets two seconds.
constexpr int kTraceTimeout = 2;
// A longer address is dropped whole, as a shortened one would lead elsewhere.
constexpr size_t kMaxTraceUrl = 8192;

// The comparison is case-sensitive and needs the scheme at the very start; traces and landing
// pages both pass through it.
bool IsWebPage(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The setting "ads.allowPrivateHosts" of the settings document's "setting" section (tests' loopback hosts).
bool AllowsPrivateHosts() {
    // Missing settings or a missing section count as "not allowed".
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* section = settings ? settings->getObject("setting", false) : nullptr;
    return section && section->getBool("ads.allowPrivateHosts", false);
}

// The web addresses of an array of texts, as many as a list keeps.
std::vector<std::string> TraceList(vqJson* object, const char* key) {
    std::vector<std::string> urls;
    std::vector<vqJsonNode*>* array = object ? object->getArray(key) : nullptr;
    // The limit counts accepted addresses, so skipped entries do not use it up.
    for (size_t i = 0; array && i < array->size() && urls.size() < vqADViewItemInfo::kMaxTraceUrls; ++i) {
        vqJsonNode* node = (*array)[i];
        if (!node || node->kind != vqJsonNode::kString || !node->text)
            continue;
        std::string url(node->text);
        if (url.size() <= kMaxTraceUrl && IsWebPage(url))
            urls.push_back(std::move(url));
    }
    return urls;
}

std::string BoundedText(vqJson* description, const char* key) {
    const char* text = description->getString(key, "");
    std::string value(text ? text : "");
    // Too long gives an empty text, not a cut one: 8192 characters are kept, 8193 are not.
    return value.size() > kMaxText ? std::string() : value;
}

}  // namespace

vqADViewItemInfo::vqADViewItemInfo(unsigned zone, int node, int provider)
    : zoneId(zone), nodeId(node), providerId(provider) {
    // One counter for the whole run keeps generated ids apart: "vqad_0", then "vqad_1".
    static unsigned lastId = 0;
    adId = "vqad_" + std::to_string(lastId++);
}

bool vqADViewItemInfo::parse(vqJson* description) {
    if (!description)
        return false;
    const std::string id = BoundedText(description, "ID");
    // Without a usable ID the generated one stays.
    if (!id.empty())
        adId = id;
    mainImage = BoundedText(description, "MainImage");
    middleImage = BoundedText(description, "MiddleImage");
    lastImage = BoundedText(description, "LastImage");
    backvideo = BoundedText(description, "Backvideo");
    logo = BoundedText(description, "Logo");
    title = BoundedText(description, "Title");
    content = BoundedText(description, "Content");
    landingUrl = BoundedText(description, "LandingUrl");
    urlType = description->getInt("URLType", -1);
    extend = BoundedText(description, "Extend");
    showTraces = TraceList(description, "ShowTraceUrl");
    clickTraces = TraceList(description, "ClickTraceUrl");
    vqJson* video = description->getObject("video", false);
    // The order is part of the contract: the index is the step that onVideoEvent receives, so
    // index 4 is "25PercentTraceUrl". A missing video object leaves all lists empty.
    const char* videoKeys[] = {"beginTraceUrl",     "endTraceUrl",       "pauseTraceUrl",    "resumeTraceUrl",
                               "25PercentTraceUrl", "50PercentTraceUrl", "75PercentTraceUrl"};
    for (size_t i = 0; i < std::size(videoKeys); ++i)
        videoTraceUrls[i] = TraceList(video, videoKeys[i]);
    // Only the creative's own parts enter the digest; a changed landing page or trace address
    // keeps the same signId.
    const std::string creative = mainImage + middleImage + lastImage + backvideo + logo + title + content + extend;
    // 32 hex digits and the terminator.
    char digest[33];
    signId = vq_md5_hex(creative.data(), static_cast<int>(creative.size()), digest);
    return true;
}

const std::vector<std::string>* vqADViewItemInfo::traceUrls(int kind) const {
    if (kind == kRecordShown)
        return &showTraces;
    if (kind == kRecordClicked)
        return &clickTraces;
    const int step = kind - kVideoTraceBase;
    // kVideoTraceBase + 2 selects the pause list; a step below 0 or above 6 gives null.
    return step >= 0 && step < static_cast<int>(std::size(videoTraceUrls)) ? &videoTraceUrls[step] : nullptr;
}

// Trace addresses are the networks' own: never through the advert client and its session, never to the
// machine's own networks unless the settings allow it, and without macros filled in.
bool vqADViewItemInfo::fireTraceUrls(int kind) const {
    // False means an unknown kind only. A known kind returns true even when its list is empty or
    // no request could be made.
    const std::vector<std::string>* urls = traceUrls(kind);
    if (!urls)
        return false;
    vqApiSvr* servers = vqApp::GetApiSvr();
    CVQHttpClient* client = servers && !urls->empty() ? servers->GetOutsidePageSocket() : nullptr;
    const bool refusePrivate = !AllowsPrivateHosts();
    for (size_t i = 0; client && i < urls->size(); ++i) {
        vqHttpRequest* request = client->NewRequest((*urls)[i].c_str());
        if (!request)
            continue;
        request->sessionCookie = false;
        request->refusePrivateAddresses = refusePrivate;
        request->timeout = kTraceTimeout;
        client->Enqueue(request, nullptr, nullptr, nullptr, CVQHttpClient::kQueueNormal, false);
    }
    return true;
}

void vqADViewItemInfo::markQueryStart() {
    queryTime = std::max<int64_t>(UiSteadyMs(), 1);  // 0 is "never asked"
}

void vqADViewItemInfo::markAnswered() {
    answerTime = UiSteadyMs();
}

int64_t vqADViewItemInfo::RecordedDelay(int64_t query, int64_t answer) {
    // Asked at 1000 and answered at 1250 gives 250. An answer time before the query gives 500, and
    // a delay of 14000 is reported as 10000.
    const int64_t delay = answer - query;
    return delay < 0 ? 500 : std::min<int64_t>(delay, 10000);
}

bool vqADViewItemInfo::reportEvent(int type) const {
    vqJson record;
    record.setInt("type", type);
    record.setStdString("signid", signId);
    // Result and delay go only with the answered record, the landing address only with the shown
    // one.
    if (type == kRecordAnswered) {
        record.setInt("result", result);
        record.setInt64("delay", RecordedDelay(queryTime, answerTime));
    }
    if (type == kRecordShown && !landingUrl.empty())
        record.setStdString("url", landingUrl);
    return vqApp::SendADRecord(static_cast<int>(zoneId), providerId, adId.c_str(), &record);
}

std::string vqADViewItemInfo::landingTarget() const {
    // Any other scheme gives an empty target, which openLanding refuses to open.
    return IsWebPage(landingUrl) ? landingUrl : std::string();
}

bool vqADViewItemInfo::openLanding() const {
    const std::string target = landingTarget();
    return !target.empty() && vqApp::OpenURL(target.c_str(), vqUriOrigin::Banner);
}

bool vqADViewItemInfo::onViewEvent(int type, int x1, int y1, int x2, int y2) {
    if (type != kViewClick && type != kViewShown)
        return false;
    // Stored before the handler runs, so that it can read the positions of this click.
    if (type == kViewClick) {
        clickDownX = x1;
        clickDownY = y1;
        clickUpX = x2;
        clickUpY = y2;
    }
    if (m_onEvent)
        m_onEvent(this, type);
    if (type == kViewShown)
        return false;
    // The result is not passed on: a click returns true even when the ad has no page to open.
    openLanding();
    return true;
}

void vqADViewItemInfo::onVideoEvent(int step) {
    // A player may report without end; the steps of one ad are few.
    constexpr size_t kMaxTraces = 256;
    // Steps past 256 are no longer remembered, but are still traced and reported below.
    if (m_videoTraces.size() < kMaxTraces)
        m_videoTraces.push_back(kVideoTraceBase + step);
    fireTraceUrls(kVideoTraceBase + step);
    reportEvent(kVideoTraceBase + step);
}

}  // namespace AD
