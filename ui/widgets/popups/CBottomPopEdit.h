#pragma once

#include "ui/widgets/popups/CBottomPopBase.h"

#include <string>

class CLCEdit;

// The bottom question with a one-line input above its buttons: OK fires 1 with the text trimmed of
// spaces and tabs, and keeps the sheet open while that is empty; Enter in the box acts as OK.
class CBottomPopEdit : public CBottomPopBase {
public:
    static constexpr int kMaxInput = 32;

    static CBottomPopEdit* create();

    // "@key" hint and text come from the resource table; null is an empty text.
    bool ShowEdit(const char* hint, const char* text, int flags);
    bool BuildContent() override;
    bool AfterShow() override;
    bool OnOk() override;

    CLCEdit* GetEdit() const { return edit; }

private:
    bool OnEditEvent(int id, void* p1, void* p2, void* userData);
    void CloseAfterEnter(float dt);

    std::string hint;
    std::string text;
    std::string answer;
    CLCEdit* edit = nullptr;  // a row of the sheet's list
};

// The standard one-line input of such pop-ups: 1.5 times the 35-point font, at most maxLength characters
// when that is not 0.
CLCEdit* CreateInputEdit(const char* hint, const char* text, float width, int maxLength);
