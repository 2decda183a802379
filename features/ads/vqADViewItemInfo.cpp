#include "features/ads/vqADViewItemInfo.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqUriOrigin.h"
#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/ads/vqADSystem.h"
#include "runtime/CVQHttpClient.h"

#include <algorithm>
#include <string>

namespace AD {
namespace {

// Ad data is outside input: a text longer than this is not kept.
constexpr size_t kMaxText = 8192;
// Records are sent and forgotten; the server gets two seconds.
constexpr int kRecordTimeout = 2;

bool IsWebPage(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string BoundedText(vqJson* description, const char* key) {
    const char* text = description->getString(key, "");
    std::string value(text ? text : "");
    return value.size() > kMaxText ? std::string() : value;
}

}  // namespace

vqADViewItemInfo::vqADViewItemInfo(unsigned zone, int node, int provider)
    : zoneId(zone), nodeId(node), providerId(provider) {
    static unsigned lastId = 0;
    adId = "vqad_" + std::to_string(lastId++);
}

bool vqADViewItemInfo::parse(vqJson* description) {
    if (!description)
        return false;
    const std::string id = BoundedText(description, "ID");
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
    const std::string creative = mainImage + middleImage + lastImage + backvideo + logo + title + content + extend;
    char digest[33];
    signId = vq_md5_hex(creative.data(), static_cast<int>(creative.size()), digest);
    return true;
}

void vqADViewItemInfo::markQueryStart() {
    queryTime = vq_now_milliseconds();
}

void vqADViewItemInfo::markAnswered() {
    answerTime = vq_now_milliseconds();
}

int64_t vqADViewItemInfo::RecordedDelay(int64_t query, int64_t answer) {
    const int64_t delay = answer - query;
    return delay < 0 ? 500 : std::min<int64_t>(delay, 10000);
}

bool vqADViewItemInfo::reportEvent(int type) const {
    CVQHttpClient* client = vqADSystem::adClient();
    if (!client)
        return false;
    vqJson record;
    record.setInt("type", type);
    record.setStdString("signid", signId);
    if (type == 0) {
        record.setInt("result", result);
        record.setInt64("delay", RecordedDelay(queryTime, answerTime));
    }
    if (type == kRecordShown && !landingUrl.empty())
        record.setStdString("url", landingUrl);
    vqHttpParams form;
    form.addUInt("zoneid", zoneId);
    form.addInt("providerid", providerId);
    form.add("ad_id", adId.c_str());
    form.addInt("devicetype", vqADSystem::deviceType(vqApp::GetDeviceKind()));
    form.addJson("param", &record);
    return client->PostForm(kRecordPath, nullptr, nullptr, nullptr, false, &form, 0, kRecordTimeout);
}

std::string vqADViewItemInfo::landingTarget() const {
    return IsWebPage(landingUrl) ? landingUrl : std::string();
}

bool vqADViewItemInfo::openLanding() const {
    const std::string target = landingTarget();
    return !target.empty() && vqApp::OpenURL(target.c_str(), vqUriOrigin::Banner);
}

bool vqADViewItemInfo::onViewEvent(int type, int x1, int y1, int x2, int y2) {
    if (type != kViewClick && type != kViewShown)
        return false;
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
    openLanding();
    return true;
}

void vqADViewItemInfo::onVideoEvent(int step) {
    // A player may report without end; the steps of one ad are few.
    constexpr size_t kMaxTraces = 256;
    if (m_videoTraces.size() < kMaxTraces)
        m_videoTraces.push_back(kVideoTraceBase + step);
    reportEvent(kVideoTraceBase + step);
}

}  // namespace AD
