/*
 * Builds a list pop-up with a colour palette, a set of font-size choices, or both, each added as a
 * list item. The opening function stores the start values and the handler in the box, sets up the
 * list and calls Show, which makes the wanted controls before the base class displays the box. The
 * two control pointers then decide what the getters read: the control if it was made, otherwise
 * the start value.
 */
#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"

#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectColor.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kBoxButtons = CPopListView::kFlagOk | CPopListView::kFlagCancel;
constexpr int kBoxWidthPercent = 90;

}  // namespace

CSelectColorAndFontSizeBox* ShowColorAndFontSizeBox(bool showColor, bool showFontSize, float fontSize,
                                                    const ccColor3B& color, CCObject* target,
                                                    SEL_EventHandler handler) {
    if (!showColor && !showFontSize)
        return nullptr;
    CSelectColorAndFontSizeBox* box = CSelectColorAndFontSizeBox::create();
    box->showColor = showColor;
    box->showFontSize = showFontSize;
    box->fontSize = fontSize;
    box->color = color;
    box->event.SetHandler(target, handler, nullptr);
    box->InitList(kBoxButtons, kBoxWidthPercent);
    return box->Show() ? box : nullptr;
}

bool CSelectColorAndFontSizeBox::Show() {
    // Without a list there is nothing to add the controls to, so nothing opens.
    if (!GetList())
        return false;
    const float captionSize = static_cast<float>(StdFontSize(30));
    colorPicker = showColor ? MakeColorPicker(listWidth, captionSize) : nullptr;
    sizeChooser = showFontSize ? MakeSizeChooser(listWidth, captionSize) : nullptr;
    return CPopListView::Show();
}

CLCSelectColor* CSelectColorAndFontSizeBox::MakeColorPicker(float width, float captionSize) {
    CLCSelectColor* picker = CLCSelectColor::create();
    picker->SetCaption("@lc_selectcolor_title", true, captionSize, kCaptionColor);
    picker->InitSelectColor(color, width);
    AddItem(picker);
    picker->EnableTouchWithPriority(kContentPriority);
    picker->Build();
    return picker;
}

CLCSwitchs* CSelectColorAndFontSizeBox::MakeSizeChooser(float width, float captionSize) {
    CLCSwitchs* chooser = CLCSwitchs::create();
    chooser->fontSize = 0.9f * captionSize;
    chooser->SetCaption("@lc_selectfontsize_title", true, captionSize, kCaptionColor);
    chooser->InitSwitchs(true, width);
    bool matched = false;
    // At most one choice can match, as the values lie at least 10 apart: 44.7 selects 45, while 50
    // matches none and falls back to index 2, which is also 45.
    for (const SizeChoice& choice : kSizeChoices) {
        // Sizes come from scaled fields: nearly equal is the same size.
        const bool same = std::fabs(fontSize - static_cast<float>(choice.value)) < 0.5f;
        matched |= same;
        chooser->AddItem(choice.key, same, choice.value);
    }
    if (!matched)
        chooser->SetItemSelected(kMiddleChoice, true);
    AddItem(chooser);
    chooser->EnableTouchWithPriority(kContentPriority);
    chooser->Build();
    return chooser;
}

float CSelectColorAndFontSizeBox::GetSelectedFontSize() const {
    if (!sizeChooser)
        return fontSize;
    const int index = sizeChooser->GetSelectedIndex();
    // With no selection, index 0 gives the first choice, 80.
    return static_cast<float>(sizeChooser->GetItemValue(index < 0 ? 0 : index));
}

ccColor3B CSelectColorAndFontSizeBox::GetSelectedColor() const {
    return colorPicker ? colorPicker->currentColor : color;
}
