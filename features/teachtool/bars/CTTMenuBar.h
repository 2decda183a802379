#pragma once

#include "engine/core/CCObject.h"
#include "features/teachtool/bars/vqBarPicture.h"
#include "features/teachtool/bars/vqMenuBarGeometry.h"
#include "features/teachtool/desktop/vqDesktopBar.h"
#include "runtime/CVQEvent.h"

#include <memory>
#include <string>
#include <vector>

class CTTMenuItem;
namespace os {
class GtkLayeredWindow;
}

// A bar of picture buttons floating over the desktop: a frameless window kept above everything, painted
// from its items' pictures with per-pixel alpha, dragged by the bar itself, opening sub-menus beside an
// item. Events to the owner (p2 the bar): 2000 an item was clicked (p1 its id), 2001 close request (p1
// the id or null), 2002 a sub-menu opened (p1 the id). UI thread only.
class CTTMenuBar : public cocos2d::CCObject, public CVQEvent, public vqDesktopBar {
public:
    static constexpr int kItemClicked = 2000;
    static constexpr int kCloseRequest = 2001;
    static constexpr int kSubMenuOpened = 2002;
    static constexpr int kPickerPress = 10003;
    static constexpr int kClassTestCommand = 3102;
    static constexpr int kDragThreshold = 5;

    static CTTMenuBar* create();
    ~CTTMenuBar() override;

    // A negative itemsPerRow means one row; 1 makes a column. The window starts hidden; false when it
    // cannot be made (no display).
    virtual bool Create(int itemsPerRow, float scale);
    // False when the normal picture is empty or cannot be read; missing other pictures show the normal one.
    virtual bool AddItem(int id, const std::string& image, const std::string& selectedImage,
                         const std::string& disabledImage);
    virtual bool AppendItem(CTTMenuItem* item);
    virtual void Layout();
    virtual void Redraw();
    // Sub-menu handling: true when the click was used for it (no 2000 follows).
    virtual bool OnItemClick(int id);
    virtual void OnItemReleased(int id);
    virtual void Show();
    virtual void Hide();
    void HideAfter(int milliseconds);
    bool IsHidden() const { return m_bHidden; }
    // The items' pictures made again (the high-contrast setting changed) and painted.
    void RefreshPictures();
    // Back above a window that was shown over it (the desktop drawing window).
    void Raise();
    virtual bool CanClose() { return true; }
    // A bar that keeps the focus loses it at a press elsewhere and then asks to close (2001), unless it
    // stays open or has a sub-menu open. A bar takes the focus when it is shown or pressed.
    virtual bool StaysOpenOnFocusLoss() { return false; }
    virtual void DrawItemHint(CTTMenuItem* item, vqBarPicture* picture, int state);
    // The background and the items into a window-sized buffer of straight-alpha BGRA pixels.
    virtual void Paint(vqBarPicture& canvas);
    virtual bool OnSubMenuEvent(int event, void* p1, void* p2, void* userData);

    void SetBackground(const std::string& path);
    // A picture drawn as it is, at the bar's scale, under the items (menus with a fixed layout).
    bool SetPicture(const std::string& path);
    int GetPictureWidth() const { return m_picture.width; }
    void UseSubMenuHints();
    bool SetSubMenu(int id, CTTMenuBar* subBar);
    bool OpenSubMenu(int id);
    void CloseSubMenu();
    CTTMenuBar* GetOpenSubMenu() const { return m_pOpenSubMenu; }
    CTTMenuItem* FindItem(int id) const;
    // The first shown item whose rectangle holds the point, in the bar's pixels.
    CTTMenuItem* ItemAt(int x, int y) const;
    bool SetItemState(int id, int state);
    void SetItemStateOf(CTTMenuItem* item, int state);
    void ClearSelection();
    bool KeepOpenOnClick(int id);
    // Shows exactly the listed items (reorder: those first, in the list's order), keeping the bar's centre.
    void ShowOnlyItems(const std::vector<int>& ids, bool reorder);
    void MoveBy(int dx, int dy);

    // The left button at screen pixels: a press, a drag of more than 5 pixels moves the bar, a release
    // without a drag clicks the item under the press.
    void OnPointer(Pointer phase, int screenX, int screenY);
    void OnForwardedPointer(Pointer phase, int screenX, int screenY) override {
        OnPointer(phase, screenX, screenY);
    }
    // Another process of the user's hands over a class test.
    void OnClassTestRequest();

    void SetSpacing(int spacing) { m_nSpacing = spacing; }
    void SetDraggable(bool draggable) { m_bDraggable = draggable; }
    void SetClamp(const vqBarRect* clamp);
    void SetLinkedBar(CTTMenuBar* bar) { m_pLinkedBar = bar; }
    void SetSide(int side) { m_nSide = side; }
    int GetSide() const { return m_nSide; }
    int GetItemsPerRow() const { return m_nItemsPerRow; }
    float GetScale() const { return m_fScale; }
    const std::vector<CTTMenuItem*>& GetItems() const { return m_items; }
    // The window's place and size on the screen.
    vqBarRect GetRect() const;
    void MoveTo(int x, int y);
    bool IsDragging() const { return m_bDragging; }
    os::GtkLayeredWindow* GetWindow() const { return m_window.get(); }
    // The desktop's work area (the whole primary screen when the desktop tells none).
    static vqBarRect WorkArea();

protected:
    struct FixedPlace {
        int id;
        int x;  // design pixels, times the bar's scale
        int y;
    };

    CTTMenuBar();
    void SetWindowPlace(int x, int y, int width, int height);
    // The items at their places in a window of the picture's size; items not listed keep theirs.
    void PlaceItems(const std::vector<FixedPlace>& places);

private:
    bool OnItemEvent(int event, void* p1, void* p2, void* userData);
    void HideLater(float dt);
    void PressAt(int screenX, int screenY);
    void OnPressElsewhere();
    void DragTo(int screenX, int screenY);
    void ReleaseAt();
    void BuildBackground(int width, int height);

    std::unique_ptr<os::GtkLayeredWindow> m_window;
    int m_nItemsPerRow = 9999;
    float m_fScale = 1.0f;
    int m_nSpacing = 0;
    bool m_bHidden = true;
    std::vector<CTTMenuItem*> m_items;  // retained
    std::string m_strBackground;
    vqBarPicture m_background;
    vqBarPicture m_picture;
    bool m_bDraggable = false;
    bool m_bDragging = false;
    bool m_bButtonDown = false;
    vqBarPoint m_pressPoint;
    vqBarPoint m_posAtPress;
    bool m_bClamp = false;
    vqBarRect m_clamp;
    CTTMenuItem* m_pPressedItem = nullptr;
    CTTMenuBar* m_pLinkedBar = nullptr;
    int m_nSide = 1;
    std::string m_strHint[3];
    CTTMenuBar* m_pOpenSubMenu = nullptr;
};
