#pragma once

#include "os/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

// An image tool bar: buttons cut from sprite sheets, labels and a font-size list, with the states a
// mouse gives them. It knows no window: its owner feeds it the mouse in bar coordinates, paints the
// cells it names and hears its commands. UI thread only.
class vqToolBar {
public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kChecked = 3 };
    enum Kind { kButton = 0, kLabel = 1, kComboBox = 2 };
    static constexpr int kComboId = 400;

    struct Image {
        std::string path;
        int columns = 1, rows = 1;
        int width = 0, height = 0;  // of the whole sheet
    };
    struct Item {
        Kind kind = kButton;
        os::ScreenRect rect;
        int id = -1;
        int state = kNormal;
        int column = 0;
        int image = -1;
        std::string tip;
    };

    // The sheet's row for a state: hover needs two rows, pressed and checked three; else row 0.
    static int CellRow(int state, int rows);
    // The part of the sheet a button shows now.
    os::ScreenRect Cell(const Item& item) const;

    // Answers the image's index.
    int AddImage(Image image);
    // imageIndex -1 takes the image added last; the button goes at the bar's extent with the sheet's
    // cell size. False (nothing added) when there is no such image.
    bool AddButton(int id, int column, int imageIndex = -1);
    bool AddButtonAt(const os::ScreenRect& rect, int id, int column, int imageIndex = -1);
    bool AddLabel(int imageIndex = -1);
    // The font-size list: exactly ten entries, selected by text; changing it sends command 400.
    void AddComboBox(std::vector<std::string> texts, int width, int height);
    // Replaces the list's entries by exactly ten (missing ones empty, more cut); nothing is selected.
    void SetComboItems(std::vector<std::string> texts);
    bool SelectComboText(const std::string& text);
    // Null when nothing is selected.
    const std::string* ComboText() const;
    void SelectComboIndex(int index);
    // The entry after the selected one, the first after the last or with none selected.
    void StepCombo();

    // (sum of widths, sum of heights): the width is where the next item goes.
    os::ScreenRect Extent() const;
    Item* FindItem(int id);
    Item* HitTest(int x, int y);
    const std::vector<Item>& Items() const { return m_items; }
    const std::vector<Image>& Images() const { return m_images; }
    void SetChecked(int id, bool checked);
    void ResetStates(bool includeChecked);

    // Mouse in bar coordinates. onCommand may destroy the bar's owner and with it the bar: it is the
    // last thing a release does.
    std::function<void(int id)> onCommand;
    std::function<void(const std::string* tip)> onTip;  // the hovered button's tip, null to hide it
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void MouseLeave();
    // A movable bar that was dragged more than 3 pixels sends no command; the owner moves it.
    void SetDragged() { m_dragged = true; }

private:
    std::vector<Image> m_images;
    std::vector<Item> m_items;
    std::vector<std::string> m_comboTexts;
    int m_comboSelection = -1;
    int m_pressed = -1;  // index of the item pressed since the button went down
    bool m_dragged = false;
};
