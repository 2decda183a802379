/*
 * Keeps a retained list of sub-items beside the base homework's first item and answers most
 * homework operations by going through that list. The list is filled from a record's JSON in
 * fromJson or from a teaching resource in initFromResource; both reset the first item to a notice
 * and empty the list before filling it. Sub-items enter through addSubItem, which retains, and
 * leave through ClearSubItems, which releases. Writing, upload collection and answers follow the
 * list's order.
 */
#include "features/homework/record/vqHomeworkFlipClass.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkJson.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"
#include "ui/scene/vqRscServices.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr int kNoticeItem = 1;
constexpr int kTextContent = 10;
constexpr int kResourceItem = 100;
constexpr int kResourceSubType = 2;

bool IsContentResource(const std::string& word) {
    return word == "jiaoan" || word == "kejian" || word == "shijuan" || word == "luke" || word == "weike";
}

bool IsQuestionResource(const std::string& word) {
    return word == "yuxi" || word == "liti" || word == "zuoye";
}

bool AnyAnswered(const vqFlipClassItem* item) {
    const auto& questions = item->items;
    return std::any_of(questions.begin(), questions.end(),
                       [](vqTopicObject* question) { return question->answerState != vqTopicObject::kNotAnswered; });
}

// An item with no first item, or one whose first item gives no editor, counts as unanswered.
bool HasSubjectiveAnswer(const vqFlipClassItem* item) {
    vqTopicAnswerEditor* answer = item->firstItem ? item->firstItem->GetAnswerEditor() : nullptr;
    return answer && !answer->IsEmpty();
}

}  // namespace

vqHomeworkFlipClass::~vqHomeworkFlipClass() {
    ClearSubItems();
}

void vqHomeworkFlipClass::ClearSubItems() {
    for (vqFlipClassItem* item : subItems)
        item->release();
    subItems.clear();
}

void vqHomeworkFlipClass::addSubItem(vqFlipClassItem* item) {
    if (!item)
        return;
    item->retain();
    subItems.push_back(item);
}

vqJson* vqHomeworkFlipClass::toJson() {
    vqJson* json = vqHomework::toJson();
    json->setEmptyArray("item_array");
    for (vqFlipClassItem* item : subItems) {
        // A sub-item that does not copy is left out; the others are still written.
        if (vqJson* copy = vqHomeworkJson::Copy(item->toJson(false)))
            json->appendObjectToArray("item_array", copy, true);
    }
    return json;
}

bool vqHomeworkFlipClass::fromJson(vqJson* json) {
    // The list is cleared only after both steps succeed, so a failure here leaves the old
    // sub-items in place.
    if (!vqHomework::fromJson(json) || !ResetFirstItem(kNoticeItem))
        return false;
    ClearSubItems();
    std::vector<vqJsonNode*>* elements = json->getArray("item_array");
    std::vector<std::pair<int64_t, vqFlipClassItem*>> ordered;
    // Without an "item_array" the loop does not run, and the read succeeds with no sub-items.
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*elements, i);
        vqFlipClassItem* item = element ? vqFlipClassItem::createFromJson(element) : nullptr;
        if (item)
            ordered.emplace_back(std::max<int64_t>(0, element->getInt64("order_tag", 0)), item);
    }
    // The sort must be stable to keep equal tags in reading order: tags 2, none, -5, 2 are taken
    // as 2, 0, 0, 2 and come out as none, -5, 2, 2.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tag, item] : ordered)
        addSubItem(item);
    return true;
}

bool vqHomeworkFlipClass::collectUploadFiles(CUploadFiles* batch) {
    if (!batch)
        return false;
    // Stops at the first sub-item that fails, so after false the batch may hold the files of
    // earlier ones. An empty list gives true.
    return std::all_of(subItems.begin(), subItems.end(),
                       [batch](vqFlipClassItem* item) { return item->collectUploadFiles(batch); });
}

bool vqHomeworkFlipClass::collectAnswerUploadFiles(CUploadFiles* batch) {
    if (!batch)
        return false;
    return std::all_of(subItems.begin(), subItems.end(),
                       [batch](vqFlipClassItem* item) { return item->collectAnswerUploadFiles(batch); });
}

// With no sub-items this gives "[]", the text sendPublishRequest compares with to find a homework
// without content.
std::string vqHomeworkFlipClass::getItemsJsonText() {
    std::vector<vqJson*> elements;
    for (vqFlipClassItem* item : subItems)
        elements.push_back(item->toJson(false));
    return vqHomeworkJson::ArrayText(elements);
}

// The caller's text is written only on success. With no subjective or online sub-item it becomes
// empty and the result is still true; sendSubmitRequest refuses such an empty text.
bool vqHomeworkFlipClass::getAnswersJsonText(std::string* out) {
    std::string joined;
    for (vqFlipClassItem* item : subItems) {
        if (item->type != vqFlipClassItem::kSubjectiveItem && item->type != vqFlipClassItem::kOnlineItem)
            continue;
        std::string answers;
        if (!item->getAnswersJsonText(&answers))
            return false;
        joined += (joined.empty() ? "" : ",") + answers;
    }
    *out = std::move(joined);
    return true;
}

bool vqHomeworkFlipClass::hasAnswer() {
    if (!isOnlineSubmit())
        return false;
    // Each online sub-item needs one answered question and each subjective one a filled editor.
    // The other kinds hold nothing back.
    return std::all_of(subItems.begin(), subItems.end(), [](const vqFlipClassItem* item) {
        if (item->type == vqFlipClassItem::kOnlineItem)
            return AnyAnswered(item);
        if (item->type == vqFlipClassItem::kSubjectiveItem)
            return HasSubjectiveAnswer(item);
        return true;
    });
}

void vqHomeworkFlipClass::reportReadingProgress(vqStudentInfo* student) {
    for (vqFlipClassItem* item : subItems)
        item->reportReadingProgress(student);
}

// Nests the content in layers: the element goes into a list, the list is written as text into a
// notice's "item_context", and the notice goes into "hwitem", which the new sub-item reads as its
// own JSON.
bool vqHomeworkFlipClass::addContentSubItem(int kind, const std::string& contentText) {
    if (contentText.empty())
        return false;
    vqJson content;
    auto* element = new vqJson();
    if (!element->parse(contentText.c_str())) {
        // Not yet appended to anything, so the element is freed by hand here.
        delete element;
        return false;
    }
    content.appendObjectToArray("list", element, true);
    std::string contextText;
    if (!content.toString(&contextText))
        return false;
    vqJson json;
    json.setInt("item_type", kind);
    auto* notice = new vqJson();
    notice->setInt("item_type", kNoticeItem);
    notice->setStdString("item_context", contextText);
    json.appendObjectToArray("hwitem", notice, true);
    vqFlipClassItem* item = vqFlipClassItem::create(kind);
    if (!item || !item->fromJson(&json))
        return false;
    addSubItem(item);
    return true;
}

// False means a null item or content without a filled list. True does not promise a new sub-item:
// plain text is skipped, and a failed addContentSubItem is passed over.
bool vqHomeworkFlipClass::addNoticeContentItems(vqJson* item) {
    if (!item)
        return false;
    const bool fromResource = item->getInt("item_type", 0) == kResourceItem || item->getInt("sub_type", 0) == kResourceSubType;
    vqJson context;
    std::vector<vqJsonNode*>* list = nullptr;
    if (!context.parse(item->getString("item_context", "")) || !(list = context.getArray("list")) || list->empty())
        return false;
    for (size_t i = 0; i < list->size(); ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*list, i);
        // Plain text is left out: a sub-item shows media.
        if (!element || element->getInt("type", 0) == kTextContent)
            continue;
        // Set before the element is written to text, since the sub-item is built from that text
        // alone.
        if (fromResource)
            element->setInt("fromrsc", 1);
        std::string text;
        if (element->toString(&text))
            addContentSubItem(fromResource ? vqFlipClassItem::kWeikeItem : vqFlipClassItem::kContentItem, text);
    }
    return true;
}

// The resource's type word does two jobs: it names the member of the content to read, and it
// decides whether that member becomes one content sub-item or is gone through element by element.
bool vqHomeworkFlipClass::initFromResource(CNewRscInfo* resource) {
    if (!resource || !ResetFirstItem(kNoticeItem))
        return false;
    // From here on a false return no longer brings the earlier sub-items back.
    ClearSubItems();
    const char* typeWord = GetRscServices().RscTypeName(resource->template_type);
    const std::string word = typeWord ? typeWord : "";
    vqJson content;
    vqJson* member = !word.empty() && content.parse(resource->content.c_str()) ? content.getObject(word.c_str(), false)
                                                                             : nullptr;
    if (!member)
        return false;
    if (IsContentResource(word)) {
        if (word == "weike")
            member->setInt("fromrsc", 1);
        std::string text;
        return member->toString(&text) &&
               addContentSubItem(word == "weike" ? vqFlipClassItem::kWeikeItem : vqFlipClassItem::kContentItem, text);
    }
    if (!IsQuestionResource(word))
        return false;
    std::vector<vqJsonNode*>* elements = member->getArray("item_array");
    if (!elements || elements->empty())
        return false;
    vqFlipClassItem* questions = nullptr;
    for (size_t i = 0; i < elements->size(); ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*elements, i);
        if (!element)
            continue;
        const int itemType = element->getInt("item_type", 0);
        // Outside the range from kSubject to kFill the element is no question; its media become
        // content sub-items instead.
        if (itemType < vqTopicObject::kSubject || itemType > vqTopicObject::kFill) {
            addNoticeContentItems(element);
            continue;
        }
        vqJson converted;
        vqTopicObject* question =
            vqTopicObject::ConvertResourceItem(element, &converted) ? vqTopicObject::CreateFromJson(&converted) : nullptr;
        if (!question)
            continue;
        // All questions share one online sub-item, made at the first that converts, so none is
        // added without a question. Question, notice, question gives the online sub-item with both
        // questions, then the notice's media.
        if (!questions) {
            questions = vqFlipClassItem::create(vqFlipClassItem::kOnlineItem);
            if (!questions)
                return false;
            addSubItem(questions);
        }
        question->referId = resource->template_id;
        // The position in the resource's array, not among the questions: in that example the
        // second question gets 2.
        question->referIndex = static_cast<int>(i);
        questions->addItem(question);
    }
    return true;
}
