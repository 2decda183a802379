#pragma once

#include "platform/win/vqMessageBoxLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace os {
class GtkMessageBoxWindow;
}

// One native message box over the main window: its layout, its window, and the result a pressed button
// gives. UI thread only.
class CVQMessageBox {
public:
    // The pressed button's id with the edit text; the box is closed by whoever hears it.
    using Pressed = std::function<void(int boxId, int buttonId, const std::string& editText)>;
    static constexpr const char* kFontFamily = "微软雅黑";

    // Centred on the main window's screen rectangle; null when no window could be made.
    static std::unique_ptr<CVQMessageBox> Create(int id, const vqMessageBoxDescription& description,
                                                 int mainX, int mainY, int mainWidth, int mainHeight,
                                                 Pressed pressed);
    ~CVQMessageBox();
    CVQMessageBox(const CVQMessageBox&) = delete;
    CVQMessageBox& operator=(const CVQMessageBox&) = delete;

    // The result record's payload: {"btnid": id, "editcontent": text}.
    static std::string ResultText(int buttonId, const std::string& editText);

    void SetPercent(int percent);
    void MoveBy(int dx, int dy);
    void SetVisible(bool visible);
    unsigned long X11Window() const;

private:
    CVQMessageBox(int id, vqMessageBoxDescription description);

    int m_nId;
    vqMessageBoxDescription m_description;
    std::unique_ptr<os::GtkMessageBoxWindow> m_pWindow;
};
