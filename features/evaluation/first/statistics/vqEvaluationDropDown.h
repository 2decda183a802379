#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class LCSlideLayer;

// A drop-down of the statistics tabs: copies of a row template stacked upwards in a layer that slides in
// over the screen in a fixed time. A chosen row and a touch outside are told to the owner; the layer
// removes itself once it has slid out.
class vqEvaluationDropDown : public cocos2d::CCObject {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr int kZOrder = 200;

    struct Choice {
        int value = 0;
        std::string text;
    };
    using Chosen = std::function<void(int value, const std::string& text)>;
    using Event = std::function<void()>;

    // Rows in order from the bottom; the drop-down sits where the template stands, growing downwards.
    static vqEvaluationDropDown* create(cocos2d::CCNode* screen, CLCBase* rowTemplate, const std::vector<Choice>& choices,
                                        Chosen chosen, Event outsideTouched, Event slidOut);
    ~vqEvaluationDropDown() override;

    void SlideOut();
    bool IsSlidingOut() const { return slidingOut; }
    // Taken off the screen at once, telling nobody.
    void Remove();
    const std::vector<CLCBase*>& GetRows() const { return rows; }
    LCSlideLayer* GetLayer() const { return layer; }

private:
    vqEvaluationDropDown() = default;
    bool Build(cocos2d::CCNode* screen, CLCBase* rowTemplate, const std::vector<Choice>& choices);
    bool OnRowTapped(int id, void* p1, void* p2, void* userData);
    void OnSlide(LCSlideLayer* slide, int outsideTouch, int slidOutNow, int value);

    LCSlideLayer* layer = nullptr;
    std::vector<CLCBase*> rows;
    std::vector<Choice> values;
    Chosen chosen;
    Event outsideTouched;
    Event slidOut;
    bool slidingOut = false;
};
