/*
 * Handles a question answered with free text and media, from the stored answer to the screen and
 * back. LoadAnswer splits the stored text into answerText for the typed part and answerContent for
 * the rest, and GetAnswerText joins them again. CreateView shows the text in a box, which
 * OnAnswerEdited copies back on each change, while CreateAnswerEditor hands the media to an editor
 * of their own. Until an editor supplies an answer, answerRaw is returned as it was loaded.
 */
#include "features/homework/topics/vqTopicSubject.h"

#include "base/vqJson.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr int kTextType = 10;
constexpr int kAnswerEditFlags = 33;
constexpr int kAnswerMaxLength = 2000;
constexpr int kHomeworkAppId = 1146;
constexpr int kAnswerFirstOrder = 100;
constexpr int kAnswerInsertMask = 30;
constexpr int kAnswerAreaOrder = 7000;

CLCLayout* MakeSpacer(float width, float height, int order) {
    CLCLayout* spacer = CLCLayout::create();
    if (!spacer || !spacer->InitWithSize(CCSize(width, height), CCPointZero, ccc3(255, 255, 255)))
        return nullptr;
    spacer->setOpacity(0);
    spacer->SetLayoutOrder(order, 0, 0);
    return spacer;
}

}  // namespace

// Balances the retain in CreateAnswerEditor.
vqTopicSubject::~vqTopicSubject() {
    if (answerMediaEditor)
        answerMediaEditor->release();
}

std::string vqTopicSubject::GetKindName() {
    return GetRscString("@hw_topic_subject");
}

// An answer that does not parse is taken whole as typed text. Otherwise a leading text element
// moves into answerText: a list of the text "hi" and a picture leaves "hi" there and the picture
// alone in answerContent. Only the first element is considered.
void vqTopicSubject::LoadAnswer(const char* text) {
    answerRaw = text ? text : "";
    answerContent = std::make_unique<vqJson>();
    if (!answerContent->parse(answerRaw.c_str())) {
        answerText = answerRaw;
        return;
    }
    std::vector<vqJsonNode*>* list = answerContent->getArray("list");
    vqJson* first = list && !list->empty() && list->front() ? list->front()->getObject() : nullptr;
    if (first && first->getInt("type", 0) == kTextType) {
        answerText = first->getString("content", "");
        // Removed so that the typed text is not kept twice; GetAnswerText puts it back at the
        // front.
        answerContent->removeArrayItem("list", 0);
    }
}

// Asks three sources in turn: a filled answerEditor, then the media editor together with
// answerText, then the raw answer.
std::string vqTopicSubject::GetAnswerText(bool) {
    std::string text;
    if (answerEditor && !answerEditor->IsEmpty()) {
        vqJson saved;
        if (answerEditor->SaveToJson(&saved))
            saved.toString(&text);
        return text;
    }
    if (answerMediaEditor) {
        vqJson saved;
        // A failed save gives no answer at all, rather than one that silently lacks its media.
        if (!answerMediaEditor->IsEmpty() && !answerMediaEditor->SaveToJson(&saved, false))
            return std::string();
        if (!answerText.empty()) {
            auto* item = new vqJson();
            item->setInt("type", kTextType);
            item->setStdString("content", answerText);
            // Index 0 is where LoadAnswer looks for the typed text when the answer is read again.
            saved.insertObjectToArray(0, "list", item, true);
        }
        // With neither text nor media the result stays an empty string instead of an empty object,
        // and WriteAnswerJson then writes nothing.
        if (saved.getNodeAt(0))
            saved.toString(&text);
        return text;
    }
    return answerRaw;
}

void vqTopicSubject::WriteAnswerJson(std::string* out) {
    const std::string answer = GetAnswerText(false);
    if (!answer.empty())
        WriteAnswer(out, "answer_body", answer);
}

// Relies on WriteAnswerJson writing nothing for an empty answer, at the price of building the
// whole answer on each call.
bool vqTopicSubject::HasAnswer() {
    std::string written;
    WriteAnswerJson(&written);
    return !written.empty();
}

// Once a media editor exists it alone supplies the files, and a null batch then counts as failure.
bool vqTopicSubject::AddUploads(CCObject* batch) {
    if (answerMediaEditor)
        return batch && answerMediaEditor->CollectUploadFiles(batch);
    return vqTopicObject::AddUploads(batch);
}

// Text or media is enough to count as answered. Otherwise SetAnswerStateFor settles the state,
// which is read back for the result.
bool vqTopicSubject::UpdateAnswerState() {
    if ((answerMediaEditor && !answerMediaEditor->IsEmpty()) || !answerText.empty()) {
        answerState = kAnswered;
        return true;
    }
    SetAnswerStateFor(false);
    return answerState == kAnswered;
}

// Copies the text on each change, so that GetAnswerText does not depend on the box still being
// there.
bool vqTopicSubject::OnAnswerEdited(int id, void* edit, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    if (auto* box = static_cast<CLCEdit*>(edit))
        answerText = box->GetText();
    SetAnswerStateFor(!answerText.empty());
    return true;
}

bool vqTopicSubject::CreateAnswerEditor() {
    // The old editor's media are saved before it is released, since the new one is filled from
    // answerContent. If that save fails the content is cleared and the new editor starts without
    // media.
    if (answerMediaEditor) {
        answerContent = std::make_unique<vqJson>();
        if (!answerMediaEditor->SaveToJson(answerContent.get(), false))
            answerContent->clear(true);
        answerMediaEditor->release();
        answerMediaEditor = nullptr;
    }
    answerMediaEditor = CMultiContentEdit::create();
    if (!answerMediaEditor)
        return false;
    // Objects from a cocos2d create call are autoreleased, so the member needs its own hold on the
    // editor.
    answerMediaEditor->retain();
    answerMediaEditor->noteForMedia = false;
    CListView* list = GetListView() ? GetListView()->listView : nullptr;
    answerMediaEditor->Init(kHomeworkAppId, list, kAnswerFirstOrder, answerContent.get(), kAnswerInsertMask);
    return true;
}

CLCLayout* vqTopicSubject::CreateView(float width, int mode) {
    CLCLayout* view = vqTopicObject::CreateView(width, mode);
    CLCLayout* inner = InnerArea(view);
    if (!inner)
        return nullptr;
    if (ShowsAnswerControls(mode)) {
        CLCLayout* area = CreateAnswerRow();
        if (!area)
            return nullptr;
        // Drops the fixed height of CreateAnswerRow, which is meant for buttons; box and media
        // vary in height.
        area->setContentSize(CCSize(area->getContentSize().width, 0));
        area->SetLayoutOrder(kAnswerAreaOrder, 0, 0);
        const float g = 40 * DesignScaleY();
        int orderKey = 1;
        // When an answer is only shown, an empty text gets no box; answering and preview always
        // have one.
        if (!answerText.empty() || mode == kModePreview || mode == kModeAnswer) {
            CLCEdit* box = CLCEdit::create();
            if (!box)
                return nullptr;
            box->editable = box->inputEnabled = mode == kModeAnswer;
            box->editFlags = kAnswerEditFlags;
            box->SetMaxLength(kAnswerMaxLength);
            box->fontSize = 40 * DesignScaleY();
            box->lrBorderGap = box->tbBorderGap = 0;
            box->SetTouchPriority(-200);
            if (mode != kModeChecked)
                box->SetHint("@hw_topic_ph_answer");
            // The box for typing is six font sizes high. One for reading starts at a single font
            // size and may grow to 500: with 40 that is from 40 to 20000.
            if (mode == kModeAnswer) {
                box->height = 6 * box->fontSize;
                box->minHeight = 0;
                box->event.SetHandler(this, event_selector(vqTopicSubject::OnAnswerEdited), nullptr);
            } else {
                box->minHeight = box->fontSize;
                box->maxHeight = 500 * box->fontSize;
            }
            // A preview leaves the box empty, so its hint is what shows.
            if (!answerText.empty() && mode != kModePreview)
                box->SetText(answerText.c_str());
            box->SetLayoutWidth(width - 2 * g);
            box->setPositionX(CLCBase::GetDefaultGap());
            box->SetLayoutOrder(orderKey++, 0, 0);
            box->Build();
            area->addChild(box);
            CLCLayout* spacer = MakeSpacer(width, 10 * DesignScaleY(), orderKey++);
            if (!spacer)
                return nullptr;
            area->addChild(spacer);
        }
        // Media go in after the box and its spacer, which took orders 1 and 2, so they start at 3,
        // or at 1 without a box. While answering, media belong to the media editor and are not
        // drawn here.
        if (mode != kModeAnswer)
            AddAnswerMedia(area, &orderKey);
        // The largest int keeps this gap below however many media come before it.
        CLCLayout* end = MakeSpacer(width, 20 * DesignScaleY(), 2147483647);
        if (!end)
            return nullptr;
        area->addChild(end);
        area->LayoutChildren(false);
        inner->addChild(area);
    }
    FinishView(view);
    return view;
}

// Moves orderKey on by one for each control added. Text elements are skipped, so a text that was
// not first in the answer is not drawn.
void vqTopicSubject::AddAnswerMedia(CLCLayout* area, int* orderKey) {
    std::vector<vqJsonNode*>* list = answerContent ? answerContent->getArray("list") : nullptr;
    // A loaded answer is the student's published content, read as outside content.
    CLCContentOriginScope scope(vqContentOrigin::Outside);
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!element || element->getInt("type", 0) == kTextType)
            continue;
        CLCBase* control = CLCBase::CreateFromJson(element, 0);
        if (!control)
            continue;
        control->Build();
        control->SetLayoutOrder((*orderKey)++, 0, 0);
        area->addChild(control);
    }
}
