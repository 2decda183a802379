#pragma once

#include "features/media/tools/vqPictureBar.h"
#include "features/media/tools/vqToolWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class CToolTipWindow;

// A strip of image buttons in a tool window of its own, for windows that want a close button or a row
// of commands beside them. Commands reach the listeners (the parent first) as kCommand with the bar in
// wParam and the id in lParam. A movable bar follows a drag of more than 3 pixels, sends no command for
// it and ends with kLayout posted to the parent and kMoved to the listeners.
// Hovered buttons with a tip text show it in the one tip all bars share. UI thread only.
class CToolBarWindow : public vqToolWindow {
public:
    static constexpr int kMoveThreshold = 3;

    ~CToolBarWindow() override;

    // Before Create: a layered bar keeps the alpha of its pictures.
    void SetLayered(bool layered) { m_layered = layered; }
    void SetMovable(bool movable) { m_movable = movable; }
    // At (0, 0); parent: told of commands and moves first, null for none. Listeners must outlive the
    // bar's window.
    using vqToolWindow::Create;
    bool Create(int width, int height, vqToolWindow* parent);
    void AddListener(vqToolWindow* listener) { m_listeners.push_back(listener); }
    void MoveTo(int x, int y);
    os::ScreenRect ScreenRect() const;

    // -1 (nothing added) for a picture that is missing, broken or of another size.
    int AddImage(const std::string& path, int columns, int width, int height, int rows);
    bool AddButton(int id, int column, int imageIndex = -1) {
        return m_items.bar.AddButton(id, column, imageIndex);
    }
    bool AddButtonAt(const os::ScreenRect& rect, int id, int column, int imageIndex = -1) {
        return m_items.bar.AddButtonAt(rect, id, column, imageIndex);
    }
    bool AddLabel(int imageIndex = -1) { return m_items.bar.AddLabel(imageIndex); }
    // The font-size list at the end of the bar, 50 pixels wide; a click steps to its next text.
    void AddComboBox();
    void SetComboItems(std::vector<std::string> texts) { m_items.bar.SetComboItems(std::move(texts)); }
    bool SelectComboText(const std::string& text) { return m_items.bar.SelectComboText(text); }
    const std::string* GetComboText() const { return m_items.bar.ComboText(); }
    os::ScreenRect GetExtent() const { return m_items.bar.Extent(); }
    // Item states, checks and tip texts.
    vqToolBar& Items() { return m_items.bar; }
    void Redraw();

    // Sends the message to every listener in order.
    void Notify(int message, intptr_t wParam, intptr_t lParam);
    // A command of one of the bar's items; the base notifies the listeners.
    virtual void OnCommand(int id);

    intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) override;
    void Destroy() override;

    // The tip all bars share: made with the first bar that shows one and freed with that bar.
    void ShowToolTip(const std::string& text);
    static void HideToolBarToolTip();
    static const CToolTipWindow* SharedToolTip();

private:
    void Paint(cairo_t* cr);
    void Press(int x, int y);
    void Drag();
    void Release(int x, int y);

    vqPictureBar m_items;
    vqToolPicture m_background;
    vqToolWindow* m_parent = nullptr;
    std::vector<vqToolWindow*> m_listeners;
    bool m_layered = false;
    bool m_movable = false;
    bool m_buttonDown = false;
    bool m_moving = false;
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    int m_pressX = 0, m_pressY = 0;    // the pointer on the screen at the press
    int m_originX = 0, m_originY = 0;  // the bar's place at the press
};
