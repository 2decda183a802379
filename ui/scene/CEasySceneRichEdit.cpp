/*
 * Swaps a text field of a loaded layout for a CRichEdit of the same place, size and font size,
 * with the field's text as placeholder. The new edit hangs on this scene, directly or inside a
 * border frame, and not on the widget's old parent. CreateRichEditByName is the borderless way in.
 */
#include "ui/scene/CEasyScene.h"

#include "engine/core/ui/TextField.h"
#include "engine/core/ui/Widget.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kFramedEditZ = 1009;
constexpr int kEditZ = 1010;

// The text a layout field shows: its text, else its placeholder.
std::string FieldText(ui::Widget* widget) {
    auto* field = dynamic_cast<ui::TextField*>(widget);
    if (!field)
        return std::string();
    return *field->getStringValue() ? field->getStringValue() : field->getPlaceHolder();
}

float FieldFontSize(ui::Widget* widget) {
    auto* field = dynamic_cast<ui::TextField*>(widget);
    return field ? static_cast<float>(field->getFontSize()) : 0;
}

}  // namespace

// On success the widget has left its parent, so a caller must not rely on its pointer afterwards.
// A null result leaves the layout as it was.
CRichEdit* CEasyScene::CreateRichEditFromWidget(ui::Widget* widget, int styleFlags, ccColor3B textColor,
                                                ccColor3B placeholderColor, int borderWidth, bool filled,
                                                ccColor3B fillColor) {
    if (!widget || !widget->getParent())
        return nullptr;
    const CCSize own = widget->getSize();
    // The edit is not scaled itself, so both scales go into its size: 200 wide at widget scale 0.5
    // and layout scale 1.5 gives 150.
    const CCSize size(own.width * widget->getScaleX() * layoutScaleX, own.height * widget->getScaleY() * layoutScaleY);
    const CCPoint& anchor = widget->getAnchorPoint();
    const CCPoint corner = widget->getPosition() - CCPoint(anchor.x * own.width, anchor.y * own.height);
    // The corner goes through world coordinates because the edit gets a different parent.
    const CCPoint place = convertToNodeSpace(widget->getParent()->convertToWorldSpace(corner));
    CRichEdit* edit = CRichEdit::create();
    if (!edit || !edit->InitWithStyle(size, styleFlags))
        return nullptr;
    edit->setAnchorPoint(CCPoint(0, 0));
    // Cut to a whole size: 17 * 1.3 = 22.1 becomes 22. A widget that is no text field gives 0 and
    // keeps the edit's own sizes.
    const float fontSize = std::trunc(FieldFontSize(widget) * layoutScaleY);
    if (fontSize > 0) {
        edit->defaultFontSize = edit->fontSize = edit->inputFontSize = fontSize;
        edit->UpdateSpacing();
    }
    edit->textColor = textColor;
    edit->inputColor = textColor;
    const std::string text = FieldText(widget);
    if (!text.empty())
        edit->SetPlaceHolder(text.c_str(), placeholderColor);
    if (borderWidth > 0) {
        const float border = static_cast<float>(borderWidth);
        CCLayerRound* frame = CCLayerRound::create();
        frame->setColor(textColor);
        frame->setOpacity(255);
        frame->m_bFilled = filled;
        if (filled) {
            frame->setColor(fillColor);
            frame->m_bBordered = true;
            frame->m_borderColor = textColor;
        }
        frame->ignoreAnchorPointForPosition(false);
        frame->setAnchorPoint(CCPoint(0, 0));
        // With a border of 2, a 200x40 edit gets a 204x44 frame placed 2 lower and 2 further left,
        // so the edit at (2, 2) inside it lands exactly on place.
        frame->setContentSize(CCSize(size.width + 2 * border, size.height + 2 * border));
        frame->setPosition(place - CCPoint(border, border));
        addChild(frame, kFramedEditZ);
        edit->setPosition(CCPoint(border, border));
        frame->addChild(edit);
        edit->SetTouchLayer(frame);
    } else {
        edit->setPosition(place);
        addChild(edit, kEditZ);
    }
    widget->removeFromParent();
    return edit;
}

CRichEdit* CEasyScene::CreateRichEditByName(void*, const char* name, int styleFlags, ccColor3B textColor,
                                            ccColor3B placeholderColor, int, int) {
    return CreateRichEditFromWidget(GetWidget(nullptr, name), styleFlags, textColor, placeholderColor, 0, false,
                                    ccColor3B{0, 0, 0});
}
