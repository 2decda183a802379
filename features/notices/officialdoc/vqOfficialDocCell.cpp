/*
 * Turns one document record into a filled list row, cloned from a layout template. Create looks up
 * every widget it needs before changing anything, attaches the record to the clone, fills the
 * texts, drops the widgets that do not apply to the tab and finally stretches the row for a
 * wrapped title. RecordOf goes the other way, from a tapped node back to the shared record. The
 * order inside Create matters, because the title's width must be settled before its height is
 * measured.
 */
#include "features/notices/officialdoc/vqOfficialDocCell.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

// Year, month and day.
constexpr int kDateParts = 7;
constexpr float kMarkerGap = 5;

// Null both when no widget has the name and when the widget is not a text, so one null check in
// Create covers both cases.
CLCText* TextOf(CLCBase* cell, const char* name) {
    return dynamic_cast<CLCText*>(cell->FindByName(name));
}

std::string TimeText(int64_t time) {
    char text[kVqDateTextSize] = {};
    // Two times fall on the same day when their day starts are equal; today's documents get a
    // relative time and older ones a date.
    if (vq_day_start(time) == vq_day_start(vq_now()))
        vq_format_relative_time(text, &time, false, false);
    else
        vq_format_date(text, time, kDateParts);
    return text;
}

// The names replace the layout's label, keeping its place and look, on one line.
bool ShowNames(CLCText* label, const std::vector<int>& ids, bool isGroup) {
    // A failure here returns before the label is touched, so the layout's own label stays. Create
    // does not look at the result.
    CLCShowIDList* names = CLCShowIDList::create();
    if (!names || !names->CopyStyleFrom(label))
        return false;
    names->autoWidth = true;
    names->wrapLines = false;
    names->spacing = 0;
    names->setAnchorPoint(label->getAnchorPoint());
    names->setPosition(label->getPosition());
    names->setContentSize(label->getContentSize());
    // The parent, place and size must be read from the label before it is removed.
    label->getParent()->addChild(names);
    label->removeFromParent();
    names->SetIDList(ids, isGroup);
    return true;
}

// A wrapped title grows the cell by its extra lines; what stands above the title moves up, the marker and
// the delete button stay beside its middle.
void GrowForTitle(CLCBase* cell, CLCText* title, CLCBase* marker, CLCBase* remove) {
    const float height = title->getContentSize().height;
    // The extra height is what the text needs at the title's present width, less the height it
    // has. A title 30 high that needs 55 gives 25: the cell and Panel_107 grow by 25, Panel_106
    // and Panel_104 move up by 25, and the title moves up by 12.5.
    const float extra = title->MeasureHeight(title->text.c_str()) - height;
    if (extra <= 0)
        return;
    cell->setContentSize(CCSize(cell->getContentSize().width, cell->getContentSize().height + extra));
    for (const char* above : {"Panel_106", "Panel_104"}) {
        if (CLCBase* part = cell->FindByName(above))
            part->setPositionY(part->getPositionY() + extra);
    }
    if (CLCBase* lower = cell->FindByName("Panel_107"))
        lower->setContentSize(CCSize(lower->getContentSize().width, lower->getContentSize().height + extra));
    title->setContentSize(CCSize(title->getContentSize().width, height + extra));
    for (CCNode* beside : {static_cast<CCNode*>(title), static_cast<CCNode*>(marker), static_cast<CCNode*>(remove)}) {
        if (beside->getParent())
            beside->setPositionY(beside->getPositionY() + extra / 2);
    }
}

}  // namespace

vqOfficialDocRecordRef* vqOfficialDocRecordRef::create(std::shared_ptr<vqOfficialDocInfo> doc) {
    auto* ref = new vqOfficialDocRecordRef();
    ref->doc = std::move(doc);
    // The new object starts with one reference, which the pool gives back later; the cell's
    // setUserObject keeps it alive beyond that.
    ref->autorelease();
    return ref;
}

// Documents addressed to a user or transferred never get the marker; for the rest any signer above
// 0 counts as signed.
bool vqOfficialDocCell::ShowsUnsignedMarker(const vqOfficialDocInfo& doc, int tab) {
    return tab == vqOfficialDocInfo::kReceived && doc.scopeMode != vqOfficialDocScope::kUser && doc.signer <= 0 &&
           doc.relType != vqOfficialDocInfo::kTransferred;
}

// Counts the entries of the "list" array without looking into them, so an entry that carries
// several files counts once. Empty text, text that does not parse and a "list" of another kind all
// give 0.
int vqOfficialDocCell::AttachmentCount(const vqOfficialDocInfo& doc) {
    vqJson attach;
    if (doc.attach.empty() || !attach.parse(doc.attach.c_str()))
        return 0;
    const vqJsonNode* list = attach.findNode("list", false);
    return list && list->kind == vqJsonNode::kArray && list->elements ? static_cast<int>(list->elements->size())
                                                                       : 0;
}

std::shared_ptr<vqOfficialDocInfo> vqOfficialDocCell::RecordOf(CCObject* cell) {
    auto* node = dynamic_cast<CCNode*>(cell);
    auto* ref = node ? dynamic_cast<vqOfficialDocRecordRef*>(node->getUserObject()) : nullptr;
    return ref ? ref->doc : nullptr;
}

CLCBase* vqOfficialDocCell::Create(const CLCBase* cellTemplate, std::shared_ptr<vqOfficialDocInfo> doc, int tab) {
    CLCBase* cell = cellTemplate ? CLCBase::Clone(cellTemplate) : nullptr;
    if (!cell || !doc)
        return nullptr;
    CLCText* attach = TextOf(cell, "Label_102");
    CLCText* time = TextOf(cell, "Label_97");
    CLCText* caption = TextOf(cell, "Label_96_0");
    CLCText* names = TextOf(cell, "Label_96");
    CLCText* title = TextOf(cell, "Label_94");
    CLCBase* marker = cell->FindByName("Image_72");
    CLCBase* remove = cell->FindByName("Button_15");
    // All parts are required here, so the code below can use them without further checks.
    if (!attach || !time || !caption || !names || !title || !marker || !remove)
        return nullptr;
    cell->setUserObject(vqOfficialDocRecordRef::create(doc));
    const int attachments = AttachmentCount(*doc);
    std::string count;
    // With no attachments the string stays empty and the label is blanked instead of reading zero.
    if (attachments > 0)
        FormatRscString(&count, "@officialdoc_main_attach", attachments);
    attach->SetText(count.c_str());
    time->SetText(TimeText(doc->inTime).c_str());

    if (tab == vqOfficialDocInfo::kReceived) {
        caption->SetText(GetRscString("@officialdoc_sender", ""));
        ShowNames(names, {doc->standAreaId}, true);
    } else {
        // Institutions come first; the readers are listed only when no institution is among the
        // receivers. The caption and the kind of ids handed to ShowNames follow the same choice.
        std::vector<int> ids = doc->scopeIds(true);
        const bool readers = ids.empty();
        if (readers)
            ids = doc->scopeIds(false);
        caption->SetText(GetRscString(readers ? "@officialdoc_reader" : "@officialdoc_receiver", ""));
        ShowNames(names, ids, !readers);
    }
    title->SetText((doc->prefix + doc->title).c_str());

    if (ShowsUnsignedMarker(*doc, tab)) {
        const float markerWidth = marker->getContentSize().width;
        // With the marker at x 10 and 40 wide, the title is put at 10 + 40 + 5 = 55.
        title->setPositionX(marker->getPositionX() + markerWidth + kMarkerGap);
        title->setContentSize(CCSize(title->getContentSize().width - (markerWidth - kMarkerGap),
                                     title->getContentSize().height));
    } else {
        marker->removeFromParent();
    }
    if (tab == vqOfficialDocInfo::kDraft) {
        // A draft's title gives up the width of the delete button: 400 wide beside a button of 60
        // leaves 340.
        title->setContentSize(CCSize(title->getContentSize().width - remove->getContentSize().width,
                                     title->getContentSize().height));
    } else {
        remove->removeFromParent();
    }
    GrowForTitle(cell, title, marker, remove);
    cell->setVisible(true);
    return cell;
}
