#pragma once

#include "testing/ScopedService.h"
#include "ui/scene/vqScreenPeerServices.h"

#include <optional>
#include <vector>

namespace vqtest {

// Records what screens ask of the platform, the advertisements, web views and message boxes.
class FakeScreenPeers : public vqScreenPeerServices {
public:
    void StopMedia() override { ++mediaStops; }
    void SetStatusBarColor(int argb, int, bool) override { statusColors.push_back(argb); }
    bool WebViewTakesBackKey() override { return webViewTakesBack; }
    int GetOpenMsgBoxCount() override { return openMsgBoxes; }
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
    int openMsgBoxes = 0;
    std::vector<CEasyScene*> entered;
    std::vector<CEasyScene*> destroyed;
    std::optional<vqPageAdItem> adItem;
    std::vector<CEasyScene*> adClicks;

private:
    vqtest::ScopedService<vqScreenPeerServices> registration_{this};
};

}  // namespace vqtest
