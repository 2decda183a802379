// Steps 2 and 3 of the score upload: the checked sheet with its counters and errors, saving it, and the
// finish page.

#include "features/scores/upload/vqScoreUploadScene.h"

#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/scores/upload/vqScoreCheckResult.h"
#include "features/scores/upload/vqScorePreviewTable.h"
#include "features/scores/vqScoreQueryDelegate.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr int kBottomBarPriority = -10;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// The control tree of a step's layout, placed at the origin; null when the layout cannot be read.
CLCBase* LoadStepTree(const char* layout) {
    ui::Widget* widget = LoadLayoutWidget(layout);
    return widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
}

// Accepts null, so releasePreviewSteps can pass members whose step was not built.
void Release(CCObject* held) {
    if (held)
        held->release();
}

}  // namespace

// Returns at once when previewList is already set. The named pieces are cut out of the layout's
// list and kept as members, because preparePreview puts them back in its own order and the two row
// templates go to previewTable.
bool vqScoreUploadScene::buildPreviewStep() {
    if (previewList)
        return true;
    CLCBase* tree = LoadStepTree(kPreviewLayout);
    auto* list = tree ? dynamic_cast<CLCListView*>(tree->FindByName("ListView_95")) : nullptr;
    CLCBase* page = list ? list->FindByName("Panel_12") : nullptr;
    // The step page may sit inside the list or elsewhere in the tree, so both places are searched.
    if (!page && tree)
        page = tree->FindByName("Panel_12");
    bottomBar = tree ? CLCBase::TakeOut(tree->FindByName("Panel_149")) : nullptr;
    if (!list || !page || !bottomBar) {
        CCLog("score upload: %s lacks its widgets", kPreviewLayout);
        return false;
    }
    previewList = list;
    // The retain has to come first: removeFromParent drops the parent's reference, which could
    // otherwise be the last one.
    previewList->retain();
    previewList->removeFromParent();
    stepPages[2] = CLCBase::TakeOut(page);
    // A standalone page goes without a top panel; the check below lets that pass, and
    // preparePreview skips the null entry.
    if (!standalonePage)
        previewTopPanel = CLCBase::TakeOut(previewList->FindByName("Panel_132"));
    counterPanel = CLCBase::TakeOut(previewList->FindByName("Panel_166"));
    errorTemplate = CLCBase::TakeOut(previewList->FindByName("Panel_27"));
    spacerPanel = CLCBase::TakeOut(previewList->FindByName("Panel_50"));
    headerRowTemplate = CLCBase::TakeOut(previewList->FindByName("Panel_166_0"));
    dataRowTemplate = CLCBase::TakeOut(previewList->FindByName("Panel_74"));
    auto* again = dynamic_cast<CLCButton*>(bottomBar->FindByName("Button_150"));
    auto* save = dynamic_cast<CLCButton*>(bottomBar->FindByName("Button_150_0"));
    CLCBase* errorCount = counterPanel ? counterPanel->FindByName("Label_169_0_0_1_2") : nullptr;
    previewTable = vqScorePreviewTable::create(headerRowTemplate, dataRowTemplate, designScaleX);
    if (!counterPanel || !errorTemplate || !spacerPanel || !previewTable || !again || !save || !errorCount ||
        !errorTemplate->FindByName("Label_28_0") || (!standalonePage && !previewTopPanel)) {
        CCLog("score upload: %s lacks its widgets", kPreviewLayout);
        return false;
    }
    previewTable->retain();
    // Whatever is needed later has been taken out by now and the rest of the cells are thrown
    // away, so this call may not move above the TakeOut calls.
    previewList->listView->RemoveAllCells();
    // The setLabel helpers want a colour with every write, so the layout's own colour for the
    // error count is noted here for preparePreview and showCheckErrors.
    if (auto* label = dynamic_cast<CLCText*>(errorCount))
        errorCountColor = label->textColor;
    again->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                            AsData(kUploadAgainTag));
    save->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent), AsData(kSaveTag));
    previewList->event.SetHandler(this, event_selector(vqScoreUploadScene::onPreviewListEvent), nullptr);
    return true;
}

// Needs a successful buildPreviewStep, since the templates are used unchecked. It puts the page
// into its state before any check result is read: no row errors, a fresh error panel and zeroed
// counters.
void vqScoreUploadScene::preparePreview() {
    rowErrors.clear();
    showStep(2);
    if (errorPanel)
        errorPanel->release();
    // showRowError stretches the panel to fit its text, so each preview starts from a new clone at
    // the template's height. The scene holds one reference to the clone, which is why the old one
    // is released first.
    errorPanel = CLCBase::Clone(errorTemplate);
    errorPanel->retain();
    errorPanel->setVisible(true);
    // These panels go in ahead of the table, whose rows buildPreviewTable adds afterwards.
    for (CLCBase* row : {previewTopPanel, counterPanel, errorPanel, spacerPanel})
        if (row)
            previewList->AddItem(row, -1);
    auto* content = CLCBase::AsControl(rootControl);
    content->addChild(previewList);
    content->addChild(bottomBar);
    previewList->Relayout(0);
    // The first and third counters are placeholders: buildPreviewTable writes the number of data
    // rows and showCheckErrors the number of errors. The student count comes from the exam's facts
    // and stays.
    vqScoreQueryHelper::setLabelText(counterPanel, "Label_169_0_0", "0", kBlack);
    vqScoreQueryHelper::setLabelInt(counterPanel, "Label_169_0_0_1", examDocument.getInt("students", 0),
                                    kBlack);
    vqScoreQueryHelper::setLabelText(counterPanel, "Label_169_0_0_1_2", "0", errorCountColor);
}

// The table is built before the errors are applied, because MarkRows can only mark rows that
// exist. A result without a table still shows its errors and their count.
void vqScoreUploadScene::showCheckErrors() {
    vqScoreCheckResult result;
    result.Read(job.checkResult());
    if (result.hasTable())
        buildPreviewTable(result);
    for (const auto& [row, text] : result.rowErrors()) {
        rowErrors[row] = text;
        showRowError(row, text);
    }
    if (previewTable)
        previewTable->MarkRows(rowErrors);
    // The map is keyed by row, so this counts rows with an error, and an error on row 0 counts as
    // one too. Errors on rows 0, 3 and 8 show 3.
    vqScoreQueryHelper::setLabelInt(counterPanel, "Label_169_0_0_1_2", static_cast<int>(rowErrors.size()),
                                    errorCountColor);
    previewList->Relayout(0);
}

void vqScoreUploadScene::buildPreviewTable(const vqScoreCheckResult& result) {
    // When Build refuses the result, no row is added and the counter keeps the 0 from
    // preparePreview.
    if (!previewTable->Build(result))
        return;
    vqScoreQueryHelper::setLabelInt(counterPanel, "Label_169_0_0", result.dataRows(), kBlack);
    previewList->AddItem(previewTable->headerRow(), -1);
    for (CLCBase* row : previewTable->dataRows())
        previewList->AddItem(row, -1);
}

// Row 0 stands for the sheet as a whole and is the one error written out on the page. Errors of
// data rows, numbered from 1, appear when their row is tapped.
void vqScoreUploadScene::showRowError(int row, const std::string& text) {
    if (row != 0 || text.empty())
        return;
    auto* label = dynamic_cast<CLCText*>(errorPanel->FindByName("Label_28_0"));
    CLCBase* templateLabel = errorTemplate->FindByName("Label_28_0");
    if (!label || !templateLabel)
        return;
    label->SetTextColor(kBlack);
    // The sheet's error wraps over as many lines as it needs; the panel grows by the extra lines.
    const float height = std::max(templateLabel->getContentSize().height, label->MeasureHeight(text.c_str()));
    label->setContentSize(CCSize(label->getContentSize().width, height));
    label->SetText(text.c_str());
    // With a template label 30 high, a text measuring 90 gives a growth of 60, while one measuring
    // 20 keeps the height at 30 and leaves the panel as it is.
    const float grown = height - templateLabel->getContentSize().height;
    if (grown <= 0)
        return;
    // Sizes start from the untouched template instead of the clone, so a repeated call does not
    // pile its growth onto an earlier one.
    const CCSize size = errorTemplate->getContentSize();
    errorPanel->setContentSize(CCSize(size.width, size.height + grown));
    label->setPositionY(templateLabel->getPositionY());
    // In cocos2d y runs upward, so the caption moves up by the growth to keep its distance from
    // the panel's top edge.
    if (CLCBase* caption = errorPanel->FindByName("Label_28"))
        if (CLCBase* templateCaption = errorTemplate->FindByName("Label_28"))
            caption->setPositionY(templateCaption->getPositionY() + grown);
    previewList->Relayout(0);
}

// Splits the list's events between row taps and the sideways strips of the table. The strips exist
// only with a previewTable, hence the null checks.
bool vqScoreUploadScene::onPreviewListEvent(int id, void* p1, void* p2, void*) {
    vqScrollStrips* strips = previewTable ? previewTable->strips() : nullptr;
    auto* touch = static_cast<CCTouch*>(p2);
    switch (id) {
        case CListView::kRowTapped:
            onTableRowTapped(static_cast<CCNode*>(p1));
            return true;
        case CListView::kOwnerTouchBegan:
            // Claimed, so that the list reports the drag's moves and end too.
            if (!strips || !touch)
                return false;
            strips->Begin(touch->getLocation());
            return true;
        case CListView::kOwnerTouchMoved:
            if (strips && touch)
                strips->Move(touch->getLocation(), true);
            return false;
        // Ending needs no position, so the strips are released even when the event brings no
        // touch.
        case CListView::kOwnerTouchEnded:
            if (strips)
                strips->End(true);
            return false;
        default:
            return false;
    }
}

// The rows are compared by pointer, so a tap on a counter, the error panel or the header row finds
// nothing and is ignored.
void vqScoreUploadScene::onTableRowTapped(CCNode* row) {
    if (!previewTable || !row)
        return;
    const std::vector<CLCBase*>& rows = previewTable->dataRows();
    const auto found = std::find(rows.begin(), rows.end(), row);
    if (found == rows.end())
        return;
    // Errors count data rows from 1 and the vector from 0: the third row has index 2 and looks up
    // key 3. find is used because operator[] would insert an empty entry, and saveScores refuses
    // to save while the map has any entry.
    const auto error = rowErrors.find(static_cast<int>(found - rows.begin()) + 1);
    if (error != rowErrors.end() && !error->second.empty())
        showMessage(error->second.c_str());
}

// Any entry blocks the save, including the sheet's own error on row 0 and one with an empty text.
// registerJob then applies its own conditions.
void vqScoreUploadScene::saveScores() {
    if (!rowErrors.empty()) {
        showMessage("@scorequery_scoretable_error");
        return;
    }
    registerJob(vqScoreJob::kSave);
}

// Members are set only once all widgets are found, so after a failure finishPage is still null and
// the next call tries again.
bool vqScoreUploadScene::buildFinishStep() {
    if (finishPage)
        return true;
    CLCBase* tree = LoadStepTree(kFinishLayout);
    CLCBase* page = tree ? tree->FindByName("Panel_12") : nullptr;
    CLCBase* finish = tree ? tree->FindByName("Panel_166") : nullptr;
    auto* another = finish ? dynamic_cast<CLCButton*>(finish->FindByName("Button_150")) : nullptr;
    auto* back = finish ? dynamic_cast<CLCButton*>(finish->FindByName("Button_150_0")) : nullptr;
    if (!page || !another || !back) {
        CCLog("score upload: %s lacks its widgets", kFinishLayout);
        return false;
    }
    stepPages[3] = CLCBase::TakeOut(page);
    finishPage = CLCBase::TakeOut(finish);
    stepPages[3]->setVisible(true);
    finishPage->setVisible(true);
    another->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent),
                              AsData(kAnotherExamTag));
    back->event.SetHandler(this, event_selector(vqScoreUploadScene::onControlEvent), AsData(kBackToQueryTag));
    return true;
}

// The reload is requested first, because popping the layer may destroy this scene and
// ownerDelegate with it.
void vqScoreUploadScene::backToQuery() {
    if (ownerDelegate)
        ownerDelegate->requestReload();
    vqPopLayer(this);
}

// Gives back the scene's references, uploadPage of step 1 included. The pointers are not cleared,
// so this may run only once, and the build methods must not be called after it. The explicit
// element type is needed because the members have different pointer types.
void vqScoreUploadScene::releasePreviewSteps() {
    for (CCObject* held : std::initializer_list<CCObject*>{
             uploadPage, previewList, previewTopPanel, counterPanel, errorTemplate, errorPanel, spacerPanel,
             headerRowTemplate, dataRowTemplate, bottomBar, finishPage, previewTable})
        Release(held);
}
