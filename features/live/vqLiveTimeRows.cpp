/*
 * Replaces the plain start and duration rows of a lesson form with time controls that copy the
 * look of the layout they stand in. Positions, fonts and colours are read from the old row's
 * children before those are removed, so the order of steps matters.
 */
#include "features/live/vqLiveTimeRows.h"

#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Characters allowed in the hours field and in the minutes field.
constexpr int kDurationLength = 3;

}  // namespace

// The list must not be null, but the row may be missing; the control then keeps its own look.
CLCBeginEndTime* vqLiveTimeRows::makeStart(CLCListView* list, const char* rowName, int64_t begin,
                                           bool editable) {
    const float width = list->getContentSize().width;
    CLCBase* row = list->FindByName(rowName);
    auto* caption = dynamic_cast<CLCText*>(row ? row->FindByName("Label_11") : nullptr);
    CLCBase* field = row ? row->FindByName("TextField_13") : nullptr;
    CLCBeginEndTime* start = CLCBeginEndTime::create();
    if (start && caption) {
        start->fontSize = caption->fontSize;
        start->valueColor = caption->textColor;
        // The row it stands for places caption and time in the columns of the rows around it.
        start->captionColor = caption->textColor;
        // The value column is measured from the caption's left edge: a caption at 20 and a field
        // at 180 give a gap of 20 and a column of 160.
        start->lrBorderGap = caption->boundingBox().getMinX();
        if (field)
            start->valueColumn = field->boundingBox().getMinX() - start->lrBorderGap;
    }
    // Done after measuring, since the release may destroy the row and its children. The row goes
    // even when no control could be made.
    if (CLCBase* dropped = CLCBase::TakeOut(row))
        dropped->release();
    if (!start)
        return nullptr;
    start->SetBeginCaption("@livevideo_new_start_tile");
    start->SetEndCaption("@livevideo_new_end_tile");
    start->editable = editable;
    start->Setup(begin, -1, width);
    start->retain();
    return start;
}

// When the row or its field is missing, hours and minutes are left unset, so the caller should
// initialise both. Either can also come back null when its copy fails.
void vqLiveTimeRows::makeDuration(CLCBase* row, int64_t begin, int64_t end, CLCEdit** hours,
                                  CLCEdit** minutes) {
    auto* caption = row ? dynamic_cast<CLCText*>(row->FindByName("Label_11")) : nullptr;
    if (caption)
        caption->SetText(GetRscString("@livevideo_new_duration"));
    // A span of 5400 seconds shows 1 and 30; an unknown begin or end gives 3600, shown as 1 and 0.
    const int64_t seconds = begin > 0 && end > 0 ? end - begin : 3600;
    auto* field = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_13")) : nullptr;
    if (!field)
        return;
    if (CLCBase* arrow = row->FindByName("Image_14"))
        arrow->removeFromParent();
    // Offsets count in twelfths of the old field. At a width of 240 a unit is 20, so hours start
    // at 0, their title at 20, minutes at 50 and their title at 70.
    const float unit = field->getContentSize().width / 12;
    const CCPoint at = field->getPosition();
    auto addCopy = [&](float x, const std::string& value) {
        auto* copy = dynamic_cast<CLCEdit*>(CLCBase::Clone(field));
        if (!copy)
            return copy;
        copy->SetMaxLength(kDurationLength);
        copy->SetHint("");
        copy->setContentSize(CCSizeMake(unit, field->getContentSize().height));
        copy->SetPlainText(value);
        copy->setPosition(ccp(at.x + x, at.y));
        row->addChild(copy);
        return copy;
    };
    auto addUnit = [&](float x, const char* key) {
        auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(caption));
        if (!label)
            return;
        label->SetText(GetRscString(key));
        label->setPositionX(at.x + x);
        row->addChild(label);
    };
    *hours = addCopy(0, std::to_string(seconds / 3600));
    addUnit(unit, "@livevideo_new_duration_hour_title");
    *minutes = addCopy(2.5f * unit, std::to_string(seconds % 3600 / 60));
    addUnit(3.5f * unit, "@livevideo_new_duration_min_title");
    // Removed last, because it is the template that both number fields are cloned from.
    field->removeFromParent();
}

}  // namespace vqLiveVideoV2
