/*
 * Wraps a single edit control in a pop-up with an OK and a Cancel button. InitInputBox stores the
 * texts and sizes and adds the buttons; Show then builds the edit from those fields, hands it to
 * the base class as content and gives it the focus. Changes to the fields therefore have to be
 * made between the two calls.
 */
#include "ui/widgets/popups/CPopEdit.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

using namespace cocos2d;

namespace {

// Edit flags: a one-line box ends its input on Enter, a box of several lines takes line breaks.
constexpr int kOneLineFlags = 0x41;
constexpr int kSeveralLinesFlags = 0x20;
constexpr int kMultiLineStyleFlag = 0x10;

}  // namespace

CPopEdit::CPopEdit() : fontSize(static_cast<float>(StdFontSize(45))) {
    closeOnButton = true;
}

bool CPopEdit::InitInputBox(const char* captionText, const char* initialText, const char*, int percent,
                            int lineCount) {
    caption = captionText ? captionText : "";
    text = initialText ? initialText : "";
    widthPercent = percent;
    lines = lineCount;
    // Overrides the field's default of true, so a caller who wants the style sets it after this
    // call.
    multiLineStyle = false;
    AddButton("@btntxt_ok", kButtonOk);
    AddButton("@btntxt_cancel", kButtonCancel);
    return true;
}

int CPopEdit::EditFlags() const {
    // One line gives 0x41; three lines with the multi-line style give 0x20 | 0x10 = 0x30.
    const int flags = lines == 1 ? kOneLineFlags : kSeveralLinesFlags;
    return multiLineStyle ? flags | kMultiLineStyleFlag : flags;
}

CLCEdit* CPopEdit::MakeEdit(float width, float editHeight) const {
    CLCEdit* made = CLCEdit::create();
    made->SetLayoutWidth(width);
    made->lrBorderGap = made->tbBorderGap = 40 * designScale;
    made->editable = true;
    made->editFlags = EditFlags();
    made->frameColor = kEditFrameColor;
    if (!caption.empty()) {
        // An edit draws no separator bar of its own; the box's caption has one.
        made->sepBarHeight = CLCBase::GetDefaultSepBarHeight(designScale);
        made->SetCaption(caption.c_str(), true, fontSize, captionColor);
    }
    made->SetText(text.c_str());
    made->textColor = textColor;
    made->height = editHeight;
    made->minHeight = 0;
    made->Build();
    return made;
}

bool CPopEdit::Show() {
    CCNode* showParent = ShowParent();
    if (!showParent)
        return false;
    const float width = static_cast<float>(widthPercent) * showParent->getContentSize().width / 100;
    // A single line gets twice the font size as height, several lines get one font size each: at
    // size 45, one line is 90 high and three lines are 135.
    const float editHeight = static_cast<float>(lines) * fontSize * (lines == 1 ? 2 : 1);
    edit = MakeEdit(width, editHeight);
    // The base class measures its content to size the box, so the holder takes the edit's size. It
    // also keeps the edit alive, as the edit pointer holds no reference of its own.
    CCLayer* holder = CCLayer::create();
    holder->setContentSize(edit->getContentSize());
    edit->setPosition(CCPointZero);
    holder->addChild(edit);
    SetContent(holder);
    if (!CPopNode::Show())
        return false;
    // These steps follow the base Show because only then does the edit hang in the scene.
    edit->SetTouchPriority(kContentPriority);
    edit->Build();
    edit->Focus();
    return true;
}
