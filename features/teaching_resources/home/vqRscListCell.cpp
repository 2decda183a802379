/*
 * Turns a resource record into a list row by cloning a template cell, filling its panels and
 * correcting heights as content grows or goes away. A change inside the top panel is applied
 * twice, to that panel and then to the cell, so the two stay in step. Build fills first, cuts the
 * unused panels afterwards and sizes the button's background last. The record is the target of the
 * row's events and also remembers the built cell. Height reads that cell once it exists; before
 * that it works from the template with the same helpers that Build uses.
 */
#include "features/teaching_resources/home/vqRscListCell.h"

#include "app/public/CNewRscInfo.h"
#include "features/teaching_resources/home/CNewRscSelectKP.h"
#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/scene/CLCKPFilter.h"
#include "ui/widgets/base/CLCBase.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kInAudit = 1;
constexpr int kVideoKind = 0x200;
constexpr int kHomeworkKind = 0x100;
constexpr int kOlderHomework = 3;
constexpr int kOlderVideo = 4;

// Missing settings count as not internal. The flag puts the row number before titles and keeps
// preview pictures out of the row.
bool IsInternal() {
    vqJson* settings = vqApp::GetShareSettings();
    return settings && settings->getChildInt("setting", "internal", 0) != 0;
}

// template_type is a bit mask. The tags follow kKindOrder, and a bit outside that table yields no
// tag.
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
    // Build and Height both take their list from here, so a change reaches the real and the
    // computed height alike. Select mode drops the people panel and keeps Panel_115 with its
    // select button; otherwise it is the other way round.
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

// A missing control has height 0, so Height subtracts nothing for a panel that RemovePanel would
// skip too.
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
    // The last tag on a line needs no gap after it, so one gap is added to the area's width before
    // dividing. With an area of 320 and tags of 75, the step is 80 and 325 / 80 gives 4 per line;
    // 9 tags then take (9 + 3) / 4 = 3 lines. At least one per line keeps the next division away
    // from zero.
    const int perLine =
        std::max(1, static_cast<int>((area->getContentSize().width + vqRscListCell::kTagGap) / step));
    return (static_cast<int>(tags) + perLine - 1) / perLine;
}

void GrowAt(CLCBase* layout, CLCBase* child, float dy) {
    CNewRscInfo::ShiftCellPanels(layout, child, dy);
}

void RemovePanel(CLCBase* cell, const char* name) {
    CLCBase* panel = cell->FindByName(name);
    if (!panel)
        return;
    // The panel's space is closed while it is still in the cell, because removing it drops the
    // parent's reference and may destroy it.
    GrowAt(cell, panel, -HeightOf(panel));
    panel->removeFromParent();
}

std::string DateOf(int64_t time) {
    char text[kVqDateTextSize] = "";
    // The buffer starts out empty, so a time of zero or less gives an empty string.
    if (time > 0)
        vq_format_date(text, time, 0x407);
    return text;
}

std::string NameOf(int userId) {
    return userId ? GetNameServices().GetDisplayName(userId, false, true, nullptr) : std::string();
}

// The title, else the path below the levels the home's node already names, the picker's text, the author.
void FillTitle(CNewRscInfo* record, CLCBase* cell, CLCBase* top, const vqRscListCell::Home& home,
               CNewRscSelectKP* line) {
    std::string title = record->title;
    // The path text starts at level argument 3 or deeper: a match depth of 2 gives max(3, 3) = 3,
    // a depth of 4 gives 5.
    if (title.empty() && line)
        title = line->GetPathText(std::max(3, vqRscListCell::MatchDepth(record, home.path) + 1));
    if (title.empty() && home.picker)
        title = home.picker->GetPathText(0);
    if (title.empty())
        title = NameOf(record->author);
    if (IsInternal())
        title = std::to_string(record->row_index + 1) + " - " + title;
    auto* label = FindChildAs<CLCText>(top, "Label_33");
    if (!label)
        return;
    label->SetText(title.c_str());
    // Only growth is applied. A title that needs less height than the label leaves the row as the
    // layout made it.
    const float grown = label->MeasureHeight(title.c_str()) - label->getContentSize().height;
    if (grown > 0) {
        GrowAt(top, label, grown);
        GrowAt(cell, top, grown);
        label->setContentSize(CCSize(label->getContentSize().width, label->getContentSize().height + grown));
    }
}

// The preview picture takes the title's place; with "internal" set the title stays instead.
void PlacePicture(CNewRscInfo* record, CLCBase* cell, CLCBase* top) {
    CLCBase* label = top->FindByName("Label_33");
    if (!label || !record->HasPreviewPicture() || IsInternal())
        return;
    vqJson picture;
    picture.setInt("type", CLCImage::kTypeCode);
    picture.setStdString("rsc", record->tiku_tu_i);
    picture.setInt("w", static_cast<int>(record->tiku_tu_w));
    picture.setInt("h", static_cast<int>(record->tiku_tu_h));
    CLCImage* image = CLCImage::create();
    // The picture is never wider than the label it replaces, nor wider than its own stated width.
    const float width = std::min(label->getContentSize().width, record->tiku_tu_w);
    // Nothing in the row has changed yet, so a picture that cannot be built leaves the title in
    // place.
    if (!image->InitFromJson(&picture, width) || !image->Build())
        return;
    // The label may already have grown for its title, so this must run after FillTitle and compare
    // with the present height. The change can be negative: a picture of 40 in place of a label of
    // 60 shortens the row by 20.
    const float change = image->getContentSize().height - label->getContentSize().height;
    image->setPosition(label->getPosition());
    GrowAt(top, label, change);
    GrowAt(cell, top, change);
    top->addChild(image);
    label->removeFromParent();
}

void FillCounts(CNewRscInfo* record, CLCBase* top, int rowIndex) {
    SetChildText(top, "Label_34", std::to_string(rowIndex + 1) + ".");
    SetChildText(top, "Label_35_0",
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
        // Integer division drops the fraction, and an average of 10 fills the whole width. A sum
        // of 17 from 2 ratings gives 8, so stars 100 wide are filled to 100 * 8 * 0.5 / 5 = 80.
        const int average = record->sum_score / record->cnt_score;
        fillWidth = stars ? stars->getContentSize().width * static_cast<float>(average) * 0.5f / 5 : 0;
    } else if (rating) {
        rating->SetText(GetRscString("@btntxt_common_none", ""));
    }
    if (stars)
        stars->setVisible(record->cnt_score != 0);
    // A negative sum would give a negative width, so the fill stops at zero.
    if (fill)
        fill->setContentSize(CCSize(std::max(0.0f, fillWidth), fill->getContentSize().height));
}

void AddKindTags(CNewRscInfo* record, CLCBase* cell, CLCBase* top, bool selectMode) {
    CLCBase* tagTemplate = top->FindByName("Button_36");
    CLCBase* area = top->FindByName("Panel_43");
    if (!tagTemplate || !area)
        return;
    // The template stays in the panel, hidden, and serves only as the source of the clones, which
    // are made visible one by one.
    tagTemplate->setVisible(false);
    const std::vector<int> kinds = selectMode ? std::vector<int>() : KindsOf(record);
    const CCSize tagSize = tagTemplate->getContentSize();
    // Without tags the single line the layout reserves is given back. Height subtracts the same
    // tag height in this case.
    if (kinds.empty()) {
        GrowAt(top, area, -tagSize.height);
        GrowAt(cell, top, -tagSize.height);
        return;
    }
    const int lines = TagLines(cell, kinds.size());
    // The layout already has room for one line, so only further lines add height: 3 lines of tags
    // 30 high need 2 * (30 + 5) = 70 more.
    const float extra = static_cast<float>(lines - 1) * (tagSize.height + vqRscListCell::kTagGap);
    GrowAt(top, area, extra);
    GrowAt(cell, top, extra);
    const CCPoint origin = tagTemplate->getPosition();
    // The y axis points up, so the first line starts at the top of the added space and later ones
    // step down to the template's own place. For those 3 lines the offsets are 70, 35 and 0.
    CCPoint at(origin.x, origin.y + extra);
    const float right = area->getPositionX() + area->getContentSize().width;
    for (int kind : kinds) {
        auto* tag = dynamic_cast<CLCButton*>(CLCBase::Clone(tagTemplate));
        if (!tag)
            continue;
        // A tag that is first on its line is not wrapped, so one wider than the area is still
        // placed instead of leaving an empty line.
        if (at.x + tagSize.width > right && at.x > origin.x)
            at = CCPoint(origin.x, at.y - tagSize.height - vqRscListCell::kTagGap);
        tag->SetText(RscTypeLabel(kind).c_str());
        tag->setPosition(at);
        tag->setVisible(true);
        // The kind travels as an integer inside the user data pointer; the handler has to cast it
        // back and must not dereference it.
        tag->event.SetHandler(record, event_selector(CNewRscInfo::OnKindClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
        top->addChild(tag);
        at.x += tagSize.width + vqRscListCell::kTagGap;
    }
}

// A name list in the look of the name label takes its place right after the caption label; its events go
// to the record, which puts the date after the names.
void ShowNames(CNewRscInfo* record, CLCBase* people, const char* nameLabel, const char* caption, int userId,
               SEL_EventHandler handler) {
    auto* label = FindChildAs<CLCText>(people, nameLabel);
    CLCBase* before = people->FindByName(caption);
    CLCShowIDList* names = label ? CLCShowIDList::create() : nullptr;
    // Until the style has been copied the label is untouched, so a failure leaves it standing in
    // the panel.
    if (!names || !names->CopyStyleFrom(label))
        return;
    names->autoWidth = true;
    names->wrapLines = false;
    names->setAnchorPoint(label->getAnchorPoint());
    // Without a caption the list starts where the label stood.
    const float x = before ? before->getPositionX() + before->getContentSize().width : label->getPositionX();
    names->setPosition(CCPoint(x, label->getPositionY()));
    names->setContentSize(label->getContentSize());
    // The label's parent, position and size are read before it is removed, since removal may
    // destroy it.
    label->getParent()->addChild(names);
    label->removeFromParent();
    // The handler is set before the ids, so an event raised while the list is being filled already
    // reaches the record.
    names->event.SetHandler(record, handler, nullptr);
    names->SetIDList({userId}, false);
}

// The button's labels join the panel where they stand and the button itself goes: the names take the taps.
void TakeOutOfButton(CLCBase* people, const char* buttonName) {
    CLCBase* button = people->FindByName(buttonName);
    CCArray* children = button ? button->getChildren() : nullptr;
    // The labels are collected first, because removing children during the loop over the same
    // array would shift the indexes and skip some.
    std::vector<CCNode*> labels;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* label = dynamic_cast<CLCText*>(children->objectAtIndex(i)))
            labels.push_back(label);
    }
    for (CCNode* label : labels) {
        // The extra reference keeps the label alive between leaving the button and joining the
        // panel.
        label->retain();
        label->removeFromParent();
        // Positions are relative to the parent, so the button's own position is added: a label at
        // (10, 5) in a button at (100, 20) moves to (110, 25).
        label->setPosition(CCPoint(label->getPositionX() + button->getPositionX(),
                                   label->getPositionY() + button->getPositionY()));
        people->addChild(label);
        label->release();
    }
    if (button)
        button->setVisible(false);
}

void FillPeople(CNewRscInfo* record, CLCBase* cell) {
    CLCBase* people = cell->FindByName("Panel_48");
    if (!people)
        return;
    // This comes before the names are placed: a label left inside the button would be hidden
    // together with it.
    TakeOutOfButton(people, "Button_32");
    TakeOutOfButton(people, "Button_32_0");
    ShowNames(record, people, "Label_47", "Label_49", record->author,
              event_selector(CNewRscInfo::OnAuthorLink));
    SetChildText(people, "Label_49_0_0", ", " + DateOf(record->in_time));
    const bool revised = record->cnt_revise != 0;
    // Without a revision the reviser's caption, name and date are hidden together; their space in
    // the panel stays.
    for (const char* name : {"Label_47_0", "Label_49_0_1", "Label_49_0"}) {
        if (CLCBase* control = people->FindByName(name))
            control->setVisible(revised);
    }
    if (revised) {
        ShowNames(record, people, "Label_47_0", "Label_49_0", record->revise_user_id,
                  event_selector(CNewRscInfo::OnReviserLink));
        SetChildText(people, "Label_49_0_1", ", " + DateOf(record->revise_time));
    }
    if (auto* setTop = FindChildAs<CLCButton>(people, "Button_32_0_1")) {
        // Only an open record with show_auditor set offers this button. Its text names the action
        // a tap performs, the opposite of the present state.
        setTop->setVisible(record->show_auditor && record->is_open);
        setTop->SetText(GetRscString(record->is_top ? "@rsc_show_disset_top" : "@rsc_show_set_top", ""));
        setTop->event.SetHandler(record, event_selector(CNewRscInfo::OnSetTopClicked), nullptr);
    }
}

constexpr int kVideoKinds[] = {0x200, 0x400, 0x1000};

// The value has to equal one video kind exactly. A combination such as 0x600 does not match,
// unlike the record's own kinds, which PlaceVideo tests bit by bit.
bool IsVideoKind(int kinds) {
    return std::any_of(std::begin(kVideoKinds), std::end(kVideoKinds),
                       [kinds](int kind) { return kind == kinds; });
}

// Lists of video kinds play the resource's video in the row, between the title and the counts; a tap on it
// opens the record.
void PlaceVideo(CNewRscInfo* record, CLCBase* cell, CLCBase* top) {
    // The global holds an integer in a pointer; null reads as 0, which is no video kind.
    const int listed = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscCurTypeValue")));
    const bool videoKind = (record->template_type & (0x200 | 0x400 | 0x1000)) != 0;
    CLCBase* counts = top->FindByName("Label_34");
    // special_view stands in for the record's own kind, but not for the kind of the list: an
    // ordinary list shows no videos.
    if (!(record->special_view || videoKind) || record->video_id.empty() || !IsVideoKind(listed) || !counts)
        return;
    vqJson summary;
    vqJson* source = summary.parse(record->summary.c_str()) ? summary.getObject("video", false) : nullptr;
    CLCVideo* video = source ? CLCVideo::create() : nullptr;
    // The layout is still unchanged here, so a video that cannot be built leaves a normal row.
    if (!video || !video->InitFromJson(source, top->getContentSize().width) || !video->Build())
        return;
    const float height = video->getContentSize().height;
    // Everything above the counts' line moves up to make room.
    const float above = counts->getPositionY() + counts->getContentSize().height;
    CCArray* children = top->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
        // With the counts at y 20 and 16 high, the border is 36: a node at 36 or above moves up by
        // the video's height, a lower one stays, and the video itself goes to 36.
        if (node->getPositionY() >= above)
            node->setPositionY(node->getPositionY() + height);
    }
    // The panel is stretched by hand because the gap opens at a height and not at one child; the
    // cell then grows through the usual shift.
    top->setContentSize(CCSize(top->getContentSize().width, top->getContentSize().height + height));
    GrowAt(cell, top, height);
    video->setPosition(CCPoint(0, above));
    video->event.SetHandler(record, event_selector(CNewRscInfo::OnTitleClicked), nullptr);
    top->addChild(video);
}

// The textbook line of the record's node, made only for a node of the ordinary textbooks.
CNewRscSelectKP* MakeKPLine(CNewRscInfo* record, CLCBase* top) {
    auto* place = FindChildAs<CLCText>(top, "Label_45");
    // A null result is not an error: FillTitle goes on to its next source of text, and PlaceKPLine
    // closes the gap.
    if (!place || record->course <= 0)
        return nullptr;
    return CreateResourceKPLine(record->course, place->fontSize, record->book_version, record->node_vol,
                                record->node_unit, record->node_section, place->getContentSize().width);
}

// The line takes the place of "Label_45"; the panel follows its height now and whenever it changes.
void PlaceKPLine(CNewRscInfo* record, CLCBase* cell, CLCBase* top, CNewRscSelectKP* line) {
    CLCBase* place = top->FindByName("Label_45");
    // The record keeps these for OnKPLineResized. The height stays -1 when no line is placed.
    record->cell_top = top;
    record->kp_line = line;
    record->kp_line_height = -1;
    if (!place)
        return;
    if (!line) {
        // No node: the place is empty and the row is shorter by it.
        const float height = place->getContentSize().height;
        GrowAt(top, place, -height);
        GrowAt(cell, top, -height);
        place->removeFromParent();
        return;
    }
    // The difference can be negative, which makes the row shorter.
    const float change = line->GetLineHeight() - place->getContentSize().height;
    line->setPosition(place->getPosition());
    top->addChild(line);
    place->removeFromParent();
    GrowAt(top, line, change);
    GrowAt(cell, top, change);
    // The height is noted before the handler is attached, so the first resize event finds the
    // height the row was laid out for.
    record->kp_line_height = line->GetLineHeight();
    line->event.SetHandler(record, event_selector(CNewRscInfo::OnKPLineResized), nullptr);
}

void FillStateAndSelect(CNewRscInfo* record, CLCBase* cell, bool selectMode) {
    // Other states need no text here, because Build removes the reason panel for them.
    if (record->template_state == CNewRscInfo::kRejectedState) {
        std::string reason;
        FormatRscString(&reason, "@rsc_reject_reason_string", record->reject.c_str());
        SetChildText(cell->FindByName("Panel_74_0_1"), "Label_75", reason);
    }
    // Outside select mode there is nothing to wire up, as the panel with the button is removed
    // afterwards.
    auto* select = selectMode ? FindChildAs<CLCButton>(cell->FindByName("Panel_115"), "Button_116") : nullptr;
    if (!select)
        return;
    // The text depends on current_type, not on the record's template_type; a value other than the
    // two named kinds gets the general wording.
    const char* key = record->current_type == kVideoKind      ? "@rsc_select_weike"
                      : record->current_type == kHomeworkKind ? "@rsc_select_zuoye"
                                                              : "@rsc_select_xuexi";
    select->SetText(GetRscString(key, ""));
    select->event.SetHandler(record, event_selector(CNewRscInfo::OnSelectClicked), nullptr);
}

// The older codes of homework and micro-lessons are shown as their kinds.
void NormalizeOlderCodes(CNewRscInfo* record) {
    // Whole values are compared, not bits, and the record itself is rewritten. Height and Build
    // both call this, as either may come first; a second call changes nothing, since 0x100 and
    // 0x200 match neither older code.
    if (record->template_type == kOlderHomework)
        record->template_type = kHomeworkKind;
    else if (record->template_type == kOlderVideo)
        record->template_type = kVideoKind;
}

}  // namespace

CLCBase* vqRscListCell::Build(CNewRscInfo* record, const Home& home, bool selectMode) {
    NormalizeOlderCodes(record);
    // The template must be a CLCButton that contains Panel_32; otherwise no cell is made and the
    // record keeps no new cell.
    auto* cell = dynamic_cast<CLCButton*>(CLCBase::Clone(home.cellTemplate));
    CLCBase* top = cell ? cell->FindByName("Panel_32") : nullptr;
    if (!top)
        return nullptr;
    cell->setVisible(true);
    if (CLCBase* mark = top->FindByName("Image_42"))
        mark->setVisible(record->is_top);
    // The line is made early because FillTitle may take the title from its path, but it joins the
    // panel only in PlaceKPLine.
    CNewRscSelectKP* line = MakeKPLine(record, top);
    FillTitle(record, cell, top, home, line);
    PlacePicture(record, cell, top);
    PlaceVideo(record, cell, top);
    FillCounts(record, top, record->row_index);
    AddKindTags(record, cell, top, selectMode);
    PlaceKPLine(record, cell, top, line);
    FillPeople(record, cell);
    FillStateAndSelect(record, cell, selectMode);
    // The removal follows the fill steps, so those can look up their panels without regard to mode
    // or state.
    for (const char* name : RemovedPanels(record, selectMode))
        RemovePanel(cell, name);
    // The background follows the cell's new height, or it would cover the row above.
    cell->SetButtonSize(cell->getContentSize());
    cell->event.SetHandler(record, event_selector(CNewRscInfo::OnOpenClicked), nullptr);
    // From here on Height returns this cell's real height instead of computing one.
    record->SetBuiltCell(cell);
    return cell;
}

int vqRscListCell::MatchDepth(const CNewRscInfo* record, const CKPPathInfo* path) {
    // Deeper levels mean nothing under another course, so a differing course ends the comparison
    // at 0.
    if (!path || record->course <= 0 || path->levels[0].id != record->course)
        return 0;
    const int ids[] = {record->course, record->book_version, record->node_vol, record->node_unit};
    int depth = 1;
    // The first difference or negative id stops the count. A record with 2, 5, 7, 9 against a path
    // of 2, 5, 8, 9 gives 2, although the last ids are equal. The section is not compared.
    while (depth < 4 && ids[depth] >= 0 && path->levels[depth].id == ids[depth])
        ++depth;
    return depth;
}

float vqRscListCell::Height(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode) {
    // A built cell knows its true height, including changes from titles, pictures, videos and the
    // textbook line.
    if (CCNode* built = record->GetBuiltCell())
        return built->getContentSize().height;
    NormalizeOlderCodes(record);
    float height = HeightOf(cellTemplate);
    for (const char* name : RemovedPanels(record, selectMode))
        height -= HeightOf(cellTemplate->FindByName(name));
    // Select mode shows no tags, just as in AddKindTags, so the reserved tag line is subtracted
    // below.
    const size_t tags = selectMode ? 0 : KindsOf(record).size();
    const float tagHeight = HeightOf(cellTemplate->FindByName("Button_36"));
    if (tags == 0)
        return height - tagHeight;
    // The template includes one tag line. With 200 left after the panels, tags 30 high and 3
    // lines, the result is 200 + 2 * 35 = 270.
    return height + static_cast<float>(TagLines(cellTemplate, tags) - 1) * (tagHeight + kTagGap);
}
