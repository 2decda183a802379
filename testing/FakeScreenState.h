#pragma once

#include "runtime/vqScreenStateServices.h"
#include "testing/ScopedService.h"

#include <cstdint>
#include <vector>

namespace vqtest {

// The window and the current screen's scales as a test sets them; what screens publish and the pages they
// enter are recorded.
class FakeScreenState : public vqScreenStateServices {
public:
    struct Page {
        int appId;
        CEasyScene* screen;
        bool operator==(const Page&) const = default;
    };

    float GetDpi() override { return dpi; }
    float GetScreenInches() override { return inches; }
    float GetScreenScaleX() override { return scaleX; }
    float GetScreenScaleY() override { return scaleY; }
    bool IsLayoutVariantsOff() override { return variantsOff; }
    void SetLayoutVariantsOff(bool off) override { variantsOff = off; }
    vqScreenShape GetScreenShape() override { return shape; }
    cocos2d::CCPoint GetLayoutScales() override { return layoutScales; }
    cocos2d::CCPoint GetDesignScales() override { return designScales; }
    void PublishScales(const vqPublishedScales& scales) override { published.push_back(scales); }
    float GetDesignScale() override { return designScale; }
    float GetFontScale() override { return fontScale; }
    void SetCurrentPage(int appId, int64_t, CEasyScene* screen) override { pages.push_back({appId, screen}); }

    float dpi = 96;
    float inches = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool variantsOff = false;
    vqScreenShape shape = vqScreenShape::Other;
    cocos2d::CCPoint layoutScales{1, 1};
    cocos2d::CCPoint designScales{1, 1};
    float designScale = 1;
    float fontScale = 1;
    std::vector<vqPublishedScales> published;
    std::vector<Page> pages;

private:
    ScopedService<vqScreenStateServices> registration_{this};
};

}  // namespace vqtest
