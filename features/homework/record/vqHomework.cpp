/*
 * Creates a homework of a known kind, loads it from the server's JSON and writes it back in three
 * forms: the whole record as an object, its questions as array text, and a pupil's answers as the
 * text of one object. Questions are retained through AppendItem and released through ClearItems,
 * while firstItem only points into that list and must be reset whenever the list is. A new record
 * holds one question, which fromJson replaces when the reply carries questions of its own.
 */
#include "features/homework/record/vqHomework.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "app/public/CUploadFiles.h"
#include "features/homework/record/vqHomeworkDeadline.h"
#include "features/homework/record/vqHomeworkJson.h"
#include "features/homework/record/vqHomeworkKinds.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/topics/vqTopicSavedMembers.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/scene/CMultiContentEdit.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr int kNoticeItem = 1;
constexpr int kSubjectiveItem = 2;
constexpr int kQuestionSide = 10;

// The kinds: their first item and the answer content they allow at first.
struct KindEntry {
    int type;
    const char* nameKey;
    int firstItemType;
    int submitType;
};
// The last column is a set of the submitType bits: kind 3 starts at 4, audio, and kind 4 at 2,
// image. A kind without a row here can be neither created nor named.
constexpr KindEntry kKinds[] = {
    {vqHomework::kNotice, "@hw_txt_notice", kNoticeItem, 0},
    {vqHomework::kWeike, "@hw_txt_weike", kNoticeItem, 0},
    {vqHomework::kRecord, "@hw_txt_audio", kSubjectiveItem, 4},
    {vqHomework::kMultiMedia, "@hw_txt_subject", kSubjectiveItem, 2},
    {vqHomework::kOnline, "@hw_txt_online", kNoticeItem, 0},
    {vqHomework::kFlipClass, "@hw_txt_flip_class", kNoticeItem, 0},
};

const KindEntry* FindKind(int type) {
    const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [type](const KindEntry& entry) { return entry.type == type; });
    return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace

std::string GetHomeworkKindName(int hwType) {
    const KindEntry* kind = FindKind(hwType);
    return kind ? GetRscString(kind->nameKey, "") : "";
}

vqHomework* vqHomework::create(int hwType) {
    const KindEntry* kind = FindKind(hwType);
    vqHomework* record = kind ? vqHomeworkKinds::Make(hwType) : nullptr;
    if (!record)
        return nullptr;
    // Handed to the autorelease pool before the first item is made, so a failure below can return
    // null without deleting the record.
    record->autorelease();
    record->type = hwType;
    record->submitType = kind->submitType;
    return record->ResetFirstItem(kind->firstItemType) ? record : nullptr;
}

vqHomework* vqHomework::createFromJson(vqJson* json) {
    vqHomework* record = json ? create(json->getInt("hw_type", 0)) : nullptr;
    return record && record->fromJson(json) ? record : nullptr;
}

vqHomework::vqHomework() {
    // Both dates are retained for the record's whole life; loading changes their time and not the
    // objects, so pointers to them stay valid.
    startDate = vqDateObject::create();
    startDate->retain();
    expireDate = vqDateObject::create();
    expireDate->retain();
    SetDefaultDeadline(expireDate);
}

vqHomework::~vqHomework() {
    ClearItems();
    CC_SAFE_RELEASE_NULL(startDate);
    CC_SAFE_RELEASE_NULL(expireDate);
    ReleaseUploads();
    SetProgressVideo(nullptr);
    delete jsonCache;
}

bool vqHomework::ResetFirstItem(int itemType) {
    // The new item is made before the old ones are released, so an item type that cannot be made
    // leaves the record as it was.
    vqTopicObject* item = vqTopicObject::Create(itemType);
    if (!item)
        return false;
    ClearItems();
    AppendItem(item);
    firstItem = item;
    return true;
}

void vqHomework::ClearItems() {
    for (vqTopicObject* item : items)
        item->release();
    items.clear();
    firstItem = nullptr;
}

void vqHomework::AppendItem(vqTopicObject* item) {
    if (!item)
        return;
    item->retain();
    items.push_back(item);
}

vqJson* vqHomework::EmptyJsonCache() {
    if (!jsonCache)
        jsonCache = new vqJson();
    jsonCache->clear(true);
    return jsonCache;
}

void vqHomework::SetName(std::string text) {
    name = std::move(text);
}

vqJson* vqHomework::toJson() {
    vqJson* json = EmptyJsonCache();
    json->setStdString("hw_name", name);
    json->setStdString("hw_id", id);
    json->setInt("hw_type", getType());
    json->setInt("owner_user", ownerUser);
    // The dates hold unshifted time and only the JSON is shifted. In a zone 8 hours ahead, 1000 is
    // written as 29800, and fromJson takes the 28800 off again.
    json->setInt64("start_time", vq_add_local_offset(startDate->getTime()));
    json->setInt64("expire_time", vq_add_local_offset(expireDate->getTime()));
    json->setInt("tag_comment", tagComment);
    json->setInt("tag_share", tagShare);
    json->setInt("recv_range", recvRange);
    json->setInt("tag_behf", tagBehf);
    json->setInt("redflower_tag", redflowerTag);
    json->setInt("hw_sumbit_type", submitType);
    // The expired bit is not written, since fromJson works it out again from the deadline and the
    // clock.
    json->setInt("readstate", hasState(kRead) ? 1 : 0);
    json->setInt("submitstate", hasState(kSubmitted) ? 1 : 0);
    json->setInt("approvestate", hasState(kApproved) ? 1 : 0);
    vqHomeworkJson::SetInts(json, "readtop5", readTop5);
    vqHomeworkJson::SetInts(json, "submittop5", submitTop5);
    vqHomeworkJson::SetInts(json, "approvetop5", approveTop5);
    json->setInt("cnt_read", cntRead);
    json->setInt("cnt_submit", cntSubmit);
    json->setInt("cnt_approve", cntApprove);
    json->setEmptyArray("item_array");
    for (vqTopicObject* item : items) {
        auto element = std::make_unique<vqJson>();
        vqTopicSavedTree saved(element.get());
        // A question that cannot be written is left out of the list, and the unique_ptr frees its
        // half-filled element.
        if (!item->SaveMembers(&saved))
            continue;
        element->setInt("item_id", item->itemId);
        json->appendObjectToArray("item_array", element.release(), true);
    }
    return json;
}

bool vqHomework::fromJson(vqJson* json) {
    if (!json)
        return false;
    // A deadline at the current second has passed: the other state bits wait for the next read.
    const int64_t deadline = vq_sub_local_offset(json->getInt64("expire_time", 0));
    // Assigned rather than or-ed, so bits of an earlier load are dropped. A reply without
    // expire_time reads as 0 and therefore counts as expired.
    state = vq_now() >= deadline ? kExpired : 0;
    name = vqHomeworkJson::Text(json, "hw_name");
    id = vqHomeworkJson::Text(json, "hw_id");
    ownerUser = json->getInt("owner_user", 0);
    startDate->setTime(vq_sub_local_offset(json->getInt64("start_time", 0)));
    expireDate->setTime(deadline);
    tagComment = json->getInt("tag_comment", 0);
    tagShare = json->getInt("tag_share", 0);
    recvRange = json->getInt("recv_range", 0);
    tagBehf = json->getInt("tag_behf", 0);
    redflowerTag = json->getInt("redflower_tag", 0);
    submitType = json->getInt("hw_submit_type", 0);
    // Without the key the flag keeps its value, unlike the fields above, which fall back to a
    // default.
    if (json->findNode("isRedflower", false))
        isRedflower = json->getInt("isRedflower", 0) != 0;
    if (json->getInt("readestate", 0) > 0)
        state |= kRead;
    if (json->getInt("submitstate", 0) > 0)
        state |= kSubmitted;
    if (json->getInt("approvestate", 0) > 0)
        state |= kApproved;
    // The rate is not read from this reply but set by ApplyCheckResult, so a check result has to
    // be applied after the record is loaded, or it is lost here.
    avgCorrectRate = 0;
    readTop5 = vqHomeworkJson::Ints(json, "readtop5");
    submitTop5 = vqHomeworkJson::Ints(json, "submittop5");
    approveTop5 = vqHomeworkJson::Ints(json, "approvetop5");
    cntRead = json->getInt("cnt_read", 0);
    cntSubmit = json->getInt("cnt_submit", 0);
    cntApprove = json->getInt("cnt_approve", 0);
    // The base reads no questions for a flip class, so item_array is ignored and the items held
    // stay as they are.
    if (isFlipClass())
        return true;
    // A list row without its questions leaves the ones loaded earlier.
    std::vector<vqJsonNode*>* elements = json->getArray("item_array");
    if (!elements || elements->empty())
        return true;
    ClearItems();
    for (size_t i = 0; i < elements->size(); ++i) {
        vqJson* element = vqHomeworkJson::ObjectAt(*elements, i);
        vqTopicObject* item = element ? vqTopicObject::CreateFromJson(element) : nullptr;
        if (!item)
            continue;
        const int itemType = item->GetItemType();
        // Only the element at index 0 can become the first item. If it is of another type or
        // cannot be built, firstItem stays null after ClearItems, and isEmpty then answers true
        // whatever else the list holds.
        if (i == 0 && (itemType == kNoticeItem || itemType == kSubjectiveItem))
            firstItem = item;
        AppendItem(item);
    }
    return true;
}

bool vqHomework::initFromResource(CNewRscInfo*) {
    return true;
}

bool vqHomework::collectUploadFiles(CUploadFiles* batch) {
    if (!batch)
        return false;
    return std::all_of(items.begin(), items.end(), [batch](vqTopicObject* item) { return item->AddUploads(batch); });
}

bool vqHomework::collectAnswerUploadFiles(CUploadFiles* batch) {
    if (!batch)
        return false;
    return std::all_of(items.begin(), items.end(), [batch](vqTopicObject* item) {
        vqTopicAnswerEditor* editor = item->GetAnswerEditor();
        // A question without an answer editor has no files to add and counts as done; a failure
        // here would stop the whole batch.
        return !editor || editor->AddUploads(batch);
    });
}

std::string vqHomework::getItemsJsonText() {
    // Each question writes its members straight into the list, numbered as they go.
    std::string text = "[";
    int priority = 0;
    for (vqTopicObject* item : items) {
        // Taken before the comma, so a question that fails takes its comma and any half-written
        // members with it. The number moves on only for a saved one: of three questions whose
        // second fails, the others get 0 and 1.
        const size_t mark = text.size();
        if (priority > 0)
            text.push_back(',');
        vqTopicSavedText saved(&text);
        if (!item->SaveMembers(&saved)) {
            text.resize(mark);
            continue;
        }
        saved.Int("priority", priority++);
        saved.Close();
        // A long list is written into room guessed from its first question rather than grown by copying.
        if (priority == 1)
            text.reserve(text.size() * items.size() * 5 / 4 + 2);
    }
    return text + "]";
}

bool vqHomework::getAnswersJsonText(std::string* out) {
    std::string written = AnswersOpening();
    bool first = true;
    for (vqTopicObject* item : items) {
        // Items of type 1 or below take no answer and are left out of the list.
        if (item->GetItemType() <= kNoticeItem)
            continue;
        // An answer editor holding something it cannot save would have its answer left out.
        vqTopicAnswerEditor* editor = item->GetAnswerEditor();
        // The probe's content is thrown away; it only shows whether the editor can save. An empty
        // editor passes, because an unanswered question is no failure.
        vqJson probe;
        if (editor && !editor->IsEmpty() && !editor->SaveToJson(&probe))
            return false;
        // Each answer is an object the writer made, so its text goes into the list as it stands.
        const size_t mark = written.size();
        if (!first)
            written.push_back(',');
        // Taken after the comma, so an unchanged size means that no answer was written. The
        // question is then dropped together with its comma, and the submit goes on.
        const size_t start = written.size();
        item->WriteAnswerJson(&written);
        if (written.size() == start) {
            written.resize(mark);
            continue;
        }
        // The text is pasted in unparsed, so anything not framed as an object would break the JSON
        // around it.
        if (written[start] != '{' || written.back() != '}')
            return false;
        // Cleared only once an answer stays in the list, so skipped questions at the front cause
        // no leading comma.
        first = false;
    }
    written += "]}";
    *out = std::move(written);
    return true;
}

std::string vqHomework::AnswersOpening() const {
    vqJson head;
    vqHomeworkJson::SetId(&head, "subid", id);
    std::string text;
    if (!head.toString(&text))
        return "{\"answer_items\":[";
    // Drops the closing brace so that the object can go on: {"subid":7} becomes {"subid":7 and
    // then gets the answer list. getAnswersJsonText closes both with ]} at the end.
    text.pop_back();
    return text + ",\"answer_items\":[";
}

bool vqHomework::hasAnswer() {
    return isOnlineSubmit();
}

bool vqHomework::isEmpty() {
    if (!firstItem)
        return true;
    CMultiContentEdit* editor = FirstItemEditor();
    vqJson* content = firstItem->GetContentJson(kQuestionSide);
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    // Text, editor and stored content must all be empty, and a missing editor or list counts as
    // empty. One content element without any text is enough to make the homework non-empty.
    return firstItem->GetQuestionText().empty() && (!editor || editor->IsEmpty()) && (!list || list->empty());
}

CMultiContentEdit* vqHomework::FirstItemEditor() {
    return firstItem ? firstItem->GetContentEditor(kQuestionSide, false) : nullptr;
}

vqTopicObject* vqHomework::getItemAt(int index) const {
    // The lower bound is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < getItemCount() ? items[static_cast<size_t>(index)] : nullptr;
}

vqTopicObject* vqHomework::findItemById(int itemId) const {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [itemId](const vqTopicObject* item) { return item->itemId == itemId; });
    return found == items.end() ? nullptr : *found;
}

vqTopicObject* vqHomework::findItemByMd5(const std::string& md5) const {
    // An empty md5 matches the first question that has none, so callers test for an empty one
    // beforehand.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&md5](const vqTopicObject* item) { return item->itemMd5 == md5; });
    return found == items.end() ? nullptr : *found;
}

void vqHomework::setTop5(int stateBit, const std::vector<int>& users) {
    if (stateBit == kRead)
        readTop5 = users;
    else if (stateBit == kSubmitted)
        submitTop5 = users;
    else
        approveTop5 = users;
}

int vqHomework::getCount(int stateBit) const {
    return stateBit == kSubmitted ? cntSubmit : cntApprove;
}
