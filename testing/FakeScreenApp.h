#pragma once

#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqScreenStateServices.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/vqReportServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Records what screens ask of the application object.
class FakeScreenApp : public vqScreenStateServices,
                      public vqReportServices,
                      public vqApiServerServices,
                      public vqAppFolderServices,
                      public vqSettingsDocumentServices {
public:
    struct Stay {
        int appId, subId;
        std::string desc;
        int seconds;
        bool operator==(const Stay&) const = default;
    };
    struct Page {
        int appId;
        CEasyScene* screen;
        bool operator==(const Page&) const = default;
    };

    bool IsLayoutVariantsOff() override { return variantsOff; }
    void SetLayoutVariantsOff(bool off) override { variantsOff = off; }
    vqScreenShape GetScreenShape() override { return shape; }
    cocos2d::CCPoint GetLayoutScales() override { return layoutScales; }
    cocos2d::CCPoint GetDesignScales() override { return designScales; }
    void PublishScales(const vqPublishedScales& scales) override { published.push_back(scales); }
    void SetCurrentPage(int appId, int64_t, CEasyScene* screen) override { pages.push_back({appId, screen}); }
    void RecordPageStayTime(int appId, int subId, const char* desc, int seconds) override {
        stays.push_back({appId, subId, desc, seconds});
    }
    void CancelRequestsOf(cocos2d::CCObject* target) override { cancelled.push_back(target); }
    void ReturnTempName(const std::string& name) override { returnedNames.push_back(name); }
    std::string GetShareDir() override { return shareDir; }
    float GetDesignScale() override { return designScale; }
    vqJson* GetUserSettingsDocument() override { return userSettings; }

    bool variantsOff = false;
    vqScreenShape shape = vqScreenShape::Other;
    cocos2d::CCPoint layoutScales{1, 1};
    cocos2d::CCPoint designScales{1, 1};
    std::string shareDir;
    float designScale = 1;
    vqJson* userSettings = nullptr;  // the test's
    std::vector<vqPublishedScales> published;
    std::vector<Page> pages;
    std::vector<Stay> stays;
    std::vector<cocos2d::CCObject*> cancelled;
    std::vector<std::string> returnedNames;

private:
    vqtest::ScopedAppServices registration_{this};
};

}  // namespace vqtest
