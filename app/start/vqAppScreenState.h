#pragma once

#include "runtime/vqScreenStateServices.h"

class AppDelegateBase;

// The application object's screen state: the window's shape, the scales of the current screen and the
// current-page record. UI thread only.
class vqAppScreenState {
public:
    explicit vqAppScreenState(AppDelegateBase& app) : m_app(app) {}

    bool IsLayoutVariantsOff() { return m_bVariantsOff; }
    void SetLayoutVariantsOff(bool off) { m_bVariantsOff = off; }
    vqScreenShape GetScreenShape();
    void ComputeDesignScales(const cocos2d::CCSize& designSize);
    cocos2d::CCPoint GetLayoutScales() { return m_layoutScales; }
    cocos2d::CCPoint GetDesignScales() { return m_designScales; }
    void PublishScales(const vqPublishedScales& scales) { m_published = scales; }
    // Computes the scales for that design size and publishes them at once, as the window's own scales
    // before any screen has entered.
    void CalcDesignScale(const cocos2d::CCSize& designSize);
    void SetCurrentPage(int pageAppId, int64_t time, CEasyScene* screen);

    float GetDesignScale() const { return m_published.designScaleY; }
    float GetFontScale() const { return m_published.designScaleX; }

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
