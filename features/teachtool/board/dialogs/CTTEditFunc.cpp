/*
 * Runs a modal function editor on the running scene. Show builds the input line, preview and
 * buttons, then lays them out; from then on each change event parses the text again, swaps the
 * preview label if that succeeded, and lays the panel out anew. Button taps come back as the ids
 * given when the row was built, and OK and delete are passed to the listener through Fire. The
 * dialog holds its own references to the parts, apart from the panel, which lives as its child.
 */
#include "features/teachtool/board/dialogs/CTTEditFunc.h"

#include "app/public/vqShellServices.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/teachtool/board/expression/CTTExpression.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* kPanelPicture = "ui/teachtool/new/bg9.png";
const cocos2d::ccColor3B kTextColour{33, 33, 33};
const cocos2d::ccColor3B kButtonTextColour{121, 121, 121};
constexpr unsigned char kDimOpacity = 80;
constexpr float kMargin = 20;

float DesignScale() {
    return GetScreenStateServices().GetDesignScales().x;
}

cocos2d::CCSize SceneSize() {
    return cocos2d::CCDirector::sharedDirector()->getWinSize();
}

template <class T>
void Replace(T** slot, T* value) {
    // Retaining before releasing matters when value is the object already in the slot: the other
    // order could destroy it in between.
    if (value)
        value->retain();
    if (*slot)
        (*slot)->release();
    *slot = value;
}

}  // namespace

CTTEditFunc* CTTEditFunc::create() {
    auto* dialog = new CTTEditFunc();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

CTTEditFunc::~CTTEditFunc() {
    // Someone else may still hold the line or the buttons after this dialog is gone, and their
    // handlers point to it, so they are cleared before the references are dropped.
    if (edit)
        edit->event.ClearHandler();
    if (buttons)
        buttons->event.ClearHandler();
    Replace<CLCEdit>(&edit, nullptr);
    Replace<CLCMultiNodeButton>(&buttons, nullptr);
    Replace<CTTExpression>(&previewExpression, nullptr);
    Replace<cocos2d::CCLayer>(&previewLabel, nullptr);
}

float CTTEditFunc::FontSize() const {
    return 30 * DesignScale();
}

bool CTTEditFunc::Show(const std::string& text, bool withDelete) {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    const float width = 0.3f * SceneSize().width;
    // The order matters: UpdatePreview reads the text of the line made here, and Relayout measures
    // the parts built by the calls before it.
    MakeEdit(text, width);
    UpdatePreview();
    MakeButtons(withDelete, width);
    Relayout();
    scene->addChild(this, kZOrder);
    edit->Focus();
    return true;
}

void CTTEditFunc::MakeEdit(const std::string& text, float width) {
    const float font = FontSize();
    CLCEdit* line = CLCEdit::create();
    line->editable = true;
    line->caption = "y =";
    line->captionFontSize = font;
    line->captionColor = kTextColour;
    line->captionSepLine = false;
    line->fontSize = font;
    line->baseFontSize = font;
    line->textColor = kTextColour;
    line->frameColor = cocos2d::ccColor3B{245, 245, 245};
    line->height = 1.2f * font;
    line->maxLines = 1;
    // The same limit above which CTTExpression::Parse refuses a text, so typing cannot run past
    // it.
    line->SetMaxTextCount(static_cast<int>(CTTExpression::kMaxText));
    line->InitWithContent(nullptr, width);
    line->SetPlainText(text);
    line->SetTouchPriority(kPanelPriority);
    line->Build();
    // The handler is set after the start text is in place; Show makes the first preview itself.
    line->event.SetHandler(this, event_selector(CTTEditFunc::OnEditEvent), nullptr);
    Replace(&edit, line);
}

void CTTEditFunc::MakeButtons(bool withDelete, float width) {
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    row->layoutWidth = width;
    // No gaps: four buttons fit in one row of the panel's width.
    row->edgeMargins = false;
    row->gap = row->borderGap = row->lrBorderGap = row->tbBorderGap = 0;
    const float scale = 0.5f * DesignScale();
    struct Button {
        ButtonId id;
        const char* title;
    };
    const Button table[] = {{kHelp, "@btntxt_help"},
                            {kOk, "@btntxt_ok"},
                            {kCancel, "@btntxt_cancel"},
                            {kDelete, "@btntxt_delete"}};
    for (const Button& button : table) {
        if (button.id == kDelete && !withDelete)
            continue;
        cocos2d::CCNode* face =
            MakeStdButtonNode(180, GetRscString(button.title), kButtonTextColour, 1, scale);
        // The id travels with the node as its item value, which OnButton reads back to tell the
        // buttons apart.
        if (face)
            row->AddNode(face, button.id);
    }
    row->event.SetHandler(this, event_selector(CTTEditFunc::OnButton), nullptr);
    row->EnsureTouchPriority(kPanelPriority);
    row->Build();
    Replace(&buttons, row);
}

void CTTEditFunc::Relayout() {
    const cocos2d::CCSize scene = SceneSize();
    setColor(cocos2d::ccColor3B{0, 0, 0});
    setOpacity(kDimOpacity);
    setContentSize(scene);
    // A lower priority value is served first, so the line and buttons at -50 get a touch before
    // this layer at -49.
    EnsureTouchPriority(kDimPriority);
    // The dimmed layer takes every touch outside the panel.
    AddTouchNode(this, this, touchnode_selector(CTTEditFunc::OnDimTouch), false);
    // Made on the first call and reused by later ones. If the frame picture cannot be loaded, a
    // plain node takes its place, so panel can be used below either way.
    if (!panel) {
        cocos2d::extension::CCScale9Sprite* frame = cocos2d::extension::CCScale9Sprite::create(kPanelPicture);
        panel = frame ? static_cast<cocos2d::CCNode*>(frame) : cocos2d::CCNode::create();
        panel->setAnchorPoint(cocos2d::CCPoint(0, 0));
        addChild(panel);
    }
    // The line being typed in stays on the panel, so that it keeps the keyboard; only the preview changes.
    Attach(edit);
    Attach(buttons);
    // After UpdatePreview has replaced previewLabel, the old label is still a child of the panel
    // and is found only by its tag. If the text did not parse, the label is the same one and
    // stays.
    if (cocos2d::CCNode* shown = panel->getChildByTag(kPreviewTag); shown && shown != previewLabel)
        shown->removeFromParent();
    Attach(previewLabel);
    if (previewLabel)
        previewLabel->setTag(kPreviewTag);

    const cocos2d::CCSize editSize = edit ? edit->getContentSize() : cocos2d::CCSize();
    const cocos2d::CCSize previewSize = previewLabel ? previewLabel->getContentSize() : cocos2d::CCSize();
    const cocos2d::CCSize buttonSize = buttons ? buttons->getContentSize() : cocos2d::CCSize();
    // Four margins: above the line, between line and preview, between preview and buttons, and
    // below the buttons.
    const float height = editSize.height + previewSize.height + buttonSize.height + 4 * kMargin;
    // The line and buttons were built 0.3 of the scene wide; a wider preview stretches the panel
    // beyond that.
    const float width = std::max(0.3f * scene.width, previewSize.width) + 2 * kMargin;
    if (auto* frame = dynamic_cast<cocos2d::extension::CCScale9Sprite*>(panel))
        frame->setPreferredSize(cocos2d::CCSize(width, height));
    panel->setContentSize(cocos2d::CCSize(width, height));
    // y grows upwards, so the line at the top has the largest y and the buttons sit one margin
    // above the bottom.
    const float editY = height - kMargin - editSize.height;
    if (edit)
        edit->setPosition(cocos2d::CCPoint(kMargin, editY));
    if (previewLabel)
        previewLabel->setPosition(
            cocos2d::CCPoint((width - previewSize.width) / 2, editY - previewSize.height - kMargin));
    if (buttons)
        buttons->setPosition(cocos2d::CCPoint(kMargin, kMargin));
    // Dividing by 2.5 puts the panel a little below the middle: in a scene 1000 high, a panel of
    // 500 has its bottom edge at 200, not 250.
    panel->setPosition(cocos2d::CCPoint((scene.width - width) / 2, (scene.height - height) / 2.5f));
}

void CTTEditFunc::Attach(cocos2d::CCNode* part) {
    // A part already on the panel is left alone; taking it off and adding it again would disturb
    // the line that has the keyboard.
    if (!part || part->getParent() == panel)
        return;
    // The dialog's own reference keeps the part alive while it has no parent.
    part->removeFromParent();
    panel->addChild(part);
}

bool CTTEditFunc::UpdatePreview() {
    if (!previewExpression)
        Replace(&previewExpression, CTTExpression::create(0));
    // BuildLabelWithPrefix draws "y =" in the expression's own colour, so this makes it match the
    // rest of the preview.
    previewExpression->SetColor(kTextColour);
    // Parse overwrites the stored text even when it fails, so the last good text is saved here and
    // parsed again after a failure.
    const std::string kept = previewExpression->GetText();
    const char* typed = edit ? edit->GetText() : nullptr;
    if (!previewExpression->Parse(typed ? typed : "")) {
        previewExpression->Parse(kept.c_str());
        return false;
    }
    Replace(&previewLabel, previewExpression->BuildLabelWithPrefix(FontSize(), kTextColour));
    return true;
}

bool CTTEditFunc::OnEditEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    // The new label must exist before Relayout measures it. A failed parse is no error here, as
    // half-typed input is normal.
    UpdatePreview();
    Relayout();
    return true;
}

bool CTTEditFunc::OnButton(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !buttons)
        return false;
    // p2 carries the index of the tapped item, not a pointer; the row turns it into the ButtonId.
    const int button = buttons->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    // A listener may drop the coordinate system, and with it the last other hold on the dialog.
    retain();
    switch (button) {
        case kOk: {
            const char* typed = edit ? edit->GetText() : nullptr;
            // The listener gets a writable pointer into this local copy, valid only during the
            // call. If it answers false, the dialog stays open with the text as typed.
            std::string text = typed ? typed : "";
            if (Fire(kOk, this, text.data()))
                Close();
            break;
        }
        case kDelete:
            if (Fire(kDelete, this, nullptr))
                Close();
            break;
        case kCancel:
            Close();
            break;
        case kHelp:
            GetShellServices().RunURI(
                (std::string(kHelpLink) + vq_url_encode_component(GetMsgString("@ct_func_help"))).c_str());
            break;
        default:
            break;
    }
    // This may destroy the dialog, so no member may be used after it.
    release();
    return true;
}

void CTTEditFunc::Close() {
    // Without a parent there is nothing to leave, so nothing is scheduled.
    if (getParent())
        scheduleOnce(schedule_selector(CTTEditFunc::RemoveLater), 0);
}

void CTTEditFunc::RemoveLater(float) {
    removeFromParent();
}

// Empty on purpose: being registered is enough to take the touch, so a tap outside the panel does
// not close it.
void CTTEditFunc::OnDimTouch(cocos2d::CCNode*, int) {}
