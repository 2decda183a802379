#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCSprite;
}

// The progress bar made from a "LoadingBar" widget: the bar picture cut to the current percentage, with
// an optional centred text printed from a format holding the percent.
class CLCProgress : public CLCBase {
public:
    static constexpr int kTypeCode = 28;
    // Formats this long or longer show no text.
    static constexpr size_t kMaxFormatLength = 246;

    CREATE_FUNC(CLCProgress);
    CLCProgress();

    void visit() override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    void Clear() override;

    // Clamped to 0..100.
    void SetPercent(int value);
    int GetPercent() const { return percent; }
    // Shows the text made from the format; a shown text is refreshed only when forced.
    void UpdateLabel(bool force);
    cocos2d::CCSprite* GetBar() const { return m_pBar; }
    cocos2d::CCLabelTTF* GetTextLabel() const { return m_pLabel; }

    std::string barImagePath;
    std::string textFormat;  // "%d" stands for the percent, "%%" for "%"; empty: no text
    cocos2d::ccColor3B textColor = {255, 255, 255};
    std::string textFontName = kControlFont;
    float textFontSize = 20;

private:
    void MakeBar(const cocos2d::ccColor3B& tint);
    std::string FormatText() const;

    int percent = 0;
    cocos2d::CCSize barImageSize;
    cocos2d::CCSprite* m_pBar = nullptr;      // a child while shown
    cocos2d::CCLabelTTF* m_pLabel = nullptr;  // a child while shown
};
