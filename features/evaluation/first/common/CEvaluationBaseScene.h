#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

// The base of every first-design evaluation screen: a white status bar, and the back key that pops the
// screen at once. The engine's own guard still ignores the key under the waiting box or a message box, so a
// pending submission cannot be left by Escape.
class CEvaluationBaseScene : public CEasyScene {
public:
    bool GetStatusBarColor(int* argb, bool* flag) override;
    void keyBackClicked() override;

protected:
    static constexpr int kNoticeZOrder = 10;
    // The root control of the loaded layout.
    CLCBase* Root() const;
    // Shows or hides the panel with every button and check box in it: a control under a hidden panel would
    // still take the taps at its place.
    static void ShowPanel(CLCBase* panel, bool shown);
    // A multi-line text's row grows by what the text needs beyond the template's height.
    // A copy of the title "Label_6" showing the text of the key, centred on the screen above the list;
    // null when the layout has no title.
    CLCBase* AddCentredNotice(const char* key);
    static void GrowRowForText(CLCBase* row, const char* labelName, const std::string& text,
                               CLCBase* alsoGrow = nullptr);
};
