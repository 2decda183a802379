/*
 * Builds a row for each of the editor's levels on the first entry, with the level's bit stored as
 * the row's sub-order. Taps change only the checks; OK sums the bits of the checked rows and
 * writes them to the editor's levelMask before leaving, so until then the editor keeps its old
 * mask.
 */
#include "features/news_channels/vqNewsRangeScene.h"

#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "runtime/vqDialogServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using namespace cocos2d;
using Chooser = vqNewsEditScene::vqNewsRangeScene;

Chooser* Chooser::create() {
    auto* chooser = new vqNewsRangeScene();
    if (!chooser->init()) {
        chooser->release();
        return nullptr;
    }
    chooser->autorelease();
    return chooser;
}

CCScene* Chooser::sceneWithEditor(vqNewsEditScene* editor) {
    Chooser* chooser = create();
    if (!chooser)
        return nullptr;
    chooser->SetEditor(editor);
    return SceneHolding(chooser);
}

void Chooser::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first || !m_pEditor)
        return;
    SetTitle("@news_choose_range");
    AddHeader(kReadersHeader, "@news_column_range");
    // Display only: its check is hidden and onRowTapped ignores rows other than kLevelRow.
    if (CLCBase* readers = AddRow(kReadersRow, 0, m_pEditor->GetReadersText(), false))
        if (CLCCheckButton* check = CheckOf(readers))
            check->setVisible(false);
    AddHeader(kLevelsHeader, "@news_choose_range");
    for (const Level& level : m_pEditor->GetLevels())
        if (CLCBase* row = AddRow(kLevelRow, level.bit, level.text, true))
            if (CLCCheckButton* check = CheckOf(row)) {
                // With levelMask 5, the levels with bits 1 and 4 start checked and the one with
                // bit 2 does not.
                check->SetChecked((m_pEditor->levelMask & level.bit) == level.bit);
                check->UpdateState();
            }
    SortAndShow();
}

int Chooser::checkedMask() const {
    int mask = 0;
    // Adding equals combining the bits as long as each level has its own: 1 and 4 give 5.
    for (CLCBase* row : Rows(kLevelRow))
        if (CLCCheckButton* check = CheckOf(row); check && check->checked)
            mask += row->layoutSubOrder;
    return mask;
}

void Chooser::onRowTapped(CLCBase* row) {
    if (CLCCheckButton* check = CheckOf(row); check && row->layoutOrder == kLevelRow) {
        check->SetChecked(!check->checked);
        check->UpdateState();
    }
}

void Chooser::onOkClicked() {
    const int mask = checkedMask();
    // Without an editor onEnter adds no level rows, so the mask is 0 and the write below is not
    // reached.
    if (!mask) {
        GetDialogServices().ShowMsgBox("@msg_news_select_column_range_erro", nullptr, kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    m_pEditor->levelMask = mask;
    vqNewsChannelScreens::Pop(this);
}
