#pragma once

#include "ui/common/vqScreenScales.h"
#include "ui/scene/vqScreenAppServices.h"

class AppDelegateBase;

// The application object's answers to the screens: the window's shape, the scales of the current
// screen, the current-page record and the cancelling of a screen's pending requests. UI thread only.
class vqAppScreenServices : public vqScreenAppServices, public vqScreenScales {
public:
    explicit vqAppScreenServices(AppDelegateBase& app) : m_app(app) {}

    bool IsLayoutVariantsOff() override { return m_bVariantsOff; }
    void SetLayoutVariantsOff(bool off) override { m_bVariantsOff = off; }
    vqScreenShape GetScreenShape() override;
    void ComputeDesignScales(const cocos2d::CCSize& designSize) override;
    cocos2d::CCPoint GetLayoutScales() override { return m_layoutScales; }
    cocos2d::CCPoint GetDesignScales() override { return m_designScales; }
    void PublishScales(const vqPublishedScales& scales) override { m_published = scales; }
    // Computes the scales for that design size and publishes them at once, as the window's own scales
    // before any screen has entered.
    void CalcDesignScale(const cocos2d::CCSize& designSize);
    int GetScreenType() override;
    void SetScreenType(int mode) override;
    void SetCurrentPage(int pageAppId, int64_t time, CEasyScene* screen) override;
    void RecordPageStayTime(int pageAppId, int pageSubId, const char* pageDesc, int seconds) override;
    void CancelRequestsOf(cocos2d::CCObject* target) override;
    void ReturnTempName(const std::string& name) override;
    vqJson* GetSettingsDocument() override;
    bool SaveSettingsDocument() override;
    vqJson* GetUserSettingsDocument() override;
    void DropPrivateTouchDispatcher() override;

    float GetDesignScale() override { return m_published.designScaleY; }
    float GetFontScale() override { return m_published.designScaleX; }

    int GetCurrentPageAppId() const { return m_nPageAppId; }
    int64_t GetCurrentPageTime() const { return m_nPageTime; }
    CEasyScene* GetCurrentPage() const { return m_pPage; }

private:
    AppDelegateBase& m_app;
    bool m_bVariantsOff = false;
    cocos2d::CCPoint m_layoutScales{1, 1};
    cocos2d::CCPoint m_designScales{1, 1};
    vqPublishedScales m_published;
    int m_nPageAppId = 0;
    int64_t m_nPageTime = 0;
    CEasyScene* m_pPage = nullptr;  // not retained: the screen clears it when it leaves
};
