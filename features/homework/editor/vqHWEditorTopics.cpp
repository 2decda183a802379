/*
 * Keeps the questions of a homework being edited in step across the record's items, the rows of
 * the list and the count label. Questions come from the stored record, a library resource or the
 * question editor, and go through AddTopic, which ties their events back to this object. Those
 * events lead to editing, removal or a report. Entry 0 of items is left alone throughout, and
 * SetNumbering supplies the order base and count format, so it belongs before any row is added.
 */
#include "features/homework/editor/vqHWEditorTopics.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "features/homework/authoring/vqResourceQuestions.h"
#include "features/homework/authoring/vqTopicEditor.h"
#include "features/homework/editor/vqHWQuestionReport.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicFill.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopEdit.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kReportCaptionColor = {211, 211, 211};
constexpr ccColor3B kReportTextColor = {0, 167, 144};
constexpr int kReportWidthPercent = 80;
constexpr int kReportLines = 4;

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetRscString(key, ""), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// The inner cast holds only for a pointer that went into the void* as a CCObject*; null or an
// object of another class comes back as null.
vqTopicObject* AsTopic(void* p) {
    return dynamic_cast<vqTopicObject*>(static_cast<CCObject*>(p));
}

// The textbook values the resource is filed under; a missing one leaves the record's.
void TakeTextbook(const vqSelectedRsc& resource, vqHomework* homework) {
    vqJson details;
    if (!details.parse(resource.details.c_str()))
        return;
    // Each field's current value is the default for its key, so details holding only a unit change
    // the unit and write the other four back as they were.
    for (auto [key, field] : {std::pair{"subject", &homework->subject},
                              {"bv", &homework->bv},
                              {"vol", &homework->vol},
                              {"unit", &homework->unit},
                              {"section", &homework->section}})
        *field = static_cast<int>(details.getInt(key, *field));
}

}  // namespace

vqHWEditorTopics::vqHWEditorTopics(vqHomework* homework, CLCListView* list, CLCText* countLabel,
                                   CLCEdit* title)
    : m_pHomework(homework), m_pList(list), m_pCountLabel(countLabel), m_pTitle(title) {
    // Only the record is retained. The list, label and title edit are plain pointers that must
    // stay alive while questions are added, edited or removed here.
    m_pHomework->retain();
}

vqHWEditorTopics::~vqHWEditorTopics() {
    // The record may outlive this object, so its questions' handlers are cleared first; a later
    // event would otherwise call into freed memory. The record is released last because this loop
    // still reads it.
    for (size_t i = 1; i < m_pHomework->items.size(); ++i)
        m_pHomework->items[i]->event.ClearHandler();
    CloseReport();
    m_pHomework->release();
}

vqHWEditorTopics* vqHWEditorTopics::create(vqHomework* homework, CLCListView* list, CLCText* countLabel,
                                           CLCEdit* title) {
    if (!homework || !list || !countLabel || !title)
        return nullptr;
    auto* topics = new vqHWEditorTopics(homework, list, countLabel, title);
    topics->autorelease();
    return topics;
}

void vqHWEditorTopics::SetNumbering(int firstOrder, const char* countFormat) {
    m_nFirstOrder = firstOrder;
    m_pCountFormat = countFormat;
}

// With a first order of 100, an exercise without questions gives 101; once the last question has
// order 104, the next one gets 105.
int vqHWEditorTopics::NextOrder() const {
    const std::vector<vqTopicObject*>& items = m_pHomework->items;
    return std::max(m_nFirstOrder, items.size() > 1 ? items.back()->order : 0) + 1;
}

// The handler is taken off again if no row can be made. m_nCount therefore counts rows shown,
// which can be fewer than the questions in items.
bool vqHWEditorTopics::AddTopic(vqTopicObject* question, int order) {
    question->event.SetHandler(this, event_selector(vqHWEditorTopics::OnTopicEvent), nullptr);
    if (!question->AddToListView(m_pList, order, vqTopicObject::kModeEditList)) {
        question->event.ClearHandler();
        return false;
    }
    ++m_nCount;
    return true;
}

void vqHWEditorTopics::AppendTopic(vqTopicObject* question) {
    // Taken before the push: afterwards items.back() would be the new question itself.
    const int order = NextOrder();
    // This reference belongs to items; RemoveTopic gives it back, or the release below when no row
    // could be made.
    question->retain();
    m_pHomework->items.push_back(question);
    if (AddTopic(question, order))
        return;
    m_pHomework->items.pop_back();
    question->release();
}

void vqHWEditorTopics::LoadStored() {
    int order = m_nFirstOrder + 1;
    for (size_t i = 1; i < m_pHomework->items.size(); ++i) {
        // A question that gets no row stays in the record but uses up no order: from 100, with the
        // second of three failing, the first and third are added with 101 and 102.
        if (AddTopic(m_pHomework->items[i], order))
            ++order;
    }
    RefreshCount();
    SortAndLayout();
}

bool vqHWEditorTopics::OpenLibrary() {
    return vqLibraryPick::Open(kHomeworkResourceKind);
}

void vqHWEditorTopics::AddResource(const vqSelectedRsc& resource) {
    TakeTextbook(resource, m_pHomework);
    CCArray* questions = CCArray::create();
    vqResourceQuestions::Import(resource, questions);
    for (unsigned i = 0; i < questions->count(); ++i) {
        if (vqTopicObject* question = AsTopic(questions->objectAtIndex(i)))
            AppendTopic(question);
    }
    vqJson details;
    if (details.parse(resource.details.c_str()))
        m_pTitle->SetText(details.getString("title", ""));
    RefreshCount();
    SortAndLayout();
    m_pList->listView->ScrollToBeginning(false);
}

bool vqHWEditorTopics::OpenQuestionEditor() {
    vqTopicEditor* editor = vqTopicEditor::create(nullptr);
    if (!editor)
        return false;
    editor->event.SetHandler(this, event_selector(vqHWEditorTopics::OnQuestionEditorEvent), nullptr);
    editor->Show();
    return true;
}

bool vqHWEditorTopics::OnTopicEvent(int id, void* p1, void*, void*) {
    vqTopicObject* question = AsTopic(p1);
    if (!question)
        return false;
    switch (id) {
        case vqTopicObject::kEventEdit:
            EditTopic(question);
            return true;
        case vqTopicObject::kEventDelete:
            RemoveTopic(question);
            return true;
        case vqTopicObject::kEventReport:
            OpenReport(question);
            return true;
        default:
            return false;
    }
}

void vqHWEditorTopics::EditTopic(vqTopicObject* question) {
    auto* fill = dynamic_cast<vqTopicFill*>(question);
    // Subject questions, and fill questions with more than kMaxEditableBlanks blanks, get a
    // message instead of the editor; exactly that many is still allowed.
    if (question->GetItemType() == vqTopicObject::kSubject ||
        (fill && fill->blankCount > kMaxEditableBlanks)) {
        Tell("@hw_topic_msg_edit");
        return;
    }
    vqTopicEditor* editor = vqTopicEditor::create(question);
    if (!editor) {
        Tell("@hw_topic_msg_edit");
        return;
    }
    editor->event.SetHandler(this, event_selector(vqHWEditorTopics::OnQuestionEditorEvent), nullptr);
    editor->Show();
}

void vqHWEditorTopics::RemoveTopic(vqTopicObject* question) {
    std::vector<vqTopicObject*>& items = m_pHomework->items;
    const auto found = std::find(items.begin() + 1, items.end(), question);
    if (found == items.end())
        return;
    vqTopicObject::RemoveFromListView(question, m_pList);
    question->event.ClearHandler();
    items.erase(found);
    // The release comes last because it may destroy the question, which the row removal and the
    // handler call still need.
    question->release();
    --m_nCount;
    RefreshCount();
    SortAndLayout();
}

bool vqHWEditorTopics::OnQuestionEditorEvent(int id, void* p1, void*, void*) {
    if (id == vqTopicEditor::kEventResourcePicked) {
        // A picked resource names the exercise only while it has no question.
        if (m_nCount == 0 && p1)
            m_pTitle->SetText(static_cast<const char*>(p1));
        return true;
    }
    if (id == vqTopicEditor::kEventNewQuestions) {
        auto* questions = dynamic_cast<CCArray*>(static_cast<CCObject*>(p1));
        for (unsigned i = 0; questions && i < questions->count(); ++i) {
            if (vqTopicObject* question = AsTopic(questions->objectAtIndex(i)))
                AppendTopic(question);
        }
    } else if (id == vqTopicEditor::kEventEdited) {
        vqTopicObject* question = AsTopic(p1);
        if (!question)
            return false;
        // The row is rebuilt by taking it out and adding it under its old order, so the question
        // keeps its place. Going through AddTopic would count it a second time.
        vqTopicObject::RemoveFromListView(question, m_pList);
        question->AddToListView(m_pList, question->order, vqTopicObject::kModeEditList);
    } else {
        return false;
    }
    RefreshCount();
    SortAndLayout();
    return true;
}

void vqHWEditorTopics::OpenReport(vqTopicObject* question) {
    if (m_pReportBox)
        return;
    m_pReportBox = CPopEdit::create();
    m_pReportBox->retain();
    m_pReportBox->captionColor = kReportCaptionColor;
    m_pReportBox->textColor = kReportTextColor;
    m_pReportBox->InitInputBox(GetRscString("@hw_msg_report", ""), "", nullptr, kReportWidthPercent,
                               kReportLines);
    m_pReportBox->event.SetHandler(this, event_selector(vqHWEditorTopics::OnReportEvent), question);
    if (!m_pReportBox->Show()) {
        CloseReport();
        return;
    }
    if (m_pReportBox->edit)
        m_pReportBox->edit->SetMaxTextCount(kMaxReportChars);
}

bool vqHWEditorTopics::OnReportEvent(int id, void* p1, void*, void* userData) {
    if (id != CPopNode::kButtonEvent)
        return false;
    vqTopicObject* question = AsTopic(userData);
    if (reinterpret_cast<intptr_t>(p1) == CPopNode::kButtonOk && question && m_pReportBox) {
        const std::string text = m_pReportBox->edit ? m_pReportBox->edit->GetText() : "";
        // Length is measured in characters, not bytes, so a three-byte UTF-8 character counts
        // once. A text that is too short leaves the box open for more typing, while a failed send
        // still closes it.
        if (vq_utf8_char_count(text.c_str()) < kMinReportChars) {
            Tell("@hw_msg_report_limit");
            return true;
        }
        if (!vqHWQuestionReport::Send(*question, text))
            Tell("@hw_msg_report_fail");
    }
    CloseReport();
    return true;
}

void vqHWEditorTopics::CloseReport() {
    if (!m_pReportBox)
        return;
    // Cleared first so that closing can't call back into OnReportEvent. The null pointer at the
    // end turns a second call into a no-op and lets OpenReport open a box again.
    m_pReportBox->event.ClearHandler();
    m_pReportBox->Close();
    m_pReportBox->release();
    m_pReportBox = nullptr;
}

void vqHWEditorTopics::RefreshCount() {
    std::string count;
    FormatRscString(&count, m_pCountFormat, m_nCount);
    m_pCountLabel->SetText(count.c_str());
}

void vqHWEditorTopics::SortAndLayout() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}
