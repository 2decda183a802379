/*
 * Implements the two services that screens call, the application object and the platform peers, as
 * recorders for tests. Each object registers itself for as long as it exists, so a test just
 * declares one before opening screens. Requests are appended to public lists or counted, and
 * questions are answered from public fields that the test can set beforehand.
 */
#pragma once

#include "ui/scene/vqScreenAppServices.h"
#include "ui/scene/vqScreenPeerServices.h"
#include "testing/ScopedService.h"

#include <optional>
#include <string>
#include <vector>

// Records what screens ask of the application object.
class FakeScreenApp : public vqScreenAppServices {
public:
    struct Stay {
        int appId, subId;
        // A copy of the text, so an entry stays readable after the caller's buffer is gone. The
        // description passed in must not be null, since a std::string is built from it.
        std::string desc;
        int seconds;
        bool operator==(const Stay&) const = default;
    };
    struct Page {
        int appId;
        // Compared by address. The list does not keep the screen alive, so an entry may outlast
        // the screen and should then not be dereferenced.
        CEasyScene* screen;
        bool operator==(const Page&) const = default;
    };

    bool IsLayoutVariantsOff() override { return variantsOff; }
    void SetLayoutVariantsOff(bool off) override { variantsOff = off; }
    vqScreenShape GetScreenShape() override { return shape; }
    cocos2d::CCPoint GetLayoutScales() override { return layoutScales; }
    cocos2d::CCPoint GetDesignScales() override { return designScales; }
    void PublishScales(const vqPublishedScales& scales) override { published.push_back(scales); }
    // The 64-bit argument is not recorded, so tests cannot check it through this list.
    void SetCurrentPage(int appId, int64_t, CEasyScene* screen) override { pages.push_back({appId, screen}); }
    void RecordPageStayTime(int appId, int subId, const char* desc, int seconds) override
    {
        stays.push_back({appId, subId, desc, seconds});
    }
    void CancelRequestsOf(cocos2d::CCObject* target) override { cancelled.push_back(target); }
    void ReturnTempName(const std::string& name) override { returnedNames.push_back(name); }

    bool variantsOff = false;
    vqScreenShape shape = vqScreenShape::Other;
    cocos2d::CCPoint layoutScales{1, 1};
    cocos2d::CCPoint designScales{1, 1};
    std::vector<vqPublishedScales> published;
    std::vector<Page> pages;
    std::vector<Stay> stays;
    // Plain pointers, not retained, good for checking who cancelled.
    std::vector<cocos2d::CCObject*> cancelled;
    std::vector<std::string> returnedNames;

private:
    // As the last member it is built after the lists and destroyed before them, so no call can
    // arrive through the service while they are missing.
    vqtest::ScopedService<vqScreenAppServices> registration_{this};
};

// Records what screens ask of the platform, the advertisements, web views and message boxes.
class FakeScreenPeers : public vqScreenPeerServices {
public:
    void StopMedia() override { ++mediaStops; }
    // Just the colour is kept; the other two arguments are dropped.
    void SetStatusBarColor(int argb, int, bool) override { statusColors.push_back(argb); }
    bool WebViewTakesBackKey() override { return webViewTakesBack; }
    int GetOpenMsgBoxCount() override { return openMsgBoxes; }
    void OnPageEntered(CEasyScene* screen, int, int, int) override { entered.push_back(screen); }
    void OnPageDestroyed(CEasyScene* screen) override { destroyed.push_back(screen); }
    // One optional answers both advertisement questions, so they cannot disagree.
    bool HasPageAdView(CEasyScene*) override { return adItem.has_value(); }
    bool GetPageAdItem(CEasyScene*, vqPageAdItem* item) override
    {
        // With no item set, the caller's item is left untouched.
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
