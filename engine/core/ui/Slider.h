#pragma once

#include "engine/core/ui/Button.h"
#include "engine/core/ui/StatePictures.h"

namespace cocos2d::ui {

enum SliderEventType {
    SLIDER_PERCENTCHANGED = 0,
};
typedef void (CCObject::*SEL_SlidPercentChangedEvent)(CCObject* sender, SliderEventType type);
#define sliderpercentchangedselector(_SELECTOR) (cocos2d::ui::SEL_SlidPercentChangedEvent)(&_SELECTOR)

// A slider: a bar, the part of it up to the value (progress, cut at the value) and a ball at the
// value, shown pressed while held and disabled while not bright. Pressing or dragging along the bar
// moves the value there and reports the change.
class Slider : public Widget {
public:
    CREATE_FUNC(Slider);
    Slider();
    bool init() override;
    std::string getDescription() const override { return "Slider"; }

    void loadBarTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              TextureResType type = UI_TEX_TYPE_LOCAL);
    const char* getBarFileName() const { return m_bar.file().c_str(); }
    const char* getProgressBarFileName() const { return m_progress.file().c_str(); }
    const char* getBallFileName() const { return m_ball.normal().file().c_str(); }
    // The ball picture on show: "normal", "pressed" or "disabled"; "" when it has none.
    const char* shownBallState() const { return m_ball.shownState(); }

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector);

    bool onTouchBegan(CCTouch* touch, CCEvent* event) override;

protected:
    CCSize naturalSize() override { return m_bar.naturalSize(); }
    void onSizeChanged() override;
    void onColorChanged() override;
    void onLookChanged() override;
    void onDragTo(const CCPoint& worldPoint) override;

private:
    void layoutParts();

    WidgetPicture m_bar;
    WidgetPicture m_progress;
    StatePictures m_ball;
    int m_percent = 0;
    CCObject* m_pTarget = nullptr;
    SEL_SlidPercentChangedEvent m_pfnChanged = nullptr;
};

}  // namespace cocos2d::ui
