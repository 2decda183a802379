#include "features/teaching_resources/home/vqRscListCell.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kInAudit = 1;
constexpr int kVideoKind = 0x200;
constexpr int kHomeworkKind = 0x100;
constexpr int kOlderHomework = 3;
constexpr int kOlderVideo = 4;

bool IsInternal() {
    vqJson* settings = vqApp::GetShareSettings();
    return settings && settings->getChildInt("setting", "internal", 0) != 0;
}

std::vector<int> KindsOf(const CNewRscInfo* record) {
    std::vector<int> kinds;
    for (int kind : CNewRscInfo::kKindOrder) {
        if ((record->template_type & kind) != 0)
            kinds.push_back(kind);
    }
    return kinds;
}

// The panels of the template that the record's cell does without.
std::vector<const char*> RemovedPanels(const CNewRscInfo* record, bool selectMode) {
    std::vector<const char*> removed = {"Panel_46"};
    if (selectMode)
        removed.push_back("Panel_48");
    if (record->template_state != kInAudit)
        removed.push_back("Panel_74");
    if (record->template_state != CNewRscInfo::kRejectedState) {
        removed.push_back("Panel_74_0");
        removed.push_back("Panel_74_0_1");
    }
    if (!selectMode)
        removed.push_back("Panel_115");
    return removed;
}

float HeightOf(CLCBase* control) {
    return control ? control->getContentSize().height : 0;
}

// How many lines of tags the kinds take in the tag area.
int TagLines(CLCBase* cellTemplate, size_t tags) {
    CLCBase* tag = cellTemplate->FindByName("Button_36");
    CLCBase* area = cellTemplate->FindByName("Panel_43");
    if (!tag || !area || tags == 0)
        return 0;
    const float step = tag->getContentSize().width + vqRscListCell::kTagGap;
    const int perLine =
        std::max(1, static_cast<int>((area->getContentSize().width + vqRscListCell::kTagGap) / step));
    return (static_cast<int>(tags) + perLine - 1) / perLine;
}

// Grows (or with a negative dy shrinks) the layout at the child: what lies above the child moves with the
// layout's top edge; the child and what lies below stay.
void GrowAt(CLCBase* layout, CLCBase* child, float dy) {
    CCArray* children = layout->getChildren();
    const float at = child->getPositionY();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
        if (node != child && node->getPositionY() > at)
            node->setPositionY(node->getPositionY() + dy);
    }
    const CCSize size = layout->getContentSize();
    layout->setContentSize(CCSize(size.width, size.height + dy));
}

void RemovePanel(CLCBase* cell, const char* name) {
    CLCBase* panel = cell->FindByName(name);
    if (!panel)
        return;
    GrowAt(cell, panel, -HeightOf(panel));
    panel->removeFromParent();
}

void SetLabel(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

std::string DateOf(int64_t time) {
    char text[kVqDateTextSize] = "";
    if (time > 0)
        vq_format_date(text, time, 0x407);
    return text;
}

std::string NameOf(int userId) {
    return userId ? GetNameServices().GetDisplayName(userId, false, true, nullptr) : std::string();
}

void FillTitle(CNewRscInfo* record, CLCBase* top, int rowIndex) {
    std::string title = record->title.empty() ? NameOf(record->author) : record->title;
    const bool internal = IsInternal();
    if (!record->tiku_tu_i.empty() && record->tiku_tu_w > 0 && !internal)
        title.clear();
    if (internal)
        title = std::to_string(rowIndex + 1) + " - " + title;
    SetLabel(top, "Label_33", title);
}

void FillCounts(CNewRscInfo* record, CLCBase* top, int rowIndex) {
    SetLabel(top, "Label_34", std::to_string(rowIndex + 1) + ".");
    SetLabel(top, "Label_35_0",
             std::string(GetRscString("@rsc_has_use", "")) + ":" + FormatLargeCount(record->cnt_buy));
    auto* rating = FindChildAs<CLCText>(top, "Label_35");
    CLCBase* stars = top->FindByName("Panel_59");
    CLCBase* fill = stars ? stars->FindByName("Panel_59_0") : nullptr;
    // No ratings: no stars, and no division by the count.
    float fillWidth = 0;
    if (record->cnt_score != 0) {
        std::string text;
        FormatRscString(&text, "@rsc_score_title", FormatLargeCount(record->cnt_score).c_str());
        if (rating)
            rating->SetText(text.c_str());
        const int average = record->sum_score / record->cnt_score;
        fillWidth = stars ? stars->getContentSize().width * static_cast<float>(average) * 0.5f / 5 : 0;
    } else if (rating) {
        rating->SetText(GetRscString("@btntxt_common_none", ""));
    }
    if (rating)
        rating->setVisible(record->cnt_score != 0);
    if (fill)
        fill->setContentSize(CCSize(std::max(0.0f, fillWidth), fill->getContentSize().height));
}

void AddKindTags(CNewRscInfo* record, CLCBase* cell, CLCBase* top, bool selectMode) {
    CLCBase* tagTemplate = top->FindByName("Button_36");
    CLCBase* area = top->FindByName("Panel_43");
    if (!tagTemplate || !area)
        return;
    tagTemplate->setVisible(false);
    const std::vector<int> kinds = selectMode ? std::vector<int>() : KindsOf(record);
    const CCSize tagSize = tagTemplate->getContentSize();
    if (kinds.empty()) {
        GrowAt(top, area, -tagSize.height);
        GrowAt(cell, top, -tagSize.height);
        return;
    }
    const int lines = TagLines(cell, kinds.size());
    const float extra = static_cast<float>(lines - 1) * (tagSize.height + vqRscListCell::kTagGap);
    GrowAt(top, area, extra);
    GrowAt(cell, top, extra);
    const CCPoint origin = tagTemplate->getPosition();
    CCPoint at(origin.x, origin.y + extra);
    const float right = area->getPositionX() + area->getContentSize().width;
    for (int kind : kinds) {
        auto* tag = dynamic_cast<CLCButton*>(CLCBase::Clone(tagTemplate));
        if (!tag)
            continue;
        if (at.x + tagSize.width > right && at.x > origin.x)
            at = CCPoint(origin.x, at.y - tagSize.height - vqRscListCell::kTagGap);
        tag->SetText(RscTypeLabel(kind).c_str());
        tag->setPosition(at);
        tag->setVisible(true);
        tag->event.SetHandler(record, event_selector(CNewRscInfo::OnKindClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
        top->addChild(tag);
        at.x += tagSize.width + vqRscListCell::kTagGap;
    }
}

void FillPeople(CNewRscInfo* record, CLCBase* cell) {
    CLCBase* people = cell->FindByName("Panel_48");
    if (!people)
        return;
    SetLabel(people, "Label_47", NameOf(record->author));
    SetLabel(people, "Label_49_0_0", ", " + DateOf(record->in_time));
    const bool revised = record->cnt_revise != 0;
    for (const char* name : {"Button_32_0", "Label_47_0", "Label_49_0_1", "Label_49_0"}) {
        if (CLCBase* control = people->FindByName(name))
            control->setVisible(revised);
    }
    if (revised) {
        SetLabel(people, "Label_47_0", NameOf(record->revise_user_id));
        SetLabel(people, "Label_49_0_1", ", " + DateOf(record->revise_time));
    }
    if (auto* setTop = FindChildAs<CLCButton>(people, "Button_32_0_1")) {
        setTop->setVisible(record->show_auditor && record->is_open);
        setTop->SetText(GetRscString(record->is_top ? "@rsc_show_disset_top" : "@rsc_show_set_top", ""));
        setTop->event.SetHandler(record, event_selector(CNewRscInfo::OnSetTopClicked), nullptr);
    }
}

void FillStateAndSelect(CNewRscInfo* record, CLCBase* cell, bool selectMode) {
    if (record->template_state == CNewRscInfo::kRejectedState) {
        std::string reason;
        FormatRscString(&reason, "@rsc_reject_reason_string", record->reject.c_str());
        SetLabel(cell->FindByName("Panel_74_0_1"), "Label_75", reason);
    }
    auto* select = selectMode ? FindChildAs<CLCButton>(cell->FindByName("Panel_115"), "Button_116") : nullptr;
    if (!select)
        return;
    const char* key = record->current_type == kVideoKind      ? "@rsc_select_weike"
                      : record->current_type == kHomeworkKind ? "@rsc_select_zuoye"
                                                              : "@rsc_select_xuexi";
    select->SetText(GetRscString(key, ""));
    select->event.SetHandler(record, event_selector(CNewRscInfo::OnSelectClicked), nullptr);
}

// The older codes of homework and micro-lessons are shown as their kinds.
void NormalizeOlderCodes(CNewRscInfo* record) {
    if (record->template_type == kOlderHomework)
        record->template_type = kHomeworkKind;
    else if (record->template_type == kOlderVideo)
        record->template_type = kVideoKind;
}

}  // namespace

CLCBase* vqRscListCell::Build(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode) {
    NormalizeOlderCodes(record);
    auto* cell = dynamic_cast<CLCButton*>(CLCBase::Clone(cellTemplate));
    CLCBase* top = cell ? cell->FindByName("Panel_32") : nullptr;
    if (!top)
        return nullptr;
    cell->setVisible(true);
    if (CLCBase* mark = top->FindByName("Image_42"))
        mark->setVisible(record->is_top);
    FillTitle(record, top, record->row_index);
    FillCounts(record, top, record->row_index);
    AddKindTags(record, cell, top, selectMode);
    FillPeople(record, cell);
    FillStateAndSelect(record, cell, selectMode);
    for (const char* name : RemovedPanels(record, selectMode))
        RemovePanel(cell, name);
    // The background follows the cell's new height, or it would cover the row above.
    cell->SetButtonSize(cell->getContentSize());
    cell->event.SetHandler(record, event_selector(CNewRscInfo::OnOpenClicked), nullptr);
    record->SetBuiltCell(cell);
    return cell;
}

float vqRscListCell::Height(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode) {
    NormalizeOlderCodes(record);
    float height = HeightOf(cellTemplate);
    for (const char* name : RemovedPanels(record, selectMode))
        height -= HeightOf(cellTemplate->FindByName(name));
    const size_t tags = selectMode ? 0 : KindsOf(record).size();
    const float tagHeight = HeightOf(cellTemplate->FindByName("Button_36"));
    if (tags == 0)
        return height - tagHeight;
    return height + static_cast<float>(TagLines(cellTemplate, tags) - 1) * (tagHeight + kTagGap);
}
