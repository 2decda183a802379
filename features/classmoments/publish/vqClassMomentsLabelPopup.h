#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// The chooser of a growth record's label (1-20), shown over a publishing screen; its "return" closes it.
class vqClassMomentsLabelPopup : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/all_label.json";
    static constexpr int kPriority = -500;
    static constexpr int kButtonPriority = -1000;

    static vqClassMomentsLabelPopup* create();
    ~vqClassMomentsLabelPopup() override;

    // The label's "RscStrings" key; null outside 1-20.
    static const char* LabelKey(int label);
    // The label button's text: "classspace_label_pub_title" with the label, or the default caption.
    static std::string Caption(int label);

    // What the pop-up offers besides the labels: the feed's filter has "determine" for all labels (0) and
    // marks the current label; the publisher's has neither.
    enum class Use { Publish, Filter };

    // False when the layout cannot be read.
    bool Open(cocos2d::CCNode* screen, Use use, int current, std::function<void(int label)> chosen);
    void Close();
    bool IsOpen() const { return m_pPopup != nullptr; }
    CLCBase* GetPopup() const { return m_pPopup; }

private:
    bool onButton(int id, void* sender, void* p2, void* userData);

    CLCBase* m_pPopup = nullptr;  // retained while open
    std::function<void(int)> m_chosen;
};
