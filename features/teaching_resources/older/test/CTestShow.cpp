/*
 * Shows a test item by item in read-only rows. AddContent gives each item its own layout group,
 * restarts the row position in it and lets the item build its controls, which are then appended.
 * The group and position counters are shared by all the adding methods, so their calls must stay
 * in display order. Pupils and parents get a reduced set of rows. The last hooks open the homework
 * composer and the test editor.
 */
#include "features/teaching_resources/older/test/CTestShow.h"

#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/test/CTestEdit.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "features/teaching_resources/show/HWItemTitle.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kHeaderSpacer = {211, 211, 211};
constexpr ccColor3B kItemSpacer = {236, 236, 236};
constexpr ccColor3B kItemHeader = {250, 250, 250};
constexpr ccColor3B kTextColour = {33, 33, 33};

const CRscTemplateShow::Texts kTexts = {
    "@test_show_title", "@test_show_reference", "@test_show_edit",       "@test_show_delete",
    "@test_show_audit", "@test_delete_confirm", "@test_delete_successed"};

}  // namespace

CTestShow* CTestShow::create() {
    auto* screen = new CTestShow();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTestShow::scene() {
    CTestShow* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CTestShow::CTestShow() : CRscTemplateShow(kType, kTexts) {}

void CTestShow::AddSpacer(const ccColor3B& colour) {
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    // The height follows the design scale: 40 at scale 1, 60 at 1.5.
    spacer->Init(40 * Scale(), colour, Width());
    Append(spacer, nextGroup, nextPosition++);
}

void CTestShow::AddContent() {
    AddSpacer(kHeaderSpacer);
    CCArray* items = record->GetItems();
    const unsigned count = items ? items->count() : 0;
    // A lone item without answer items needs no number; two items are headed "1." and "2.", each
    // followed by its kind.
    const bool numbered = count > 1 || record->HasAnswerItems();
    for (unsigned n = 0; n < count; ++n) {
        if (n > 0)
            AddSpacer(kItemSpacer);
        ++nextGroup;
        nextPosition = 0;
        AddItemRows(static_cast<CNewTestItemInfo*>(items->objectAtIndex(n)), static_cast<int>(n), numbered);
    }
    // The closing spacer and the bar get a group of their own behind the last item. With no items,
    // they directly follow the header spacer's group.
    ++nextGroup;
    nextPosition = 0;
    AddSpacer(kItemSpacer);
    AddBar(nextGroup, nextPosition++);
}

void CTestShow::AddItemRows(CNewTestItemInfo* item, int number, bool numbered) {
    if (numbered) {
        std::string kind;
        HWItemTitle(kind, item->item_type, item->sub_type, true);
        CLCTitle* header = CLCTitle::create();
        // The index counts from 0 and the shown number from 1, so item 0 starts with "1.".
        header->InitText((std::to_string(number + 1) + "." + kind).c_str(), FontSize(), 0, kTextColour,
                         Width());
        header->layerColor = kItemHeader;
        Append(header, nextGroup, nextPosition++);
    }
    // Font size and width are handed to the item before it builds its controls.
    item->font_size = FontSize();
    item->row_width = Width();
    std::vector<CLCBase*> rows;
    int position = nextPosition;
    // The answer key is the teachers': pupils and parents see the items alone.
    const bool built = IsPupilOrParent() ? item->BuildContentControls(&rows, nextGroup, &position)
                                         : item->BuildControls(&rows, nextGroup, &position);
    // The build advances a local copy of the position; writing it back makes the next spacer
    // follow the item's rows.
    nextPosition = position;
    // A failed build adds no rows, though a header already appended stays. Each row keeps the
    // sub-order it carries after the build.
    for (CLCBase* row : built ? rows : std::vector<CLCBase*>{})
        Append(row, nextGroup, row->layoutSubOrder);
}

bool CTestShow::OpenReference() {
    return PushOlderRscScreen(vqOlderRscScreens::Get().homeworkComposer);
}

CCScene* CTestShow::MakeEditor() {
    return CTestEdit::scene();
}
