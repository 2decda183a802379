#include "features/ads/vqADViewItemInfo.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"

namespace AD {
namespace {

// Ad data is outside input: a text longer than this is not kept.
constexpr size_t kMaxText = 8192;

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
    : zoneId(zone), nodeId(node), providerId(provider) {}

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
    return true;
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
}

}  // namespace AD
