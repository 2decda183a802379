/*
 * Builds the list cells for the check scene's section rows. MakeSectionCell picks a layout by the
 * row's subKind: a run of sections sharing one cell, an online section's panel, or content
 * followed by buttons. AddSectionContent appends cloned panels to a parts vector that Stacked
 * turns into one layer, and WireButton sends the taps to OnButtonEvent. It reads docRuns and
 * sections, so both must be filled before a cell is asked for, while detailEntries is filled here
 * on demand.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWContentControls.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Names of the image slots inside "Panel_35", in the order they are filled. The length of this
// array is also the capacity of a thumbnail row.
constexpr const char* kThumbs[] = {"Image_36",   "Image_36_0", "Image_36_1",
                                   "Image_36_2", "Image_36_3", "Image_36_4"};

// Carries the number itself in the pointer, so nothing is allocated; the receiver has to cast it
// back and must not dereference it.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// The picture a content element shows as a thumbnail; empty for elements without one.
std::string ThumbnailOf(vqJson* element) {
    // Types 20 and 23 bring their own picture, a bundled path or an address; 21, 22 and 30 get a
    // fixed icon. A missing type reads as 0 and ends in the default case.
    switch (element->getInt("type", 0)) {
        case 20:
        case 23:
            return element->getString("image", "");
        case 21:
            return "ui/NewHomeWork/fzimagelist.png";
        case 22:
            return "ui/NewHomeWork/fzaudio.png";
        case 30:
            return "ui/NewHomeWork/fzvideo.png";
        default:
            return std::string();
    }
}

// The content list of a section's first item.
std::vector<vqJsonNode*>* ContentOf(vqFlipClassItem* section) {
    // Walks record, "hwitem"[0], "item_context", "list". Each step passes null on, so a gap
    // anywhere gives null; empty() has to be tested before front(), which is undefined on an empty
    // vector.
    vqTopicObject* first = section ? section->getFirstItem() : nullptr;
    vqJson* record = first ? first->GetRecord() : nullptr;
    std::vector<vqJsonNode*>* hwitem = record ? record->getArray("hwitem") : nullptr;
    vqJson* item = hwitem && !hwitem->empty() && hwitem->front() ? hwitem->front()->getObject() : nullptr;
    vqJson* context = item ? item->getObject("item_context", false) : nullptr;
    return context ? context->getArray("list") : nullptr;
}

}  // namespace

CCNode* vqHWCheckScene::MakeSectionCell(vqHWCheckItem* row) {
    if (row->subKind == kContentRun) {
        // For a content run, value is an index into docRuns. The cast keeps the comparison signed.
        if (row->value < 0 || row->value >= static_cast<int>(docRuns.size()))
            return nullptr;
        std::vector<CCNode*> parts;
        // All sections of the run append to the same parts, so the run ends up as one cell with a
        // single button bar at the bottom.
        for (vqFlipClassItem* section : docRuns[row->value])
            AddSectionContent(section, &parts);
        // No section is passed because EntryOf collects the run's sections itself through
        // row->value.
        vqHWDetailEntry* entry = EntryOf(row, vqHWDetailEntry::kContentRun, nullptr);
        auto* bar = static_cast<CLCBase*>(MakeClone("Panel_117_0_0_0"));
        if (auto* details = FindChildAs<CLCButton>(bar, "Button_119"))
            WireButton(details, entry, kActionDetail);
        if (bar)
            parts.push_back(bar);
        return Stacked(parts);
    }
    // Rows other than content runs are looked up by pointer; a row without a section gets no cell.
    const auto found = sections.find(row);
    vqFlipClassItem* section = found == sections.end() ? nullptr : found->second;
    if (!section)
        return nullptr;
    if (row->subKind == kOnlineSection) {
        auto* cell = static_cast<CLCBase*>(MakeClone("Panel_107"));
        if (auto* name = FindChildAs<CLCText>(cell, "Label_19_0_0_0"))
            name->SetText(section->getName().c_str());
        std::string count;
        FormatRscString(&count, "@hw_txt_topic_count_alt", section->getItemCount());
        if (auto* label = FindChildAs<CLCText>(cell, "Label_15_0"))
            label->SetText(count.c_str());
        char rate[32];
        snprintf(rate, sizeof rate, "%.1f%%", section->avgCorrectRate);
        if (auto* label = FindChildAs<CLCText>(cell, "Label_19_0_0_1_2"))
            label->SetText(rate);
        // The bar takes whole percents and the cast drops the fraction: a rate of 87.46 is
        // labelled "87.5%" but fills the bar to 87.
        if (auto* bar = FindChildAs<CLCProgress>(cell, "ProgressBar_105"))
            bar->SetPercent(static_cast<int>(section->avgCorrectRate));
        if (auto* check = FindChildAs<CLCButton>(cell, "Button_119"))
            WireButton(check, section, kActionSectionCheck);
        return cell;
    }
    std::vector<CCNode*> parts;
    const bool weike = row->subKind == kWeikeSection;
    if (weike) {
        // A weike section's own content list is not read: it shows one fixed video picture in the
        // first slot, with the other five hidden.
        if (auto* thumbs = static_cast<CLCBase*>(MakeClone("Panel_35"))) {
            ClearThumbnails(thumbs);
            if (auto* first = FindChildAs<CLCImage>(thumbs, kThumbs[0])) {
                first->setVisible(true);
                first->SetImageFile("ui/NewHomeWork/fzvideo.png");
            }
            parts.push_back(thumbs);
        }
    } else {
        AddSectionContent(section, &parts);
    }
    auto* buttons = static_cast<CLCBase*>(MakeClone("Panel_117_0_0"));
    vqHWDetailEntry* entry =
        EntryOf(row, weike ? vqHWDetailEntry::kWeike : vqHWDetailEntry::kAnswerItem, section);
    // Button names differ by panel: here "Button_119_0" opens the details and "Button_119" is the
    // second action, while in the content run's bar "Button_119" opens the details.
    if (auto* details = FindChildAs<CLCButton>(buttons, "Button_119_0"))
        WireButton(details, entry, kActionDetail);
    if (auto* second = FindChildAs<CLCButton>(buttons, "Button_119"))
        WireButton(second, section, weike ? kActionSectionCheck : kActionSectionAnswers);
    if (auto* label = FindChildAs<CLCText>(buttons, "Label_15_0")) {
        label->setVisible(!weike);
        std::string count;
        FormatRscString(&count, "@hw_txt_answer_count", section->cntSubmit);
        label->SetText(count.c_str());
    }
    // Added last so that the buttons sit below the content; a failed clone is left out, which
    // keeps null out of parts.
    if (buttons)
        parts.push_back(buttons);
    return Stacked(parts);
}

// Returns one entry per row, cached under the row's pointer. Kind and section matter only on the
// first call; later calls get the stored entry unchanged, so a rebuilt cell keeps working with the
// same one.
vqHWDetailEntry* vqHWCheckScene::EntryOf(vqHWCheckItem* row, int kind, vqFlipClassItem* section) {
    const auto found = detailEntries.find(row);
    if (found != detailEntries.end())
        return found->second;
    vqHWDetailEntry* entry = vqHWDetailEntry::create(homework, kind, row->count);
    if (section)
        entry->SetSubItem(section);
    if (kind == vqHWDetailEntry::kContentRun && row->value >= 0 &&
        row->value < static_cast<int>(docRuns.size())) {
        for (vqFlipClassItem* item : docRuns[row->value])
            entry->AddItem(item);
    }
    entry->answerable = kind != vqHWDetailEntry::kAnswerItem;
    // The map holds a plain pointer, so this reference is what keeps the entry alive once the
    // autorelease pool drains.
    entry->retain();
    detailEntries[row] = entry;
    return entry;
}

// The two halves of a tap travel separately: the object sits on the button as its user object, the
// action number goes along as the handler's data.
void vqHWCheckScene::WireButton(CLCButton* button, CCObject* object, int action) {
    button->setUserObject(object);
    button->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(action));
}

void vqHWCheckScene::ClearThumbnails(CLCBase* thumbs) {
    for (const char* name : kThumbs) {
        if (CLCBase* image = FindChildAs<CLCBase>(thumbs, name))
            image->setVisible(false);
    }
}

// Thumbnails six to a row, then a row per document name.
void vqHWCheckScene::AddSectionContent(vqFlipClassItem* section, std::vector<CCNode*>* parts) {
    std::vector<vqJsonNode*>* list = ContentOf(section);
    if (!list)
        return;
    std::vector<std::string> names;
    CLCBase* thumbs = nullptr;
    // Starting at "full" makes the first picture clone a row, and a section without pictures
    // clones none. With 8 pictures, rows are cloned at the 1st and the 7th, and used ends at 2.
    size_t used = std::size(kThumbs);
    for (vqJsonNode* node : *list) {
        vqJson* element = node ? node->getObject() : nullptr;
        if (!element)
            continue;
        // A type 51 element gives only document names. Without a "doclist" it goes on to
        // ThumbnailOf, which has no picture for 51, and is skipped there.
        if (std::vector<vqJsonNode*>* docs =
                element->getInt("type", 0) == 51 ? element->getArray("doclist") : nullptr) {
            for (vqJsonNode* doc : *docs) {
                if (vqJson* entry = doc ? doc->getObject() : nullptr)
                    names.push_back(entry->getString("name", ""));
            }
            continue;
        }
        const std::string picture = ThumbnailOf(element);
        // Skipped before a slot is taken, so elements without a picture leave no gap in the row.
        if (picture.empty())
            continue;
        if (used == std::size(kThumbs)) {
            thumbs = static_cast<CLCBase*>(MakeClone("Panel_35"));
            if (!thumbs)
                return;
            ClearThumbnails(thumbs);
            parts->push_back(thumbs);
            used = 0;
        }
        if (auto* image = FindChildAs<CLCImage>(thumbs, kThumbs[used++])) {
            image->setVisible(true);
            // rfind with position 0 tests the prefix only: "ui/..." is a bundled file, anything
            // else is loaded as a URL.
            if (picture.rfind("ui/", 0) == 0)
                image->SetImageFile(picture.c_str());
            else
                image->SetImageURL(picture.c_str());
        }
    }
    // Names wait until the loop is over, so document rows come below all thumbnails even when a
    // document precedes a picture in the list.
    for (const std::string& name : names) {
        auto* row = static_cast<CLCBase*>(MakeClone("Panel_18_1_4_0_1_0_2_0"));
        auto* label = FindChildAs<CLCText>(row, "Label_19_0");
        if (!label)
            continue;
        label->SetOverflowEllipsis(true, "..");
        label->SetText(name.c_str());
        parts->push_back(row);
    }
}

// Parts stacked from the top in one transparent layer of the list's width.
CLCLayout* vqHWCheckScene::Stacked(const std::vector<CCNode*>& parts) {
    // The cast is unchecked and relies on Column returning a CLCLayout.
    return static_cast<CLCLayout*>(vqHWContentControls::Column(parts, listView->getContentSize().width));
}
