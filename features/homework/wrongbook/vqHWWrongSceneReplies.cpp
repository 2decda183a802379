// The wrong-question book's requests and what their replies show.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/wrongbook/vqHWWrongScene.h"
#include "features/homework/wrongbook/vqWrongCellData.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "features/homework/wrongbook/vqWrongObject.h"
#include "features/homework/wrongbook/vqWrongStudentOrder.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Sends the book's requests and turns their replies into records and list cells. The courses come
// first: their reply fills the subject filter and then starts the first listing for the current
// mode. Question lists arrive in pages; page 1 restarts the numbering, later pages are appended,
// and an empty page ends the paging. Students' rows are kept in their own array, so they can be
// shown again in another order without a request. Cells are only appended by AddCell, so each
// handler reloads the list when it is done.
vqJson* ElementAt(std::vector<vqJsonNode*>* elements, size_t i) {
    return (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
}

// Counts below 0 and counts given as text are 0.
int64_t CountOf(vqJson* element, const char* key) {
    const int64_t value = element->getInt64(key, 0);
    return value > 0 ? value : 0;
}

// The publish button looks idle while nothing is ticked.
constexpr cocos2d::ccColor3B kIdleTitle{166, 166, 166};

// A fraction from 0 to 1: 3 of 4 gives 0.75. A whole of 0 gives 0, so a student without answers
// causes no division by zero.
double Share(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

// The stored query keeps the filters, while the page is counted separately and filled into a copy
// for each request.
vqWrongBookRequests::Query vqHWWrongScene::CurrentQuery() const {
    vqWrongBookRequests::Query current = query;
    current.page = page;
    return current;
}

void vqHWWrongScene::RequestCourses() {
    vqWrongBookRequests::RequestCourses(classId, this, httpresponse_selector(vqHWWrongScene::OnCoursesReply),
                                        nullptr);
}

void vqHWWrongScene::RequestClassItems() {
    vqWrongBookRequests::RequestClassItems(classId, CurrentQuery(), filters.MaxRate(), this,
                                           httpresponse_selector(vqHWWrongScene::OnClassItemsReply), nullptr);
}

void vqHWWrongScene::RequestClassStudents() {
    vqWrongBookRequests::RequestClassStudents(
        classId, this, httpresponse_selector(vqHWWrongScene::OnClassStudentsReply), nullptr);
}

void vqHWWrongScene::RequestStudentItems() {
    vqWrongBookRequests::RequestStudentItems(studentId, CurrentQuery(), filters.MasterState(), this,
                                             httpresponse_selector(vqHWWrongScene::OnStudentItemsReply),
                                             nullptr);
}

// Empties the list together with the data behind its cells. The page number is left alone, so
// whoever starts a new listing must set it back to 1.
void vqHWWrongScene::ClearList() {
    list->listView->RemoveAllCells();
    // A student's book has no ticks and no class arrays to reset, so it stops after its own
    // questions.
    if (mode == kStudentMode) {
        student->GetObjects()->removeAllObjects();
        return;
    }
    classRecords->removeAllObjects();
    students->removeAllObjects();
    // Only questions still listed can be ticked.
    selectedCount = 0;
    ShowSelectedCount();
}

// Switched on before a first page is requested and off once a page comes back empty, so no further
// pages are asked for.
void vqHWWrongScene::SetShowNext(bool on) {
    list->listView->EnableShowNext(on);
}

void vqHWWrongScene::AddCell(int kind, CCObject* object) {
    list->AppendCell(vqWrongCellData::create(kind, object));
}

// Must follow every change of selectedCount, or the label and the button's look fall behind.
void vqHWWrongScene::ShowSelectedCount() {
    std::string text;
    if (auto* label = dynamic_cast<CLCText*>(selectionBar->FindByName("Label_19_0_0")))
        label->SetText(FormatRscString(&text, "@hw_txt_selected_topic", selectedCount));
    if (auto* publish = dynamic_cast<CLCButton*>(selectionBar->FindByName("Button_82"))) {
        // Greyed while nothing is ticked; the tap still works.
        publish->disabledTextColor = kIdleTitle;
        publish->SetSelected(selectedCount == 0);
    }
}

void vqHWWrongScene::OnCoursesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    // Without courses the subject filter stays as it was and no listing is started from here.
    if (!elements || elements->empty())
        return;
    // Index 0 stands for all subjects. Assigning instead of appending drops the old entries, so a
    // second reply does not double them.
    subjects.assign(1, vqSubject{0, GetRscString("@hw_menu_all_subjects", "")});
    for (size_t i = 0; i < elements->size(); ++i) {
        vqJson* element = ElementAt(elements, i);
        if (element)
            subjects.push_back({element->getInt("course_id", 0), element->getString("course_name", "")});
    }
    const int count = static_cast<int>(subjects.size());
    // The saved filter is an index and may come from a book with more subjects. With 5 entries a
    // saved 3 is kept, while 6 falls back to 0.
    const int shown = filters.subjectFilter > 0 && filters.subjectFilter < count ? filters.subjectFilter : 0;
    // All subjects are requested as -1, not with the id 0 that the first entry carries.
    query.course = shown > 0 ? subjects[shown].id : -1;
    std::vector<std::string> names;
    for (const vqSubject& subject : subjects)
        names.push_back(subject.name);
    // The names follow subjects entry by entry, so an index chosen in the bar can be used directly
    // in subjects.
    filterBar->SetItemOptions(kSubjectItem, names, shown);
    if (mode == kCheckMode) {
        SwitchTab(kQuestionsTab);
    } else if (mode == kListMode) {
        SwitchTab(kPublishTab);
    } else {
        // The old questions are cleared and the page is reset before the request, because the
        // reply handler takes the page number to decide between starting over and appending.
        ClearList();
        SetShowNext(true);
        page = 1;
        RequestStudentItems();
    }
}

void vqHWWrongScene::OnClassItemsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // Must be read before cells are added; it decides at the end whether the scroll position is
    // kept.
    const bool hadCells = list->GetCellCount() > 0;
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    if (elements && !elements->empty()) {
        vqWrongObject* spacer = vqWrongObject::create(nullptr);
        // The spacer's record goes into classRecords too, so code that walks that array meets
        // records that are not questions.
        classRecords->addObject(spacer);
        AddCell(vqWrongCellData::kSpacer, spacer);
        // Numbers run on across pages: after 20 questions on page 1, page 2 starts at 21. Only the
        // first page starts them again.
        if (page == 1) {
            selectedCount = 0;
            questionNumber = 0;
        }
        for (size_t i = 0; i < elements->size(); ++i) {
            vqJson* element = ElementAt(elements, i);
            // An element that yields no record is skipped before the counter moves, so the numbers
            // shown have no gaps.
            vqWrongObject* record = element ? vqWrongObject::create(element) : nullptr;
            if (!record)
                continue;
            classRecords->addObject(record);
            record->topic->number = ++questionNumber;
            AddCell(vqWrongCellData::kQuestion, record);
        }
    } else {
        // Only an empty first page shows the notice; an empty later page just means that the
        // questions above are all there are.
        if (page == 1) {
            AddCell(vqWrongCellData::kEmpty, nullptr);
            selectedCount = 0;
        }
        SetShowNext(false);
    }
    // Keeps the user's place when a page is added below; a list that was empty has no place to
    // keep.
    if (hadCells)
        list->listView->ReloadKeepPosition();
    else
        list->listView->Reload();
    ShowSelectedCount();
}

void vqHWWrongScene::OnClassStudentsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply that arrives after the user has left the students' tab is dropped, since
    // ShowStudents would replace the cells of the other tab.
    if (!reply || currentTab != kStudentsTab)
        return;
    vqJson* data = reply->getObject("data", false);
    std::vector<vqJsonNode*>* elements = data ? data->getArray("list_item") : nullptr;
    students->removeAllObjects();
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = ElementAt(elements, i);
        if (!element)
            continue;
        vqStudentObject* row = vqStudentObject::createFromJson(element);
        const int64_t right = CountOf(element, "right_num");
        const int64_t wrong = CountOf(element, "wrong_num");
        // With 6 right, 3 wrong and 1 indeterminate the total is 10 and the correct rate 60.
        row->total = right + wrong + CountOf(element, "indeterminate_num");
        row->correctRate = Share(right, row->total) * 100.0;
        // Measured against the wrong answers, not the total, and left as a fraction: 2 of 3 gives
        // 0.667, which CreateStudentRow shows as 66 on the bar.
        row->masteryRate = Share(CountOf(element, "master6"), wrong);
        students->addObject(row);
    }
    ShowStudents();
}

// Rebuilds the whole list from the students array, so it can be called again after a change of
// order. With no students the list shows just the empty notice.
void vqHWWrongScene::ShowStudents() {
    list->listView->RemoveAllCells();
    if (students->count() == 0) {
        AddCell(vqWrongCellData::kEmpty, nullptr);
        list->listView->Reload();
        return;
    }
    AddCell(vqWrongCellData::kSpacer, nullptr);
    // A copy of the pointers is sorted; the students array keeps the order of the reply.
    std::vector<vqStudentObject*> rows;
    for (unsigned i = 0; i < students->count(); ++i)
        rows.push_back(static_cast<vqStudentObject*>(students->objectAtIndex(i)));
    vqWrongStudentOrder::Sort(&rows, {sortMode, nameAscending, rateAscending});
    for (vqStudentObject* row : rows)
        AddCell(vqWrongCellData::kStudentRow, row);
    list->listView->Reload();
}

void vqHWWrongScene::OnStudentItemsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* summary = data ? data->getObject("tj_hw_item", false) : nullptr;
    // A reply without the summary is ignored as a whole, even if it holds questions.
    if (!summary)
        return;
    const int64_t answered = CountOf(summary, "sub_sum");
    // The student's figures are filled in before the row's cell is added below, as
    // CreateStudentRow reads them from this object.
    student->id = studentId;
    student->total = answered;
    student->masteryRate = Share(CountOf(summary, "master6"), CountOf(summary, "wrong"));
    student->correctRate = Share(CountOf(summary, "right"), answered) * 100.0;
    const bool hadCells = list->GetCellCount() > 0;
    std::vector<vqJsonNode*>* elements = data->getArray("list_item");
    if (elements && !elements->empty()) {
        if (page == 1) {
            list->listView->ScrollToBeginning(false);
            questionNumber = 0;
            AddCell(vqWrongCellData::kSpacer, nullptr);
            // The read-only book opens with the student's row between two spacers; the student's
            // own book goes straight to the questions.
            if (readOnly) {
                AddCell(vqWrongCellData::kStudentRow, student);
                AddCell(vqWrongCellData::kSpacer, nullptr);
            }
            // The questions of an earlier listing are dropped on page 1 only; later pages add to
            // them.
            student->GetObjects()->removeAllObjects();
        }
        for (size_t i = 0; i < elements->size(); ++i) {
            vqJson* element = ElementAt(elements, i);
            // Notices and subjective items hold no answer to compare.
            vqTopicObject* question = element && element->getInt("item_type", 0) > vqTopicObject::kSubject
                                          ? vqTopicObject::CreateFromJson(element)
                                          : nullptr;
            if (!question)
                continue;
            // Counted after the check above, so skipped items leave no gap in the numbers.
            question->number = ++questionNumber;
            student->GetObjects()->addObject(question);
            AddCell(vqWrongCellData::kQuestion, question);
        }
    } else {
        // An empty page ends the paging; on page 1 the empty notice is shown as well.
        SetShowNext(false);
        if (page == 1) {
            list->listView->ScrollToBeginning(false);
            AddCell(vqWrongCellData::kEmpty, nullptr);
        }
    }
    // As in the class listing, an appended page must not make the list jump back to its start.
    if (hadCells)
        list->listView->ReloadKeepPosition();
    else
        list->listView->Reload();
}
