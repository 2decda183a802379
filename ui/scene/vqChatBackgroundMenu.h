#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CEasyScene;
class CLCBase;

// The pop-up of a chat's background over its screen: back to the default, a photo, one picture from the
// computer, or cancel. Every item closes it first. The picture comes back to the screen's OnReturnFile,
// which hands its path to the setter as the new background.
class vqChatBackgroundMenu : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/WeChat/add_popup.json";
    static constexpr int kPriority = -1000;
    enum Item { kRestore = 0, kPhoto = 1, kPicture = 2, kCancel = 3 };
    using Setter = std::function<void(const std::string& path)>;

    // host owns the menu and outlives it.
    vqChatBackgroundMenu(CEasyScene* host, Setter setBackground)
        : host(host), setBackground(std::move(setBackground)) {}
    ~vqChatBackgroundMenu() override;

    // Opens the pop-up over the screen, replacing one open; false when the layout cannot be made.
    bool Open();
    void Close();
    CLCBase* Shown() const { return menu; }
    void Choose(Item item);

private:
    bool OnItem(int id, void* p1, void* p2, void* userData);

    CEasyScene* host;
    Setter setBackground;
    CLCBase* menu = nullptr;  // a child of the screen while open
};
