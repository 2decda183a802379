/*
 * Gives the evaluation screens their common status bar, back key and layout helpers. The helpers
 * work on the control tree of the loaded layout: they switch a panel together with its buttons,
 * stretch a row around a long text, and place a notice made from the title label. Apart from
 * GrowRowForText and ShowPanel, which need only the controls passed in, they start from Root(), so
 * the layout must be loaded first.
 */
#include "features/evaluation/first/common/CEvaluationBaseScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

bool CEvaluationBaseScene::GetStatusBarColor(int* argb, bool* flag) {
    if (argb)
        *argb = -1;
    if (flag)
        *flag = false;
    return true;
}

void CEvaluationBaseScene::keyBackClicked() {
    cocos2d::CCDirector::sharedDirector()->popScene();
}

namespace {

void ShowControlsUnder(cocos2d::CCNode* node, bool shown) {
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        if (dynamic_cast<CLCButton*>(child) || dynamic_cast<CLCCheckButton*>(child))
            child->setVisible(shown);
        // The recursion goes through every child, not only through controls, so buttons nested in
        // plain containers are reached too.
        ShowControlsUnder(child, shown);
    }
}

}  // namespace

void CEvaluationBaseScene::ShowPanel(CLCBase* panel, bool shown) {
    if (!panel)
        return;
    // Showing a panel also shows a button inside it that was hidden on its own, so a caller who
    // wants it hidden must hide it again afterwards.
    panel->setVisible(shown);
    ShowControlsUnder(panel, shown);
}

CLCBase* CEvaluationBaseScene::Root() const {
    return static_cast<CLCBase*>(rootControl);
}

void CEvaluationBaseScene::GrowRowForText(CLCBase* row, const char* labelName, const std::string& text,
                                          CLCBase* alsoGrow) {
    auto* label = row ? FindChildAs<CLCText>(row, labelName) : nullptr;
    if (!label)
        return;
    const float before = label->getContentSize().height;
    label->SetText(text.c_str());
    const float needed = label->MeasureHeight(text.c_str());
    // The row never shrinks: a shorter text keeps the template's height.
    if (needed <= before)
        return;
    const float grow = needed - before;
    label->setContentSize(cocos2d::CCSize(label->getContentSize().width, needed));
    // Y runs upwards from the bottom edge of the parent, so the label is first lowered by the
    // growth and then raised again with its siblings in the loop. If the label is 40 high and
    // needs 100, grow is 60: a label directly inside a grown node goes from y 20 to -40 and back
    // to 20, while its siblings end 60 higher.
    label->setPositionY(label->getPositionY() - grow);
    for (CLCBase* node : {row, alsoGrow}) {
        if (!node)
            continue;
        node->setContentSize(cocos2d::CCSize(node->getContentSize().width, node->getContentSize().height + grow));
        // Children keep their distance from the top edge.
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            child->setPositionY(child->getPositionY() + grow);
        }
    }
}

CLCBase* CEvaluationBaseScene::AddCentredNotice(const char* key) {
    CLCBase* title = Root() ? Root()->FindByName("Label_6") : nullptr;
    auto* notice = title ? dynamic_cast<CLCText*>(CLCBase::Clone(title)) : nullptr;
    if (!notice)
        return nullptr;
    notice->SetText(GetRscString(key, ""));
    // The title's colour is meant for the header bar.
    notice->setColor(cocos2d::ccBLACK);
    // Half of the free space goes on each side: on a root 640 wide, a notice 200 wide gets x 220.
    const cocos2d::CCSize screen = Root()->getContentSize();
    const cocos2d::CCSize size = notice->getContentSize();
    notice->setPosition(cocos2d::CCPoint((screen.width - size.width) * 0.5f, (screen.height - size.height) * 0.5f));
    addChild(notice, kNoticeZOrder);
    return notice;
}
