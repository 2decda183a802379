/*
 * Builds, loads and writes one part of a flip class, keeping its questions, first question and
 * cached JSON object in the base record and a copy of its saved progress here. A part starts with
 * one new question chosen by its kind. Loading swaps that for the reply's list, and setting
 * content from a control swaps it for a single notice; both clear the old questions only after
 * their input has passed its checks.
 */
#include "features/homework/record/vqFlipClassItem.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/record/vqHomeworkJson.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/widgets/base/CLCBase.h"

#include <cmath>

namespace {

constexpr int kNoticeItem = 1;
constexpr int kSubjectiveQuestion = 2;

}  // namespace

vqFlipClassItem* vqFlipClassItem::create(int kind) {
    auto* item = new vqFlipClassItem();
    item->autorelease();
    item->type = kind;
    return item->ResetFirstItem(kind == kSubjectiveItem ? kSubjectiveQuestion : kNoticeItem) ? item : nullptr;
}

// The part is made with the reply's item_type before the reply is read, because fromJson picks the
// progress key by the type already held.
vqFlipClassItem* vqFlipClassItem::createFromJson(vqJson* json) {
    vqFlipClassItem* item = json ? create(json->getInt("item_type", 0)) : nullptr;
    return item && item->fromJson(json) ? item : nullptr;
}

vqFlipClassItem::vqFlipClassItem() {
    type = kContentItem;
    extra = new vqJson();
}

vqFlipClassItem::~vqFlipClassItem() {
    delete extra;
}

vqJson* vqFlipClassItem::toJson(bool withDraft) {
    vqJson* json = EmptyJsonCache();
    json->setStdString("item_name", name);
    json->setInt("item_type", type);
    json->setStdString("subhwid", id);
    json->setInt("item_submit_type", submitType);
    // A whole rate goes out as an integer, 80.0 as 80, while 66.5 stays a double. The size test
    // keeps the cast within the range of int.
    if (std::floor(avgCorrectRate) == avgCorrectRate && std::fabs(avgCorrectRate) < 2147483647.0f)
        json->setInt("avg_correctrate", static_cast<int>(avgCorrectRate));
    else
        json->setDouble("avg_correctrate", avgCorrectRate);
    json->setEmptyArray("hwitem");
    for (vqTopicObject* item : items) {
        if (vqJson* copy = vqHomeworkJson::Copy(withDraft ? item->SaveToJsonWithDraft() : item->SaveToJson()))
            json->appendObjectToArray("hwitem", copy, true);
    }
    return json;
}

bool vqFlipClassItem::fromJson(vqJson* json) {
    std::vector<vqJsonNode*>* elements = json ? json->getArray("hwitem") : nullptr;
    // Refused before any field changes; an empty list is accepted and leaves the part without
    // questions.
    if (!elements)
        return false;
    ClearItems();
    for (size_t i = 0; i < elements->size(); ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*elements, i);
        vqTopicObject* item = element ? vqTopicObject::Create(element->getInt("item_type", 0)) : nullptr;
        if (!item)
            continue;
        item->LoadFromJson(element);
        hasText = !item->GetQuestionText().empty();
        AppendItem(item);
    }
    firstItem = items.empty() ? nullptr : items.front();
    // The progress saved is read by the kind held before this reply.
    const char* progressKey = type == kOnlineItem ? "correct" : type == kWeikeItem ? "progress" : nullptr;
    // An absent or empty progress object keeps the copy held so far.
    if (vqJson* progress = progressKey ? json->getObject(progressKey, false) : nullptr; progress && progress->getNodeAt(0))
        setExtra(progress);
    name = vqHomeworkJson::Text(json, "item_name");
    id = vqHomeworkJson::Text(json, "subhwid");
    type = json->getInt("item_type", 0);
    submitType = json->getInt("item_submit_type", 0);
    avgCorrectRate = json->getFloat("avg_correctrate", 0);
    cntSubmit = json->getInt("submit_count", 0);
    return true;
}

void vqFlipClassItem::addItem(vqTopicObject* item) {
    AppendItem(item);
}

void vqFlipClassItem::setExtra(vqJson* object) {
    // Copied before the old object is deleted, so passing the object from getExtra works too.
    vqJson* copy = vqHomeworkJson::Copy(object);
    if (!copy)
        return;
    delete extra;
    extra = copy;
}

bool vqFlipClassItem::setContentFromControl(CLCBase* control) {
    if (!control || !CLCBase::IsValidType(control->typeCode))
        return false;
    vqJson content;
    auto* element = new vqJson();
    control->SaveToJson(element, nullptr);
    content.appendObjectToArray("list", element, true);
    std::string text;
    if (!content.toString(&text))
        return false;
    vqJson notice;
    notice.setInt("item_type", kNoticeItem);
    // The control's content travels as JSON text inside the notice, not as a nested object.
    notice.setStdString("item_context", text);
    vqTopicObject* item = vqTopicObject::CreateFromJson(&notice);
    if (!item)
        return false;
    auto* form = new vqJson();
    if (control->SaveToJsonForUpload(form, nullptr)) {
        vqJson upload;
        upload.appendObjectToArray("list", form, true);
        item->SetDraftQuestion(&upload);
    } else {
        // Only the other branch hands the form over to the upload list, so here it is freed.
        delete form;
    }
    // Reached only once the new notice exists, so each earlier failure keeps the current
    // questions.
    ClearItems();
    AppendItem(item);
    firstItem = item;
    return true;
}
