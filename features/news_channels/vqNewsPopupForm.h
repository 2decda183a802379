#pragma once

#include "engine/core/CCNode.h"

#include <functional>

class CLCBase;

// The touch priorities of a pop-up form and of its controls, which come first.
struct vqNewsPopupPriorities {
    int form = -100;
    int controls = -110;
};

// A pop-up form of the channel settings: a copy of a layout template with an OK and a cancel button
// ("Button_19_0", "Button_19_0_1"), over the screen until it is closed. Its touches come before the
// screen's and its controls' before its own. UI thread only.
class vqNewsPopupForm : public cocos2d::CCNode {
public:
    // Told true on OK, false on cancel; the owner closes the form.
    using Answer = std::function<void(bool ok)>;
    using Priorities = vqNewsPopupPriorities;

    // Null when the template lacks a button.
    static vqNewsPopupForm* create(CLCBase* pattern, Answer answer, Priorities priorities = {});

    CLCBase* Tree() const { return m_pTree; }
    int ControlPriority() const { return m_priorities.controls; }
    void Close();

protected:
    vqNewsPopupForm() = default;
    bool Init(CLCBase* pattern, Answer answer, Priorities priorities);

private:
    bool OnButton(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pTree = nullptr;  // a child
    Answer m_answer;
    Priorities m_priorities;
};
