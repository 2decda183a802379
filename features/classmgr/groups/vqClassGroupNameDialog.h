#pragma once

#include "ui/scene/vqTextEntryPopup.h"

#include <string>

// Hears the name typed into the group-name pop-up.
class vqClassGroupNameListener {
public:
    virtual ~vqClassGroupNameListener() = default;
    // The pop-up stays open; the listener closes it once the name was taken.
    virtual void OnGroupNameChosen(const std::string& name) = 0;
};

// The pop-up that names a new group or renames one: an edit with cancel and OK above the screen, which
// takes no touches while it is open. An empty name is refused in place.
class vqClassGroupNameDialog : public vqTextEntryPopup, private vqTextEntryListener {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk1.json";
    static constexpr int kMaxNameChars = 20;

    // Autoreleased; null when the layout cannot be loaded. A null title keeps the layout's.
    static vqClassGroupNameDialog* create(vqClassGroupNameListener* listener, const char* titleKey,
                                          const std::string& name);

private:
    void OnTextEntered(const std::string& name) override;

    vqClassGroupNameListener* m_pListener = nullptr;
};
