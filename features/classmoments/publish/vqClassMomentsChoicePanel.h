#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <utility>
#include <vector>

class CLCBase;
namespace cocos2d {
class CCNode;
}

// A panel of choices taken out of a layout and laid over a screen: each named button answers its number.
// Any answer closes the panel first, so the answer may open another one.
class vqClassMomentsChoicePanel : public cocos2d::CCObject {
public:
    static constexpr int kPanelPriority = -200;
    static constexpr int kButtonPriority = -401;
    using Choice = std::pair<const char*, int>;

    static vqClassMomentsChoicePanel* create();
    ~vqClassMomentsChoicePanel() override;

    // Closes an open panel and opens the named one; false when the layout lacks it.
    bool Open(cocos2d::CCNode* screen, const char* layout, const char* panelName,
              const std::vector<Choice>& buttons, std::function<void(int)> onChoice);
    // True when a panel was open.
    bool Close();
    CLCBase* GetPanel() const { return m_pPanel; }

private:
    vqClassMomentsChoicePanel() = default;
    bool onButton(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pPanel = nullptr;  // retained while open
    std::function<void(int)> m_onChoice;
};
