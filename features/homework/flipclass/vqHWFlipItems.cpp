/*
 * Connects a flip-class record with a content editor: m_items maps the editor's controls to the
 * flip items they stand for. Stored and newly written items are handed to the editor as JSON, and
 * its events come back to OnContentEvent, where MakeControl or TakeControl pairs a control with an
 * item through Keep. Exercises and media items are written in editors on scenes of their own,
 * whose results arrive in OnEditorChanged and either refresh the edited row or insert a new one.
 * Collect reads the controls in their order and replaces the record's sub items.
 */
#include "features/homework/flipclass/vqHWFlipItems.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/editor/vqHWAnswerForms.h"
#include "features/homework/flipclass/vqHWMediaEditor.h"
#include "features/homework/flipclass/vqHWOnlineEditor.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/record/vqHomeworkJson.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/base/CLCLayoutHolder.h"
#include "ui/widgets/content/CLCContentGapMenu.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kTextType = 10;

// The insert menu's rows by mask bit, in menu order.
struct InsertRow {
    int bit;
    int type;
    const char* icon;
};
// A bit selects a row and the table position sets its place: 0x40 comes last although 0x80 to
// 0x200 are higher.
constexpr InsertRow kInsertRows[] = {
    {0x01, 10, "ui/NewHomeWork/gaptext.png"},
    {0x02, 23, "ui/NewHomeWork/gapimage.png"},
    {0x04, 22, "ui/NewHomeWork/gapaudio.png"},
    {0x08, 30, "ui/NewHomeWork/gapvideo.png"},
    {0x10, 51, "ui/NewHomeWork/gapdoc.png"},
    {0x20, 53, "ui/NewHomeWork/gapvote.png"},
    {0x80, -1, "ui/NewHomeWork/gaplink.png"},
    {0x100, vqHWFlipItems::kExerciseType, "ui/NewHomeWork/gapexercise.png"},
    {0x200, vqHWFlipItems::kMediaType, "ui/NewHomeWork/gapmedia.png"},
    {0x40, 55, "ui/NewHomeWork/gapline.png"},
};

// Carries an int through a void pointer. AsInt reverses it, and going through intptr_t keeps the
// link row's -1 intact.
void* TypeData(int type) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(type));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetRscString(key, ""), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// The first content entry of an item's first question, parsed from its "item_context"; null when the
// text does not parse or has no entry.
std::unique_ptr<vqJson> FirstEntry(vqFlipClassItem* item) {
    vqJson* form = item->toJson(true);
    std::vector<vqJsonNode*>* questions = form ? form->getArray("hwitem") : nullptr;
    vqJson* question = questions ? vqHomeworkJson::ObjectAt(*questions, 0) : nullptr;
    auto context = std::make_unique<vqJson>();
    if (!question || !context->parse(vqHomeworkJson::Text(question, "item_context").c_str()))
        return nullptr;
    std::vector<vqJsonNode*>* list = context->getArray("list");
    vqJson* entry = list ? vqHomeworkJson::ObjectAt(*list, 0) : nullptr;
    // Cloned because the entry belongs to context, which ends with this method; the caller owns
    // the copy.
    return entry ? std::unique_ptr<vqJson>(entry->clone()) : nullptr;
}

// Questions an exercise holds besides its leading notice.
int QuestionCount(vqFlipClassItem* item) {
    int count = 0;
    for (vqTopicObject* question : item->items)
        count += question->GetItemType() != vqTopicObject::kNotice ? 1 : 0;
    return count;
}

}  // namespace

vqHWFlipItems::vqHWFlipItems(vqHomework* record, CMultiContentEdit* editor, CLCEdit* requirement,
                             CLCLayout* exerciseRow, CLCLayout* mediaRow, vqEditorNotifier* notifier)
    : m_pRecord(record),
      m_pEditor(editor),
      m_pRequirement(requirement),
      m_pExerciseRow(exerciseRow),
      m_pMediaRow(mediaRow),
      m_pNotifier(notifier) {
    // The requirement field and the notifier are not retained, so both must outlive this object.
    for (CCObject* held : std::initializer_list<CCObject*>{m_pRecord, m_pEditor, m_pExerciseRow, m_pMediaRow})
        held->retain();
    m_pEditor->SetHandler(this, event_selector(vqHWFlipItems::OnContentEvent), nullptr);
}

vqHWFlipItems::~vqHWFlipItems() {
    // Comes first, because the editor may live on after its release below and must not call a
    // destroyed handler.
    m_pEditor->ClearHandler();
    for (auto& [control, item] : m_items) {
        control->release();
        item->release();
    }
    CC_SAFE_RELEASE(m_pEdited);
    CC_SAFE_RELEASE(m_pEditedControl);
    CC_SAFE_RELEASE(m_pAnchor);
    for (CCObject* held : std::initializer_list<CCObject*>{m_pRecord, m_pEditor, m_pExerciseRow, m_pMediaRow})
        held->release();
}

vqHWFlipItems* vqHWFlipItems::create(vqHomework* record, CMultiContentEdit* editor, CLCEdit* requirement,
                                     CLCLayout* exerciseRow, CLCLayout* mediaRow,
                                     vqEditorNotifier* notifier) {
    // LoadStored and Collect cast the record statically, so a record of another type is refused
    // here.
    if (!dynamic_cast<vqHomeworkFlipClass*>(record) || !editor || !requirement || !exerciseRow || !mediaRow)
        return nullptr;
    auto* items = new vqHWFlipItems(record, editor, requirement, exerciseRow, mediaRow, notifier);
    items->autorelease();
    return items;
}

// Loading.

void vqHWFlipItems::LoadStored() {
    const std::vector<vqFlipClassItem*> stored = static_cast<vqHomeworkFlipClass*>(m_pRecord)->getSubItems();
    for (size_t i = 0; i < stored.size(); ++i) {
        vqFlipClassItem* item = stored[i];
        // A leading text goes into the requirement field, which Collect writes back as the first
        // sub item. A leading content item of another type goes to the editor like the rest, and
        // Collect then puts the requirement before it.
        if (i == 0 && item->getType() == vqFlipClassItem::kContentItem) {
            std::unique_ptr<vqJson> entry = FirstEntry(item);
            if (entry && entry->getInt("type", 0) == kTextType) {
                m_pRequirement->SetContent(entry->getString("content", ""));
                continue;
            }
        }
        vqJson* written = item->toJson(true);
        std::unique_ptr<vqJson> form(written ? written->clone() : nullptr);
        if (form)
            m_pEditor->AddItemFromJson(nullptr, form.get(), i + 1 == stored.size());
    }
}

// The content editor's events.

bool vqHWFlipItems::OnContentEvent(int id, void* p1, void* p2, void*) {
    switch (id) {
        case CMultiContentEdit::kEventGapMenuRow:
            return FillInsertMenu(CLCBase::AsControl(static_cast<CCObject*>(p1)), AsInt(p2));
        case CMultiContentEdit::kEventBeforeNewItem:
            return OpenNew(AsInt(p1), CLCBase::AsControl(static_cast<CCObject*>(p2)));
        case CMultiContentEdit::kEventBeforeEdit:
            return OpenEdit(CLCBase::AsControl(static_cast<CCObject*>(p1)));
        case CMultiContentEdit::kEventItemMade:
            TakeControl(CLCBase::AsControl(static_cast<CCObject*>(p1)));
            return false;
        case CMultiContentEdit::kEventOtherType: {
            auto* other = static_cast<CMultiContentEdit::OtherType*>(p1);
            vqFlipClassItem* item =
                other && other->item ? vqFlipClassItem::createFromJson(other->item) : nullptr;
            if (!item)
                return false;
            // The control is null for an exercise without questions; the event still counts as
            // handled.
            other->control = MakeControl(item, m_pEditor->contentWidth);
            return true;
        }
        default:
            return false;
    }
}

bool vqHWFlipItems::FillInsertMenu(CLCBase* control, int mask) {
    auto* menu = dynamic_cast<CLCContentGapMenu*>(control);
    if (!menu)
        return false;
    for (const InsertRow& row : kInsertRows) {
        // The mask may combine bits freely: 0x105 gives the rows of type 10, type 22 and the
        // exercise, in that order.
        if (!(mask & row.bit))
            continue;
        menu->AddItem(nullptr, nullptr, 1, TypeData(row.type));
        menu->SetItemIcon(menu->GetItemCount() - 1, row.icon, true);
    }
    return true;
}

bool vqHWFlipItems::OpenNew(int type, CLCBase* menu) {
    if (type != kExerciseType && type != kMediaType)
        return false;
    // The gap menu stands before the item it belongs to; the last one before none.
    CLCBase* anchor = menu ? static_cast<CLCBase*>(menu->getUserData()) : nullptr;
    // Retained before the old anchor is released, as both may be the same control. It stays held
    // so that InsertNew can use it once the item editor reports back.
    CC_SAFE_RETAIN(anchor);
    CC_SAFE_RELEASE(m_pAnchor);
    m_pAnchor = anchor;
    // With no edited item, OnEditorChanged takes the coming result as new and inserts it.
    CC_SAFE_RELEASE_NULL(m_pEdited);
    CC_SAFE_RELEASE_NULL(m_pEditedControl);
    PushEditor(type, nullptr);
    return true;
}

bool vqHWFlipItems::OpenEdit(CLCBase* control) {
    auto* holder = dynamic_cast<CLCLayoutHolder*>(control);
    vqFlipClassItem* item = holder ? ItemOf(holder) : nullptr;
    auto* row = holder ? CLCBase::AsControl(holder->GetHeldNode()) : nullptr;
    // A holder without item or held row, such as MakeControl's empty placeholder, is reported as
    // handled although nothing opens; a control that is no holder gives false.
    if (!item || !row)
        return holder != nullptr;
    const int type = row->typeCode;
    if (type != kExerciseType && type != kMediaType)
        return true;
    // OnEditorChanged recognises the result by this pointer. Retaining comes before releasing,
    // since the same item may be edited twice in a row.
    item->retain();
    CC_SAFE_RELEASE(m_pEdited);
    m_pEdited = item;
    holder->retain();
    CC_SAFE_RELEASE(m_pEditedControl);
    m_pEditedControl = holder;
    PushEditor(type, item);
    return true;
}

bool vqHWFlipItems::PushEditor(int type, vqFlipClassItem* item) {
    CCScene* scene = type == kExerciseType ? vqHWOnlineEditor::scene(item, m_pNotifier)
                                           : vqHWMediaEditor::scene(item, m_pNotifier, m_templates);
    if (!scene) {
        Tell("@hw_msg_publish_fail");
        return false;
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// A content element the editor made gets its item: a video made to be shown is a micro-lesson, a text
// keeps its item's text flag. Other rows only line their captions up with the content header's label.
void vqHWFlipItems::TakeControl(CLCBase* control) {
    if (!control)
        return;
    if (!CLCBase::IsValidType(control->typeCode)) {
        if (control->captionNode)
            control->captionNode->setPositionX(m_fCaptionX);
        return;
    }
    // Already paired, for instance by MakeControl; a second Keep would retain again and replace
    // the item.
    if (ItemOf(control))
        return;
    auto* video = dynamic_cast<CLCVideo*>(control);
    vqFlipClassItem* item = vqFlipClassItem::create(video && video->showMode ? vqFlipClassItem::kWeikeItem
                                                                             : vqFlipClassItem::kContentItem);
    // Opened before the content is read from the control, so that the reading falls within the
    // scope.
    CLCContentOriginScope origin(vqContentOrigin::Own);
    // If this fails the control stays unpaired, and CountItems and Collect pass it over.
    if (!item || !item->setContentFromControl(control))
        return;
    // By this flag the preview tells a text from the elements it lists under a document title.
    if (control->typeCode == kTextType)
        item->hasText = true;
    Keep(control, item);
}

// The control must not be in the map yet, because the destructor releases once per entry. Holding
// the control also keeps its address, the map's key, from being reused by another one. A control
// that has left the editor stays here but no longer counts, since CountItems and Collect go by the
// editor's own list.
void vqHWFlipItems::Keep(CLCBase* control, vqFlipClassItem* item) {
    control->retain();
    item->retain();
    m_items[control] = item;
}

vqFlipClassItem* vqHWFlipItems::ItemOf(CLCBase* control) const {
    const auto found = m_items.find(control);
    return found == m_items.end() ? nullptr : found->second;
}

// Controls of items.

CLCBase* vqHWFlipItems::MakeControl(vqFlipClassItem* item, float width) {
    CLCBase* control = nullptr;
    switch (item->getType()) {
        case vqFlipClassItem::kWeikeItem:
        case vqFlipClassItem::kContentItem:
            control = MakeElementControl(item, width);
            break;
        case vqFlipClassItem::kSubjectiveItem:
            control = MakeMediaRow(item, width);
            break;
        case vqFlipClassItem::kOnlineItem:
            // An exercise without questions is left out.
            if (QuestionCount(item) == 0)
                return nullptr;
            control = MakeExerciseRow(item, width);
            break;
        default:
            break;
    }
    // What cannot be shown is kept in its place, to be written back as it came.
    if (!control)
        control = CLCLayoutHolder::create();
    Keep(control, item);
    return control;
}

CLCBase* vqHWFlipItems::MakeElementControl(vqFlipClassItem* item, float width) {
    // The first entry of the first question stands for the whole item; without one, the null leads
    // to the placeholder.
    std::unique_ptr<vqJson> entry = FirstEntry(item);
    return entry ? CLCBase::CreateFromJson(entry.get(), width) : nullptr;
}

CLCBase* vqHWFlipItems::MakeMediaRow(vqFlipClassItem* item, float width) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pMediaRow));
    if (!row || !item->getFirstItem())
        return nullptr;
    // Set on the row and not on the holder: OpenEdit reads it there to choose the item editor.
    row->typeCode = kMediaType;
    if (CLCBase* header = row->FindByName("Panel_14_0_1"))
        header->SetLayoutOrder(1, 0, 0);
    if (CLCBase* spare = row->FindByName("Panel_14_0_1_2"))
        spare->removeFromParent();
    ShowMedia(row, item, width);
    CLCLayoutHolder* holder = CLCLayoutHolder::create();
    holder->SetHeldNode(row);
    return holder;
}

void vqHWFlipItems::ShowMedia(CLCLayout* row, vqFlipClassItem* item, float width) {
    // The tag finds the view of an earlier call, so the row can be refreshed after an edit without
    // showing two questions.
    if (CCNode* old = row->getChildByTag(kQuestionViewTag))
        old->removeFromParent();
    if (vqTopicObject* question = item->getFirstItem()) {
        if (CLCLayout* view = question->CreateView(width, vqTopicObject::kModeCompact)) {
            view->SetLayoutOrder(2, 0, 0);
            view->setTag(kQuestionViewTag);
            row->addChild(view);
        }
    }
    if (CLCBase* forms = row->FindByName("Panel_14_0_0_1")) {
        forms->SetLayoutOrder(3, 0, 0);
        if (auto* names = FindChildAs<CLCText>(forms, "Label_260_0"))
            names->SetText(vqHWAnswerForms::Names(item->submitType).c_str());
    }
    row->LayoutChildren(false);
}

CLCBase* vqHWFlipItems::MakeExerciseRow(vqFlipClassItem* item, float) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pExerciseRow));
    if (!row)
        return nullptr;
    row->typeCode = kExerciseType;
    ShowExercise(row, item);
    CLCLayoutHolder* holder = CLCLayoutHolder::create();
    holder->SetHeldNode(row);
    return holder;
}

void vqHWFlipItems::ShowExercise(CLCLayout* row, vqFlipClassItem* item) {
    // The default name is stored in the item itself, so it goes into the record with the item and
    // is not just shown.
    if (item->getName().empty())
        item->SetName(GetRscString("@hw_txt_online", ""));
    if (auto* name = FindChildAs<CLCText>(row, "Label_55"))
        name->SetText(item->getName().c_str());
    if (auto* count = FindChildAs<CLCText>(row, "Label_55_0")) {
        std::string text;
        FormatRscString(&text, "@hw_txt_topic_count_alt", QuestionCount(item));
        count->SetText(text.c_str());
    }
}

// Item editors' results.

bool vqHWFlipItems::OnEditorChanged(int code, vqFlipClassItem* item) {
    // Code 0 brings an exercise and code 1 a media item; anything else, or a missing item, is not
    // handled here.
    if ((code != 0 && code != 1) || !item)
        return false;
    if (item == m_pEdited && m_pEditedControl) {
        auto* holder = dynamic_cast<CLCLayoutHolder*>(m_pEditedControl);
        auto* row = holder ? dynamic_cast<CLCLayout*>(holder->GetHeldNode()) : nullptr;
        if (row && code == 1)
            ShowMedia(row, item, m_pEditor->contentWidth);
        else if (row)
            ShowExercise(row, item);
        if (holder) {
            // The refreshed row may have another height, so the holder is built again and the list
            // laid out anew.
            holder->Build();
            if (CListView* list = holder->GetOwnerListView())
                list->Relayout(0);
        }
        return true;
    }
    InsertNew(item);
    return true;
}

void vqHWFlipItems::InsertNew(vqFlipClassItem* item) {
    // The editor is given a JSON copy; the item passed in is not kept here.
    vqJson* written = item->toJson(true);
    std::unique_ptr<vqJson> form(written ? written->clone() : nullptr);
    if (!form)
        return;
    // What the teacher wrote in an item editor is the teacher's own: its files are uploaded at publish.
    CLCContentOriginScope origin(vqContentOrigin::Own);
    // Adds without an anchor when none was remembered or when adding at the anchor failed.
    if (!m_pAnchor || !m_pEditor->AddItemFromJson(m_pAnchor, form.get(), true))
        m_pEditor->AddItemFromJson(nullptr, form.get(), true);
    CC_SAFE_RELEASE_NULL(m_pAnchor);
}

// Collecting.

int vqHWFlipItems::CountItems() const {
    // Controls without an item, such as the rows TakeControl only aligns, are not counted, and
    // neither is the requirement field.
    int count = 0;
    for (unsigned i = 0; m_pEditor->items && i < m_pEditor->items->count(); ++i)
        count += ItemOf(CLCBase::AsControl(m_pEditor->items->objectAtIndex(i))) ? 1 : 0;
    return count;
}

bool vqHWFlipItems::Collect() {
    std::vector<CLCBase*> controls;
    for (unsigned i = 0; m_pEditor->items && i < m_pEditor->items->count(); ++i) {
        if (CLCBase* control = CLCBase::AsControl(m_pEditor->items->objectAtIndex(i)))
            controls.push_back(control);
    }
    // Stable, so controls with equal order keep their sequence from the editor's list.
    std::stable_sort(controls.begin(), controls.end(), [this](CLCBase* a, CLCBase* b) {
        return m_pEditor->OrderOfItem(a) < m_pEditor->OrderOfItem(b);
    });
    std::vector<vqFlipClassItem*> collected;
    // Made anew on each call and put first even when the field is empty; LoadStored looks for it
    // in that place.
    vqFlipClassItem* requirement = vqFlipClassItem::create(vqFlipClassItem::kContentItem);
    if (!requirement || !requirement->getFirstItem())
        return false;
    requirement->hasText = true;
    const char* markup = m_pRequirement->GetContent();
    requirement->getFirstItem()->SetQuestionText(markup ? markup : "");
    collected.push_back(requirement);
    bool answered = false;
    for (CLCBase* control : controls) {
        vqFlipClassItem* item = ItemOf(control);
        if (!item)
            continue;
        // Elements can change in the content editor itself, so their item is brought up to date
        // from the control; exercises and media items are changed in their own editors.
        if (CLCBase::IsValidType(control->typeCode))
            item->setContentFromControl(control);
        const int type = item->getType();
        if (type == vqFlipClassItem::kOnlineItem && QuestionCount(item) == 0) {
            // The record keeps its former sub items, since they are replaced only after the whole
            // loop has passed.
            Tell("@hw_msg_topics_empty");
            return false;
        }
        answered =
            answered || type == vqFlipClassItem::kSubjectiveItem || type == vqFlipClassItem::kOnlineItem;
        collected.push_back(item);
    }
    auto* record = static_cast<vqHomeworkFlipClass*>(m_pRecord);
    // On a repeated call the record may already hold these items; the references in m_items keep
    // them alive through the clearing.
    record->ClearSubItems();
    for (vqFlipClassItem* item : collected)
        record->addSubItem(item);
    // Set when there is a subjective or online item and cleared otherwise, so a homework whose
    // last exercise was removed loses the bit; the other bits of tagBehf stay.
    record->tagBehf = answered ? record->tagBehf | kAnswersRequired : record->tagBehf & ~kAnswersRequired;
    return true;
}
