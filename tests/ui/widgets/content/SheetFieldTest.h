#pragma once

#include "engine/core/ui/Button.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace popupstest {

// A scene for the fields that offer their choices in a button sheet.
class SheetFieldTest : public PopupScene {
protected:
    CButtonSelectView* Sheet() {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* sheet = dynamic_cast<CButtonSelectView*>(scene->getChildren()->objectAtIndex(i)))
                return sheet;
        return nullptr;
    }
    std::vector<std::string> SheetTitles() {
        std::vector<std::string> titles;
        if (CButtonSelectView* sheet = Sheet())
            for (int i = 0; i < sheet->GetButtonCount(); ++i)
                titles.push_back(sheet->GetButton(i)->getTitleText());
        return titles;
    }
    // Taps the sheet's entry of that title; wait lets the sheet's closing run (0.4 s), else only the tap.
    void Choose(const std::string& title, bool wait = true) {
        CButtonSelectView* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < sheet->GetButtonCount(); ++i) {
            cocos2d::ui::Button* button = sheet->GetButton(i);
            if (title != button->getTitleText())
                continue;
            const cocos2d::CCPoint centre = button->convertToWorldSpace(
                ccp(button->getContentSize().width / 2, button->getContentSize().height / 2));
            if (wait)
                Tap(centre);
            else
                harness.tap(centre);
            return;
        }
        ADD_FAILURE() << "no entry " << title;
    }
    void Wait(float seconds) {
        clock.advance(static_cast<int64_t>(seconds * 1000));
        harness.advance(seconds);
    }
};

}  // namespace popupstest
