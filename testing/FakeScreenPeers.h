#pragma once

#include "runtime/CPlatformInterface.h"
#include "runtime/vqWebViewServices.h"
#include "testing/ScopedService.h"
#include "ui/scene/vqAdServices.h"

#include <optional>
#include <utility>
#include <vector>

namespace vqtest {

// Records what screens ask of the platform, the advertisements and the web views.
class FakeScreenPeers : public CPlatformInterface, public vqAdServices, public vqWebViewServices {
public:
    void StopMedia() override { ++mediaStops; }
    void SetStatusBarColor(int argb, int, bool) override { statusColors.push_back(argb); }
    bool WebViewTakesBackKey() override { return webViewTakesBack; }
    // An open scanner takes one back key and closes.
    bool CloseQRScanner() override { return std::exchange(scannerOpen, false); }
    void OnPageEntered(CEasyScene* screen, int, int, int) override { entered.push_back(screen); }
    void OnPageDestroyed(CEasyScene* screen) override { destroyed.push_back(screen); }
    bool HasPageAdView(CEasyScene*) override { return adItem.has_value(); }
    bool GetPageAdItem(CEasyScene*, vqPageAdItem* item) override {
        if (!adItem)
            return false;
        *item = *adItem;
        return true;
    }
    void OnPageAdClicked(CEasyScene* screen) override { adClicks.push_back(screen); }

    int mediaStops = 0;
    std::vector<int> statusColors;
    bool webViewTakesBack = false;
    bool scannerOpen = false;
    std::vector<CEasyScene*> entered;
    std::vector<CEasyScene*> destroyed;
    std::optional<vqPageAdItem> adItem;
    std::vector<CEasyScene*> adClicks;

private:
    ScopedService<CPlatformInterface> platformRegistration_{this};
    ScopedService<vqAdServices> adsRegistration_{this};
    ScopedService<vqWebViewServices> webViewsRegistration_{this};
};

}  // namespace vqtest
