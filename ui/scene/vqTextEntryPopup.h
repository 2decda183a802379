#pragma once

#include "engine/core/CCNode.h"

#include <string>

class CLCBase;
class CLCEdit;

// Hears the text confirmed in a text-entry pop-up; the pop-up stays open until the listener closes it.
class vqTextEntryListener {
public:
    virtual ~vqTextEntryListener() = default;
    virtual void OnTextEntered(const std::string& text) = 0;
};

// A pop-up read from a layout: one single-line edit, cancel and confirm buttons, and a panel that takes
// every touch meant for the screen beneath while it is open. Cancel closes it.
class vqTextEntryPopup : public cocos2d::CCNode {
public:
    static constexpr int kZOrder = 200;
    // The layout and the names of its widgets.
    struct Widgets {
        const char* layout;
        const char* edit;
        const char* cancel;
        const char* confirm;
        const char* background;
        int maxChars;
    };

    // Autoreleased; null when the layout or one of its widgets is missing.
    static vqTextEntryPopup* create(const Widgets& widgets, vqTextEntryListener* listener);
    void Close();
    CLCEdit* GetEdit() const { return m_pEdit; }
    CLCBase* GetTree() const { return m_pTree; }

protected:
    bool Init(const Widgets& widgets, vqTextEntryListener* listener);

private:
    bool OnCancelClicked(int id, void* p1, void* p2, void* userData);
    bool OnConfirmClicked(int id, void* p1, void* p2, void* userData);

    vqTextEntryListener* m_pListener = nullptr;
    CLCBase* m_pTree = nullptr;
    CLCEdit* m_pEdit = nullptr;
};
