/*
 * Builds questions by type, loads them from JSON, and writes them back with their two sides,
 * question and explanation. Loading moves a side's first text element into a separate string;
 * saving puts that string back at the front of the content and serializes the result. The
 * serialized text is cached per side, so code that replaces a content or hands it out must clear
 * that side's valid flag. An editor that holds content takes precedence over the stored content
 * when a side is saved, read or uploaded. Origins are kept beside the contents so that upload
 * controls are made under the right one.
 */
#include "features/homework/topics/vqTopicObject.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicChoice.h"
#include "features/homework/topics/vqTopicFill.h"
#include "features/homework/topics/vqTopicListRelayout.h"
#include "features/homework/topics/vqTopicNotice.h"
#include "features/homework/topics/vqTopicSavedMembers.h"
#include "features/homework/topics/vqTopicSubject.h"
#include "features/homework/topics/vqTopicTruefalse.h"
#include "features/homework/topics/vqTopicView.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kTextItemType = 10;

bool IsTextItem(vqJsonNode* node) {
    vqJson* object = node ? node->getObject() : nullptr;
    return object && object->getInt("type", 0) == kTextItemType;
}

// Takes the first text element out of the content's "list" and gives its markup.
void TakeFirstText(vqJson* content, std::string* text) {
    std::vector<vqJsonNode*>* list = content->getArray("list");
    // Without a text element *text stays as it was, so LoadFromJson empties both texts before it
    // loads the sides.
    for (size_t i = 0; list && i < list->size(); ++i) {
        if (IsTextItem((*list)[i])) {
            *text = (*list)[i]->getObject()->getString("content", "");
            // The markup is copied before its element goes, and the return ends the walk because
            // the removal shifts the list's indexes.
            content->removeArrayItem("list", static_cast<int>(i));
            return;
        }
    }
}

// The new object is the caller's: AddSideUploads holds it in a unique_ptr, SaveSide passes it on
// to the content's list.
vqJson* TextItem(const std::string& text) {
    auto* item = new vqJson();
    item->setInt("type", kTextItemType);
    item->setStdString("content", text);
    return item;
}

// Takes ownership of the copy. A null one becomes an empty object, so the side contents can be
// used without a null check.
void ResetJson(std::unique_ptr<vqJson>* json, vqJson* copy) {
    json->reset(copy ? copy : new vqJson());
}

bool HasMembers(vqJson* json) {
    return json && json->getNodeAt(0) != nullptr;
}

}  // namespace

// The caller gets no reference of its own and must retain the object to keep it beyond the current
// autorelease pool.
vqTopicObject* vqTopicObject::Create(int itemType) {
    vqTopicObject* object = nullptr;
    switch (itemType) {
        case kNotice:
            object = new vqTopicNotice();
            break;
        case kSubject:
            object = new vqTopicSubject();
            break;
        case kTruefalse:
            object = new vqTopicTruefalse();
            break;
        case kSingleChoice:
        // Both choice types share one class, so the kind has to be stored for the object to know
        // which it is.
        case kMultiChoice: {
            auto* choice = new vqTopicChoice();
            choice->kind = itemType;
            object = choice;
            break;
        }
        case kFill:
            object = new vqTopicFill();
            break;
        default:
            return nullptr;
    }
    object->autorelease();
    return object;
}

vqTopicObject* vqTopicObject::CreateFromJson(vqJson* item) {
    if (!item)
        return nullptr;
    // A missing item_type reads as 0, for which Create gives null.
    vqTopicObject* object = Create(item->getInt("item_type", 0));
    if (object)
        object->LoadFromJson(item);
    return object;
}

bool vqTopicObject::ConvertResourceItem(vqJson* resourceItem, vqJson* out) {
    if (!resourceItem || !out)
        return false;
    const int itemType = resourceItem->getInt("item_type", 0);
    const std::string answer = resourceItem->getString("correct_answer", "");
    // Of the types let through below, a subject question alone may come without a correct answer.
    if (answer.empty() && itemType != kSubject)
        return false;
    // Accepts types 2 to 6, so a notice (1) is not imported.
    if (itemType < kSubject || itemType > kFill)
        return false;
    int blanks = 0;
    // Counts the blanks and rejects an answer with an empty one: "a|b" gives 2, while "a||b" and
    // "a|" fail on an empty piece. After a final bar, start equals the length, which substr still
    // accepts and turns into an empty string.
    if (itemType == kFill) {
        std::string whole = answer;
        vq_normalize_text(&whole);
        if (whole.empty())
            return false;
        size_t start = 0;
        for (;;) {
            const size_t bar = answer.find('|', start);
            std::string piece = answer.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            vq_normalize_text(&piece);
            if (piece.empty())
                return false;
            ++blanks;
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
    }
    // All checks are done by now, so a rejected question leaves out untouched. The answer is
    // written as it came; the normalized copies served the checks alone.
    out->setString("item_context", resourceItem->getString("item_context", ""));
    out->setStdString("correct_answer", answer);
    out->setString("explain", resourceItem->getString("explain", ""));
    out->setInt("item_type", itemType);
    if (itemType == kSingleChoice || itemType == kMultiChoice)
        out->setInt("options_count", resourceItem->getInt("options_count", 0));
    // The count for a fill question comes from its answer, not from the resource's own
    // options_count.
    if (itemType == kFill)
        out->setInt("options_count", blanks);
    return true;
}

bool vqTopicObject::RemoveFromListView(vqTopicObject* question, CLCListView* view) {
    if (!view)
        return false;
    for (int i = 0; i < view->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = view->GetCellAt(i);
        CCNode* node = data ? data->GetNode() : nullptr;
        // Cells are matched by the pointer their view carries as user data; the question itself is
        // not dereferenced here. The walk ends at the first match, since removing a cell shifts
        // the ones after it.
        if (node && node->getUserData() == question) {
            view->RemoveCell(data);
            view->Relayout(0);
            break;
        }
    }
    return true;
}

// Sizes are fixed here from the scales at construction. With scales x = 2 and y = 1.5, padding
// becomes 24, the inset and spacer 32 and the font size 70.
vqTopicObject::vqTopicObject() : questionContent(new vqJson()), explanationContent(new vqJson()) {
    const CCPoint scales = GetScreenStateServices().GetDesignScales();
    padding = 16 * scales.y;
    textInset = 16 * scales.x;
    spacerHeight = 16 * scales.x;
    fontSize = 35 * scales.x;
}

// Views hold a plain pointer to the question and may outlive it, so they are told first.
// ForgetQuestion must not change the views list while this loop walks it.
vqTopicObject::~vqTopicObject() {
    for (vqTopicView* view : views)
        view->ForgetQuestion();
    // Balances the retain made in GetContentEditor; the JSON members free themselves.
    for (CMultiContentEdit* editor : {questionEditor, explanationEditor}) {
        if (editor)
            editor->release();
    }
    if (answerEditor)
        answerEditor->release();
}

// Retaining before releasing keeps the editor alive when the one already set is passed again.
void vqTopicObject::SetAnswerEditor(vqTopicAnswerEditor* editor) {
    if (editor)
        editor->retain();
    if (answerEditor)
        answerEditor->release();
    answerEditor = editor;
}

bool vqTopicObject::LoadSide(const char* text, vqJson* content, std::string* textOut, WrittenSide* written) {
    if (!content->parse(text))
        return false;
    // Written again, the side takes about the room it took as read.
    written->text.reserve(std::strlen(text));
    // The text's position is not remembered: a list of picture, text, sound is saved later as
    // text, picture, sound.
    TakeFirstText(content, textOut);
    return true;
}

// The old state is dropped before parsing, so after a false return for a non-null item the object
// may be partly loaded.
bool vqTopicObject::LoadFromJson(vqJson* item) {
    if (!item)
        return false;
    record.reset();
    questionContent->clear(true);
    explanationContent->clear(true);
    questionWritten.valid = explanationWritten.valid = false;
    questionText.clear();
    explanationText.clear();
    questionTextInserted = explanationTextInserted = false;
    itemMd5.clear();
    // The caller must have the right origin scope open during the load, because its origin is
    // stamped on both sides and the draft.
    const vqContentOrigin origin = CLCContentOriginScope::Current();
    questionOrigin = explanationOrigin = draftOrigin = origin;
    if (vqJson* block = item->getObject("draft", false)) {
        ResetJson(&draft, block->clone());
        // The caller's item loses its draft here, which is why the block is cloned first.
        item->remove("draft", true);
    } else {
        draft.reset();
    }
    // The record is rebuilt from the parsed sides and the kinds' answers on saving.
    if (vqJson* stat = item->getObject("stat", false)) {
        // With a stat block the id comes from there and itemMd5 stays empty; itemMd5Read further
        // down takes the item's value in both cases.
        itemId = stat->getInt("item_id", 0);
        studentCount = stat->getInt("cnt_stu", 0);
        correctCount = stat->getInt("cnt_correct", 0);
    } else {
        itemId = item->getInt("item_id", 0);
        itemMd5 = item->getString("item_md5", "");
    }
    referId = item->getInt("refer_id", 0);
    referIndex = item->getInt("refer_index", 0);
    if (!LoadSide(item->getString("item_context", ""), questionContent.get(), &questionText,
                  &questionWritten))
        return false;
    std::vector<vqJsonNode*>* list = questionContent->getArray("list");
    // The content needs a list, but it may be empty if its one element was the text just taken
    // out.
    if (!list || (list->empty() && questionText.empty()))
        return false;
    const char* explain = item->getString("explain", "");
    // The explanation is optional, yet one that is present and does not parse fails the whole
    // load.
    if (*explain && !LoadSide(explain, explanationContent.get(), &explanationText, &explanationWritten))
        return false;
    itemMd5Read = item->getString("item_md5", "");
    hwId = item->getString("hw_id", "");
    return LoadAnswerState(item);
}

bool vqTopicObject::LoadAnswerState(vqJson* item) {
    if (!item)
        return false;
    SetResult(item->getInt("result_state", 0));
    masterState = item->getInt("master_state", 0);
    const int type = GetItemType();
    // Subject and fill answers are free text under answer_body, the other kinds read
    // answer_options. An empty value is not passed on to LoadAnswer.
    const char* stored = item->getString(type == kSubject || type == kFill ? "answer_body" : "answer_options", "");
    if (*stored)
        LoadAnswer(stored);
    return true;
}

bool vqTopicObject::SaveSide(CMultiContentEdit* editor, vqJson* content, const std::string& text,
                             vqContentOrigin* origin, bool* textInserted) {
    // The editor's content replaces the stored one completely, including a text inserted by an
    // earlier save, so the flag is reset with it.
    if (editor && !editor->IsEmpty()) {
        content->clear(true);
        *textInserted = false;
        if (!editor->SaveToJson(content, false))
            return false;
        *origin = vqContentOrigin::Own;
    }
    std::vector<vqJsonNode*>* list = content->getArray("list");
    // Without this removal repeated saves would stack texts. Saving "A" and then "B" first takes
    // out "A" and then inserts "B", leaving one leading text.
    if (*textInserted && list && !list->empty() && IsTextItem(list->front()))
        content->removeArrayItem("list", 0);
    *textInserted = false;
    if (text.empty())
        return true;
    *textInserted = content->insertObjectToArray(0, "list", TextItem(text), true);
    return *textInserted;
}

bool vqTopicObject::WriteSide(CMultiContentEdit* editor, vqJson* content, const std::string& text,
                              vqContentOrigin* origin, bool* textInserted, WrittenSide* written) {
    // An editor holding content may change at any time, so its side is written each time.
    const bool editing = editor && !editor->IsEmpty();
    // The cached text is reused only if no editor holds content, the content was not touched and
    // the leading text is the same.
    if (!editing && written->valid && written->leadingText == text)
        return true;
    // Invalidated before the work starts, so a failure below cannot leave an outdated text marked
    // as valid.
    written->valid = false;
    written->text.clear();
    if (!SaveSide(editor, content, text, origin, textInserted))
        return false;
    // A content without members succeeds with an empty text; SaveMembers then refuses an empty
    // question but merely omits an empty explanation.
    if (HasMembers(content) && !content->toString(&written->text))
        return false;
    written->leadingText = text;
    written->valid = !editing;
    return true;
}

vqJson* vqTopicObject::SaveToJson() {
    // Made at the first save: most questions are written through SaveMembers alone.
    if (record)
        record->clear(true);
    else
        record = std::make_unique<vqJson>();
    // SaveMembers is virtual, so a kind's own members go into the same record. The next save
    // clears that record, and members read from the returned pointer last no longer than that.
    vqTopicSavedTree members(record.get());
    return SaveMembers(&members) ? record.get() : nullptr;
}

bool vqTopicObject::SaveMembers(vqTopicSavedMembers* out) {
    // Both sides are written before the first member goes out, so a failing side adds nothing to
    // out.
    if (!WriteSide(questionEditor, questionContent.get(), questionText, &questionOrigin,
                   &questionTextInserted, &questionWritten) ||
        !WriteSide(explanationEditor, explanationContent.get(), explanationText, &explanationOrigin,
                   &explanationTextInserted, &explanationWritten))
        return false;
    if (questionWritten.text.empty())
        return false;
    out->Int("item_type", GetItemType());
    out->Text("item_context", questionWritten.text);
    if (!explanationWritten.text.empty())
        out->Text("explain", explanationWritten.text);
    out->Int("item_id", itemId);
    out->Text("item_md5", itemMd5);
    // A referId of 0, the value loaded when the field is missing, leaves out both refer fields.
    if (referId > 0) {
        out->Int("refer_id", referId);
        out->Int("refer_index", referIndex);
    }
    return true;
}

vqJson* vqTopicObject::SaveToJsonWithDraft() {
    vqJson* saved = SaveToJson();
    // The record gets a clone, so the question's draft survives when the record is cleared or
    // replaced.
    if (saved && draft)
        saved->setObject("draft", draft->clone(), true);
    return saved;
}

CMultiContentEdit* vqTopicObject::GetContentEditor(int which, bool recreate) {
    CMultiContentEdit** slot = which == kQuestion ? &questionEditor : which == kExplanation ? &explanationEditor : nullptr;
    if (!slot)
        return nullptr;
    // Drops the object's reference, so a caller still using the earlier editor must have retained
    // it.
    if (recreate && *slot) {
        (*slot)->release();
        *slot = nullptr;
    }
    if (!*slot) {
        *slot = CMultiContentEdit::create();
        if (*slot)
            (*slot)->retain();
    }
    return *slot;
}

vqJson* vqTopicObject::GetContentJson(int which) {
    if (which != kQuestion && which != kExplanation)
        return nullptr;
    // The caller may change the content it is handed.
    (which == kQuestion ? questionWritten : explanationWritten).valid = false;
    CMultiContentEdit* editor = which == kQuestion ? questionEditor : explanationEditor;
    vqJson* content = which == kQuestion ? questionContent.get() : explanationContent.get();
    if (editor && !editor->IsEmpty()) {
        content->clear(true);
        editor->SaveToJson(content, false);
        (which == kQuestion ? questionOrigin : explanationOrigin) = vqContentOrigin::Own;
        (which == kQuestion ? questionTextInserted : explanationTextInserted) = false;
    }
    // The object keeps ownership. The side's separately kept text is in this list only if a save
    // put it there, which LeadsWithItsText tells.
    return content;
}

void vqTopicObject::SetContentJson(int which, vqJson* content) {
    if (!content || (which != kQuestion && which != kExplanation))
        return;
    // The caller keeps its own JSON. The side's separate text is not changed, so the next save
    // puts it in front of the new content.
    ResetJson(which == kQuestion ? &questionContent : &explanationContent, content->clone());
    (which == kQuestion ? questionWritten : explanationWritten).valid = false;
    (which == kQuestion ? questionOrigin : explanationOrigin) = vqContentOrigin::Own;
    (which == kQuestion ? questionTextInserted : explanationTextInserted) = false;
}

bool vqTopicObject::SetDraftQuestion(vqJson* content) {
    if (!draft)
        draft = std::make_unique<vqJson>();
    // Null content returns false, though an empty draft may exist by then; AddSideUploads treats a
    // draft without members as none.
    vqJson* copy = content ? content->clone() : nullptr;
    if (!copy)
        return false;
    draft->setObject("question", copy, true);
    draftOrigin = vqContentOrigin::Own;
    return true;
}

bool vqTopicObject::SaveEditorToDraft(int which, bool alsoContent) {
    if (which != kQuestion && which != kExplanation)
        return false;
    if (!draft)
        draft = std::make_unique<vqJson>();
    CMultiContentEdit* editor = which == kQuestion ? questionEditor : explanationEditor;
    // Saved into a temporary first, so a failing editor leaves the earlier draft entry and the
    // content as they were.
    auto saved = std::make_unique<vqJson>();
    if (!editor || !editor->SaveToJson(saved.get(), true))
        return false;
    if (alsoContent) {
        ResetJson(which == kQuestion ? &questionContent : &explanationContent, saved->clone());
        (which == kQuestion ? questionWritten : explanationWritten).valid = false;
        (which == kQuestion ? questionOrigin : explanationOrigin) = vqContentOrigin::Own;
        (which == kQuestion ? questionTextInserted : explanationTextInserted) = false;
    }
    // Ownership passes to the draft. The keys must match those AddUploads uses to look up the two
    // sides.
    draft->setObject(which == kQuestion ? "question" : "resolve", saved.release(), true);
    draftOrigin = vqContentOrigin::Own;
    return true;
}

std::string vqTopicObject::MergeLeadingTag(int which, const std::string& markup) const {
    if (markup.empty())
        return std::string();
    const std::string* stored = which == kQuestion ? &questionText : which == kExplanation ? &explanationText : nullptr;
    if (!stored || stored->empty())
        return markup;
    // Both strings are cut after their first closing bracket. Stored tag T1 with "old" and markup
    // tag T2 with "new" give T1 followed by "new"; markup without a bracket leaves the stored tag
    // alone.
    const size_t cut = markup.find('>');
    const std::string rest = cut == std::string::npos ? std::string() : markup.substr(cut + 1);
    const size_t tagEnd = stored->find('>');
    return tagEnd == std::string::npos ? rest : stored->substr(0, tagEnd + 1) + rest;
}

bool vqTopicObject::AddSideUploads(CCObject* batch, CMultiContentEdit* editor, const char* draftKey, vqJson* content,
                                   const std::string& text, vqContentOrigin origin) {
    if (editor && !editor->IsEmpty())
        return editor->CollectUploadFiles(batch);
    vqJson* fromDraft = HasMembers(draft.get()) ? draft->getObject(draftKey, false) : nullptr;
    // A draft entry with a list is preferred to the stored content; a draft without one is passed
    // over.
    vqJson* source = fromDraft && fromDraft->getArray("list") ? fromDraft : HasMembers(content) ? content : nullptr;
    // The scope has to stay open while the controls are created. The extra null test stops a
    // missing source from matching a missing draft entry.
    CLCContentOriginScope scope(source == fromDraft && fromDraft ? draftOrigin : origin);
    std::vector<vqJsonNode*>* list = source ? source->getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, 0) : nullptr;
        if (control && !control->AddUploadFiles(batch))
            return false;
    }
    // Loading took this text out of the content, so the loop above does not reach it and it gets a
    // control of its own.
    if (!text.empty()) {
        CLCContentOriginScope textScope(origin);
        std::unique_ptr<vqJson> item(TextItem(text));
        // Inline attachments that cannot be registered do not stop the rest.
        if (CLCBase* control = CLCBase::CreateFromJson(item.get(), 0))
            control->AddUploadFiles(batch);
    }
    return true;
}

bool vqTopicObject::AddUploads(CCObject* batch) {
    if (!batch)
        return false;
    // While an answer editor is set, its uploads alone are registered and the question's own media
    // is left out.
    if (answerEditor)
        return answerEditor->AddUploads(batch);
    return AddSideUploads(batch, questionEditor, "question", questionContent.get(), questionText, questionOrigin) &&
           AddSideUploads(batch, explanationEditor, "resolve", explanationContent.get(), explanationText,
                          explanationOrigin);
}

bool vqTopicObject::AddToListView(CLCListView* view, int order, int mode) {
    if (!view)
        return false;
    // Stored before CreateView runs, and kept even if the view cannot be made. The list is not
    // retained.
    this->mode = mode;
    listView = view;
    this->order = order;
    margin = 0;
    // The cast is unchecked, so an overriding CreateView must return a vqTopicView or null.
    auto* shown = static_cast<vqTopicView*>(CreateView(view->GetViewSize().width, mode));
    if (!shown)
        return false;
    if (mode == kModeEditList)
        shown->ReportTapsAs(kEventEdit, -200);
    shown->SetLayoutOrder(order, 0, 0);
    if (!view->AddItem(shown, -1))
        return false;
    // Runs for each added question. Setting the shared handler again is harmless, but a handler
    // the screen set on this list before is replaced.
    vqTopicListRelayout::InstallOn(view);
    return true;
}

// The state kAskedByScreen (2) survives an unanswered report: 2 stays 2 with false, turns to 1
// with true, and a later false then gives 0.
void vqTopicObject::SetAnswerStateFor(bool answered) {
    if (answered)
        answerState = kAnswered;
    else if (answerState != kAskedByScreen)
        answerState = kNotAnswered;
}

// Values other than kExplanation get the question's origin.
vqContentOrigin vqTopicObject::OriginOf(int which) const {
    return which == kExplanation ? explanationOrigin : questionOrigin;
}

// Reads the scale at the time of the call, unlike the sizes the constructor stored.
float vqTopicObject::DesignScaleX() const {
    return GetScreenStateServices().GetDesignScales().x;
}

float vqTopicObject::DesignScaleY() const {
    return GetScreenStateServices().GetDesignScales().y;
}

void vqTopicObject::WriteAnswer(std::string* out, const char* key, const std::string& text) {
    vqTopicSavedText answer(out);
    answer.Int("item_id", itemId);
    answer.Text(key, text);
    // Completes the JSON object, so further members have to be written before this call.
    answer.Close();
}
