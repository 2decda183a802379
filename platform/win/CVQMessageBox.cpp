/*
 * Builds a native message box from its description: the layout is computed first, then copied
 * field by field into the look from which the window is made. A click comes back as a button
 * index, is turned into the description's button id and goes to the listener with the edit text.
 * The later calls pass straight to the window, which Create guarantees by returning no box without
 * one.
 */
#include "platform/win/CVQMessageBox.h"

#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "os/gtk/GtkMessageBoxWindow.h"
#include "platform/win/vqGtkHost.h"

#include <cstdio>

namespace {

os::GtkMessageBoxWindow::Rect ToWindow(const vqMessageBoxLayout::Rect& rect) {
    return {rect.left, rect.top, rect.width(), rect.height()};
}

// A negative number means no icon. An empty result also stands for an icon whose file does not
// exist, so the box then shows without it.
std::string IconFile(int icon) {
    if (icon < 0)
        return std::string();
    // The longest name, with a ten-digit number, takes 28 characters and the terminator, so it
    // fits.
    char name[32];
    std::snprintf(name, sizeof(name), "images/icon_mb%d.png", icon);
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(name);
    return files->isFileExist(path) ? path : std::string();
}

}  // namespace

std::unique_ptr<CVQMessageBox> CVQMessageBox::Create(int id, const vqMessageBoxDescription& description,
                                                     int mainX, int mainY, int mainWidth, int mainHeight,
                                                     Pressed pressed) {
    const std::string aliases = vqGtkHost::FontAliasFile();
    // Text is measured with the family, pixel size and alias file that the look gets below. Were
    // they to differ, the message could outgrow the rectangle laid out for it.
    const vqMessageBoxLayout layout =
        vqMessageBoxLayout::Lay(description, mainWidth, [&aliases](const std::string& text, int width) {
            return os::GtkMessageBoxWindow::measureText(text, width, kFontFamily,
                                                        vqMessageBoxLayout::kMessageFontPixels, aliases);
        });
    std::unique_ptr<CVQMessageBox> box(new CVQMessageBox(id, description));
    os::GtkMessageBoxWindow::Look look;
    look.width = layout.width;
    look.height = layout.height;
    // Half of the spare width goes to each side: a box 300 wide over a window 800 wide at x 100
    // lands at 350. A box wider than the window sticks out on both sides.
    look.x = mainX + (mainWidth - layout.width) / 2;
    look.y = mainY + (mainHeight - layout.height) / 2;
    look.hasTitle = layout.hasTitle;
    look.title = description.title;
    look.titleRect = ToWindow(layout.title);
    look.hasMessage = layout.hasMessage;
    look.message = description.message;
    look.messageRect = ToWindow(layout.message);
    look.iconRect = ToWindow(layout.icon);
    look.iconFile = layout.hasIcon ? IconFile(description.icon) : std::string();
    look.hasEdit = layout.hasEdit;
    look.editFrame = ToWindow(layout.edit);
    look.editRect = ToWindow(layout.editControl);
    look.hasProgress = layout.hasProgress;
    look.progressRect = ToWindow(layout.progress);
    look.buttonArea = ToWindow(layout.buttons);
    for (int i = 0; i < layout.buttonCount; ++i) {
        look.buttons.push_back(description.buttons[static_cast<size_t>(i)].text);
        // Multiplying before dividing spreads the rounding: three buttons in 100 pixels start at
        // 0, 33 and 66, and the closing edge is 100. There is one edge more than buttons, or none
        // without buttons.
        look.buttonEdges.push_back(i * layout.width / layout.buttonCount);
    }
    if (layout.buttonCount > 0)
        look.buttonEdges.push_back(layout.width);
    look.fontFamily = kFontFamily;
    look.fontAliasFile = aliases;
    look.titlePixels = vqMessageBoxLayout::kTitleFontPixels;
    look.messagePixels = vqMessageBoxLayout::kMessageFontPixels;
    CVQMessageBox* raw = box.get();
    // The plain pointer avoids an ownership cycle, since the box owns the window that is given
    // this function.
    box->m_pWindow = os::GtkMessageBoxWindow::show(look, [raw, pressed = std::move(pressed)](int index) {
        const int buttonId = raw->m_description.buttons[static_cast<size_t>(index)].id;
        // Buttons of id 0 and below only show.
        if (buttonId <= 0 || !pressed)
            return;
        // The listener closes the box, and this function with it: it runs from a copy.
        const Pressed listener = pressed;
        listener(raw->m_nId, buttonId, raw->m_pWindow->editText());
    });
    return box->m_pWindow ? std::move(box) : nullptr;
}

CVQMessageBox::CVQMessageBox(int id, vqMessageBoxDescription description)
    : m_nId(id), m_description(std::move(description)) {}

CVQMessageBox::~CVQMessageBox() = default;

std::string CVQMessageBox::ResultText(int buttonId, const std::string& editText) {
    vqJson result;
    result.setInt("btnid", buttonId);
    result.setStdString("editcontent", editText);
    std::string text;
    result.toString(&text);
    return text;
}

void CVQMessageBox::SetPercent(int percent) {
    m_pWindow->setPercent(percent);
}

void CVQMessageBox::MoveBy(int dx, int dy) {
    m_pWindow->moveBy(dx, dy);
}

void CVQMessageBox::SetVisible(bool visible) {
    m_pWindow->setVisible(visible);
}

unsigned long CVQMessageBox::X11Window() const {
    return m_pWindow->x11Window();
}
