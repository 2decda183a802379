#include "features/teaching_resources/older/campaign/vqRscCampaignContent.h"

#include "base/vqJson.h"
#include "features/teaching_resources/older/campaign/vqRscCampaignMenu.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kTapped = CLCButton::kEventClicked;
constexpr int kDeleteRequest = CLCBase::kEvent1001;
constexpr int kTouchEnded = 2;
constexpr int kTextFlags = 33;
constexpr float kTextMinFonts = 2;  // of the text's own size, 2.2 of the standard

// The content type of each add-menu kind.
constexpr int kTypeOfKind[vqRscCampaignContent::kKindCount] = {
    vqContentBlocks::kText,     vqContentBlocks::kPicture,      vqContentBlocks::kVoice,
    vqContentBlocks::kPictures, vqContentBlocks::kPictureStrip, vqContentBlocks::kVideo,
    vqContentBlocks::kHeadline,
};

// The add menu above "cancel": "album" and "photograph" from the layout, then copies of "photograph".
struct AddEntry {
    const char* text;
    int kind;
};
constexpr AddEntry kAddCopies[] = {
    {"@news_edit_addcontent_video", vqRscCampaignContent::kVideo},
    {"@news_edit_addcontent_horimagelist", vqRscCampaignContent::kHorImageList},
    {"@news_chapter_add_pictures", vqRscCampaignContent::kImageList},
    {"@notice_edit_add_image", vqRscCampaignContent::kVoiceImage},
    {"@news_edit_addcontent_text", vqRscCampaignContent::kText},
};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

vqRscCampaignContent* vqRscCampaignContent::create(CCNode* host, CListView* mainList, float width,
                                                   float screenHeight, float fontSize) {
    auto* content = new vqRscCampaignContent(host, mainList, width, screenHeight, fontSize);
    if (!content->Init()) {
        content->release();
        return nullptr;
    }
    content->autorelease();
    return content;
}

vqRscCampaignContent::vqRscCampaignContent(CCNode* host, CListView* mainList, float width, float screenHeight,
                                           float fontSize)
    : host(host), mainList(mainList), width(width), screenHeight(screenHeight), fontSize(fontSize) {}

vqRscCampaignContent::~vqRscCampaignContent() {
    CloseMenu();
    if (list && GetGlobalParam(kListParam) == list)
        RemoveGlobalParam(kListParam);
    for (vqContentBlocks::Item& item : items)
        vqContentBlocks::Release(item);
    CC_SAFE_RELEASE(list);
}

bool vqRscCampaignContent::Init() {
    list = CLCListView::create();
    if (!list || !list->InitList(1, 0, "content", CCPointZero, CCSize(width, kEmptyHeight))) {
        list = nullptr;
        return false;
    }
    list->retain();
    SetGlobalParam(kListParam, list);
    return true;
}

vqContentBlocks::Sizes vqRscCampaignContent::Sizes() const {
    vqContentBlocks::Sizes sizes;
    sizes.baseFont = fontSize;
    sizes.width = width;
    sizes.sceneWidth = width;
    sizes.textFlags = kTextFlags;
    const float textFont = fontSize * sizes.textFontFactor;
    sizes.textMinLines = kTextMinFonts;
    sizes.textMaxLines = std::max(kTextMinFonts, screenHeight / 2 / textFont);
    return sizes;
}

void vqRscCampaignContent::LoadContentDetail(const std::string& text) {
    vqJson parsed;
    for (vqJson* element : vqContentBlocks::ListItems(parsed, text)) {
        const vqContentBlocks::Item made = vqContentBlocks::Make(element->getInt("type", 0), element, Sizes());
        if (made.control)
            Place(made, counter++);
    }
    insertAt = -1;
    Refit();
}

std::string vqRscCampaignContent::BuildContentDetail() {
    vqJson out;
    out.setEmptyArray("list");
    for (int order = 0; order < counter; ++order) {
        for (const vqContentBlocks::Item& item : items) {
            if (item.control->layoutOrder == order)
                vqContentBlocks::Collect(item, &out);
        }
    }
    std::string text;
    out.toString(&text);
    return text;
}

void vqRscCampaignContent::Place(const vqContentBlocks::Item& made, int order) {
    items.push_back(made);
    made.control->SetLayoutOrder(order, kItemPart, 0);
    made.control->event.SetHandler(this, event_selector(vqRscCampaignContent::OnContentItemEvent), nullptr);
    if (made.type == vqContentBlocks::kText)
        static_cast<CLCEdit*>(made.control)->menuFlags = CLCEdit::kMenuColor;
    made.control->Build();
    list->listView->AddNode(made.control);
    if (made.note) {
        made.note->SetLayoutOrder(order, kNotePart, 0);
        made.note->Build();
        list->listView->AddNode(made.note);
    }
}

void vqRscCampaignContent::Refit() {
    list->setVisible(!items.empty());
    list->listView->SortCells(CompareControlOrder);
    list->SetViewSize(CCSize(width, kEmptyHeight));
    list->Relayout(0);
    if (!items.empty())
        list->SetViewSize(list->listView->getContentSize());
    if (mainList) {
        mainList->SortCells(CompareControlOrder);
        mainList->Relayout(0);
    }
}

bool vqRscCampaignContent::ShowAddContentMenu(int id, void*, void*, void*) {
    if (id != kTapped)
        return false;
    CloseMenu();
    openMenu = vqRscCampaignMenu::Open(host, this, touchnode_selector(vqRscCampaignContent::OnMenuBackgroundTouched));
    if (!openMenu)
        return true;
    openMenu->retain();
    vqRscCampaignMenu::Button(openMenu, "cancel", nullptr, this, event_selector(vqRscCampaignContent::OnAddMenuCancel),
                              nullptr);
    vqRscCampaignMenu::Button(openMenu, "album", "@news_chapter_add_small_title", this,
                              event_selector(vqRscCampaignContent::AddContentItem), AsData(kHeadline));
    CLCBase* voice = vqRscCampaignMenu::Button(openMenu, "photograph", "@news_chapter_add_mp3", this,
                                               event_selector(vqRscCampaignContent::AddContentItem), AsData(kVoice));
    float slot = vqRscCampaignMenu::Above(voice);
    for (const AddEntry& entry : kAddCopies)
        vqRscCampaignMenu::Stack(voice, &slot, entry.text, this, event_selector(vqRscCampaignContent::AddContentItem),
                                 AsData(entry.kind));
    return true;
}

bool vqRscCampaignContent::AddContentItem(int, void*, void*, void* kind) {
    const intptr_t chosen = reinterpret_cast<intptr_t>(kind);
    if (chosen < 0 || chosen >= kKindCount)
        return true;
    CloseMenu();
    const vqContentBlocks::Item made = vqContentBlocks::Make(kTypeOfKind[chosen], nullptr, Sizes());
    if (!made.control)
        return true;
    int order = counter;
    if (insertAt >= 0) {
        order = insertAt;
        for (const vqContentBlocks::Item& item : items) {
            for (CLCBase* row : {item.control, static_cast<CLCBase*>(item.note)}) {
                if (row && row->layoutOrder >= insertAt)
                    row->layoutOrder += 1;
            }
        }
    }
    Place(made, order);
    insertAt = -1;
    ++counter;
    Refit();
    return true;
}

bool vqRscCampaignContent::OnContentItemEvent(int id, void* control, void*, void*) {
    auto* item = static_cast<CLCBase*>(control);
    if (id == kDeleteRequest)
        return RemoveContentItem(item);
    const vqContentBlocks::Item* found = Find(item);
    if (!found || (found->type != vqContentBlocks::kText && found->type != vqContentBlocks::kHeadline))
        return false;
    if (id == CLCBase::kEventClick)
        ShowTextMenu(item);
    return true;
}

void vqRscCampaignContent::ShowTextMenu(CLCBase* item) {
    CloseMenu();
    openMenu = vqRscCampaignMenu::Open(host, this, touchnode_selector(vqRscCampaignContent::OnMenuBackgroundTouched));
    if (!openMenu)
        return;
    openMenu->retain();
    vqRscCampaignMenu::Button(openMenu, "cancel", nullptr, this, event_selector(vqRscCampaignContent::OnAddMenuCancel),
                              nullptr);
    CLCBase* remove = vqRscCampaignMenu::Button(openMenu, "album", "@news_edit_text_delete", this,
                                                event_selector(vqRscCampaignContent::OnTextItemMenuAction), item);
    CLCBase* down = vqRscCampaignMenu::Button(openMenu, "photograph", "@lc_movedown", this,
                                              event_selector(vqRscCampaignContent::MoveContentItemDown), item);
    if (remove)
        remove->setTag(kTextDelete);
    float slot = vqRscCampaignMenu::Above(down);
    vqRscCampaignMenu::Stack(down, &slot, "@lc_moveup", this, event_selector(vqRscCampaignContent::MoveContentItemUp),
                             item);
    vqRscCampaignMenu::Stack(down, &slot, "@lc_insertbefore", this,
                             event_selector(vqRscCampaignContent::InsertContentBefore), item);
    if (Find(item)->type == vqContentBlocks::kText) {
        CLCBase* style = vqRscCampaignMenu::Stack(down, &slot, "@lc_topbutton_color", this,
                                                  event_selector(vqRscCampaignContent::OnTextItemMenuAction), item);
        if (style)
            style->setTag(kTextStyle);
    }
}

bool vqRscCampaignContent::OnTextItemMenuAction(int id, void* button, void*, void* item) {
    if (id != kTapped)
        return false;
    const int action = button ? static_cast<CCNode*>(static_cast<CLCBase*>(button))->getTag() : kTextDelete;
    CloseMenu();
    auto* control = static_cast<CLCBase*>(item);
    if (!Find(control))
        return true;
    if (action == kTextDelete)
        return RemoveContentItem(control);
    static_cast<CLCEdit*>(control)->OnStyleMenu(nullptr, kTouchEnded);
    return true;
}

bool vqRscCampaignContent::RemoveContentItem(CLCBase* item) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [item](const vqContentBlocks::Item& entry) { return entry.control == item; });
    if (found == items.end())
        return false;
    vqContentBlocks::Item removed = *found;
    items.erase(found);
    list->listView->RemoveNode(removed.control);
    if (removed.note)
        list->listView->RemoveNode(removed.note);
    vqContentBlocks::Release(removed);
    Refit();
    return true;
}

bool vqRscCampaignContent::Move(CLCBase* item, int direction) {
    CloseMenu();
    const vqContentBlocks::Item* moving = Find(item);
    if (!moving)
        return true;
    const int from = item->layoutOrder;
    const vqContentBlocks::Item* other = nullptr;
    for (const vqContentBlocks::Item& entry : items) {
        const int order = entry.control->layoutOrder;
        const bool beyond = direction < 0 ? order < from : order > from;
        const bool nearer = !other || (direction < 0 ? order > other->control->layoutOrder
                                                     : order < other->control->layoutOrder);
        if (beyond && nearer)
            other = &entry;
    }
    if (!other)
        return true;
    const int to = other->control->layoutOrder;
    for (const vqContentBlocks::Item* entry : {moving, other}) {
        const int order = entry == moving ? to : from;
        entry->control->layoutOrder = order;
        if (entry->note)
            entry->note->layoutOrder = order;
    }
    Refit();
    return true;
}

bool vqRscCampaignContent::MoveContentItemUp(int id, void*, void*, void* item) {
    return id == kTapped && Move(static_cast<CLCBase*>(item), -1);
}

bool vqRscCampaignContent::MoveContentItemDown(int id, void*, void*, void* item) {
    return id == kTapped && Move(static_cast<CLCBase*>(item), 1);
}

bool vqRscCampaignContent::InsertContentBefore(int id, void*, void*, void* item) {
    if (id != kTapped)
        return false;
    CloseMenu();
    auto* control = static_cast<CLCBase*>(item);
    if (!Find(control))
        return true;
    insertAt = control->layoutOrder;
    return ShowAddContentMenu(kTapped, nullptr, nullptr, nullptr);
}

bool vqRscCampaignContent::OnAddMenuCancel(int id, void*, void*, void*) {
    if (id != kTapped)
        return false;
    insertAt = -1;
    CloseMenu();
    return true;
}

void vqRscCampaignContent::OnMenuBackgroundTouched(CCNode*, int phase) {
    if (phase != kTouchEnded)
        return;
    insertAt = -1;
    CloseMenu();
}

void vqRscCampaignContent::CloseMenu() {
    if (!openMenu)
        return;
    // A menu button may be the one reporting the tap that closes it: it goes at the frame's end.
    openMenu->removeFromParent();
    openMenu->autorelease();
    openMenu = nullptr;
}

CLCBase* vqRscCampaignContent::NoteOf(const CLCBase* item) const {
    const vqContentBlocks::Item* found = Find(item);
    return found ? found->note : nullptr;
}

const vqContentBlocks::Item* vqRscCampaignContent::Find(const CLCBase* control) const {
    for (const vqContentBlocks::Item& item : items) {
        if (item.control == control)
            return &item;
    }
    return nullptr;
}
