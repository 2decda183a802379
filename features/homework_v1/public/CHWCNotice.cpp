/*
 * Builds and fills the editor for an item's content, with one control per offered kind and, when
 * more than one is offered, a switch that chooses which are shown. Kind i has the bit 1 << i in
 * offeredKinds, selectedKinds and the switch entries' values, and its control sits at controls[i].
 * LoadFromJson fills the controls that Build made, so Build has to run first. Taps, Build and a
 * load of a non-empty list end in the virtual ApplyContentKinds, which derived editors can extend.
 */
#include "features/homework_v1/public/CHWCNotice.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"

using namespace cocos2d;

namespace {

constexpr int kEditFlags = 33;
constexpr ccColor3B kSwitchText{80, 80, 80};
constexpr ccColor3B kCaptionGrey{128, 128, 128};
// Ordered by bit, so entry i labels the kind 1 << i.
constexpr const char* kKindLabels[] = {"@lc_uploadtype_text",      "@lc_uploadtype_image", "@lc_uploadtype_voice",
                                       "@lc_uploadtype_imagelist", "@lc_uploadtype_doc",   "@lc_uploadtype_video"};

}  // namespace

CHWCNotice* CHWCNotice::create() {
    auto* editor = new CHWCNotice(1);
    editor->autorelease();
    return editor;
}

CHWCNotice::CHWCNotice(int type) : CHWCBase(type) {}

CHWCNotice::~CHWCNotice() {
    // Balances the retain in Build; the slots of kinds not offered are still null, which the macro
    // skips.
    for (CLCBase* control : controls)
        CC_SAFE_RELEASE(control);
}

int CHWCNotice::TypeCodeOf(int kind) {
    switch (kind) {
        case kText:
            return 10;
        case kImage:
            return CLCVoiceImage::kTypeCode;
        case kVoice:
            return CLCVoice::kTypeCode;
        case kImageList:
            return CLCImageList::kTypeCode;
        case kDocuments:
            return CLCDocList::kTypeCode;
        default:
            return CLCVideo::kTypeCode;
    }
}

CLCBase* CHWCNotice::MakeControl(int kind, bool explanation) {
    CLCBase* control = nullptr;
    switch (kind) {
        case kText: {
            auto* edit = CLCEdit::create();
            edit->fontSize = fontSize;
            edit->editFlags = kEditFlags;
            edit->InitWithContent(nullptr, RowWidth());
            control = edit;
            break;
        }
        case kImage:
            control = CLCVoiceImage::create();
            break;
        case kVoice:
            control = CLCVoice::create();
            break;
        case kImageList:
            control = CLCImageList::create();
            break;
        case kDocuments:
            control = CLCDocList::create();
            break;
        default:
            control = CLCVideo::create();
            break;
    }
    control->editable = true;
    control->SetLayoutWidth(RowWidth());
    // In the content section the picture and voice controls have their tag text emptied; in an
    // explanation it stays as created.
    if (!explanation && (kind == kImage || kind == kVoice))
        control->SetTagText("");
    return control;
}

CLCBase* CHWCNotice::ControlOf(int kind) const {
    for (int i = 0; i < kKindCount; ++i) {
        if ((1 << i) == kind)
            return controls[i];
    }
    return nullptr;
}

bool CHWCNotice::Build() {
    if (!CHWCBase::Build())
        return false;
    // With no known kind offered there is nothing to edit, so Build fails, and the derived
    // editors' Build with it.
    if ((offeredKinds & kAllKinds) == 0)
        return false;
    // The switch is made after the controls, once their number is known, but belongs ahead of
    // them, so its order number is taken here first.
    const int switchOrder = nextOrder++;
    for (int i = 0; i < kKindCount; ++i) {
        const int kind = 1 << i;
        if ((offeredKinds & kind) == 0)
            continue;
        controls[i] = MakeControl(kind, false);
        controls[i]->retain();
        KeyRow(controls[i]);
        if (kind == kText)
            textEdit = static_cast<CLCEdit*>(controls[i]);
        if (kind == kVideo && style == kNoTitle) {
            const std::string kindTitle = CHWItemInfo::GetKindTitle(itemType, subType, true);
            controls[i]->SetCaption((kindTitle + ":").c_str(), true, fontSize, kCaptionGrey);
        }
    }
    int offered = 0;
    for (int i = 0; i < kKindCount; ++i)
        offered += controls[i] ? 1 : 0;
    // A single offered kind gets no switch, and ApplyContentKinds then shows it.
    if (offered > 1) {
        kindsSwitch = CLCSwitchs::create();
        kindsSwitch->fontSize = fontSize;
        kindsSwitch->InitSwitchs(false, RowWidth());
        kindsSwitch->SetTextColor(kSwitchText);
        if (!kindsCaption.empty())
            kindsSwitch->SetCaption(kindsCaption.c_str(), false, fontSize, kCaptionGrey);
        for (int i = 0; i < kKindCount; ++i) {
            if (controls[i])
                kindsSwitch->AddItem(kKindLabels[i], (selectedKinds & (1 << i)) != 0, 1 << i);
        }
        kindsSwitch->SetLayoutOrder(key, switchOrder, 0);
        kindsSwitch->event.SetHandler(this, event_selector(CHWCNotice::OnKindsChanged), nullptr);
        const int order = nextOrder;
        // Steps back to the reserved number for AppendRow, then restores the counter so that later
        // rows follow the controls.
        nextOrder = switchOrder;
        AppendRow(kindsSwitch);
        nextOrder = order;
        switchRows.push_back(kindsSwitch);
    }
    ApplyContentKinds();
    return true;
}

int CHWCNotice::SelectedKinds(CLCSwitchs* kinds) {
    int selected = 0;
    for (int i = 0; kinds && i < kinds->GetItemCount(); ++i) {
        // Entry values are used instead of indices because kinds not offered have no entry: with
        // text and voice offered, entry 1 holds 4, and both selected give 1 | 4 = 5.
        if (kinds->GetItem(i)->selected)
            selected |= kinds->GetItemValue(i);
    }
    return selected;
}

void CHWCNotice::ApplyContentKinds() {
    const int selected = kindsSwitch ? SelectedKinds(kindsSwitch) : kAllKinds;
    for (int i = 0; i < kKindCount; ++i)
        ShowControl(controls[i], controls[i] && (selected & (1 << i)) != 0);
    SortAndLayout();
}

bool CHWCNotice::OnKindsChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ApplyContentKinds();
    return true;
}

bool CHWCNotice::LoadFromJson(vqJson* item) {
    CHWCBase::LoadFromJson(item);
    const char* text = item ? item->getString("item_context", "") : "";
    vqJson content;
    // Empty or unreadable content fails the load, which also covers a null item; readable content
    // without a list succeeds and leaves the controls as they are.
    if (!text || !*text || !content.parse(text))
        return false;
    extra = content.getString("extra", "");
    const std::vector<vqJsonNode*>* list = content.getArray("list");
    if (!list || list->empty())
        return true;
    int noted = 0;
    for (vqJsonNode* node : *list) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int type = entry ? entry->getInt("type", 0) : 0;
        for (int i = 0; entry && i < kKindCount; ++i) {
            // Matches by type code, so entries of other types or of kinds not offered are ignored.
            if (!controls[i] || TypeCodeOf(1 << i) != type)
                continue;
            if (i == 0)
                textEdit->SetContent(entry->getString("content", ""));
            else if (!controls[i]->InitFromJson(entry, RowWidth()))
                continue;
            // Reached when the control took the entry, so a failed InitFromJson does not switch
            // its kind on.
            noted |= 1 << i;
        }
    }
    // The switch then shows the kinds found, replacing the earlier selection: text and voice give
    // noted = 5. When nothing was loaded, the selection stays.
    if (kindsSwitch && noted != 0) {
        for (int i = 0; i < kindsSwitch->GetItemCount(); ++i)
            kindsSwitch->SetItemSelected(i, (noted & kindsSwitch->GetItemValue(i)) != 0);
        kindsSwitch->Build();
    }
    ApplyContentKinds();
    return true;
}
