#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <vector>

// The palette of the text-style pop-ups: fifteen colour swatches in a grid; the picked one is framed in
// violet. The owner reads currentColor when the pop-up is confirmed; the control fires nothing.
class CLCSelectColor : public CLCBase {
public:
    static constexpr cocos2d::ccColor3B kPickedFrame{148, 0, 211};
    static constexpr cocos2d::ccColor3B kPlainFrame{255, 255, 255};
    static constexpr int kInnerTag = 123;
    struct PaletteEntry {
        cocos2d::ccColor3B color;
        const char* nameKey;
    };
    static const std::vector<PaletteEntry>& Palette();

    CREATE_FUNC(CLCSelectColor);

    bool BuildContent() override;
    void Clear() override;
    virtual void InitSelectColor(const cocos2d::ccColor3B& color, float width);
    // Frames every swatch of exactly that colour; a colour not in the palette leaves every frame white.
    void SetSelectedColor(const cocos2d::ccColor3B& color);
    void OnSwatchTouch(cocos2d::CCNode* swatch, int phase);
    // The swatch layers of the last build, in palette order.
    const std::vector<cocos2d::CCNode*>& GetSwatches() const { return swatches; }

    cocos2d::ccColor3B initialColor{0, 0, 0};
    cocos2d::ccColor3B currentColor{0, 0, 0};

private:
    std::vector<cocos2d::CCNode*> swatches;
};
