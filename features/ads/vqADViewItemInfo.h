#pragma once

#include "engine/core/CCObject.h"

#include <string>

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

    std::string adId;
    std::string mainImage, title, content;
    std::string landingUrl;
    int urlType = -1;
    unsigned zoneId = 0;
    int nodeId = 0;
    int providerId = 0;
    int result = kPending;
};

}  // namespace AD
