// The completion and term modes of the item list (9, 14 to 18).
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/evaluation/second/common/vqEvaScoreService.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCProgress.h"

#include <cstdio>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

// Reverse of AsData: gives back the number that was passed to Get.
int FromData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// For 3 of 12 the text is "3/12". The buffer has room for two ints of any size with their signs.
std::string Fraction(int done, int total) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", done, total);
    return text;
}

// A pupil's own, his parents' or his teachers' completion in a pupil row.
void ShowPupilPart(CLCBase* part, int done, int total) {
    // Percent takes the total first and the finished count second, the opposite order of Fraction.
    // Swapping them would still compile.
    if (auto* bar = part ? FindChildAs<CLCProgress>(part, "wcd") : nullptr)
        bar->SetPercent(vqNewEvaluationHelper::Percent(total, done));
    SetText(part, "t2", Fraction(done, total));
}

}  // namespace

// Reads the shape that the class and pupil completion replies share. The pointers put into lines
// belong to the reply, so handlers copy what they need and release nothing. A reply with "data"
// but no "list" returns true with no lines, which is different from a failed one.
bool vqNewEvaluationItemListScene::CompletionLines(int status, vqHttpResponse* response, std::vector<vqJson*>* lines) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return false;
    // Set from each reply and needed before any row is made, because it decides the template and
    // the hidden parts.
    setupRole = data->getInt("role", 0);
    std::vector<vqJsonNode*>* list = data->getArray("list");
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{})
        if (vqJson* element = ObjectOf(node); element && lines->size() < kMaxRows)
            lines->push_back(element);
    return true;
}

// The three bars all measure against the number of pupils. In a class of 24 with 18 parents
// finished, the parents' bar shows 18 of 24. The setup role must be set before this is called.
CLCBase* vqNewEvaluationItemListScene::AddCompletionRow(int value, bool tappable, int pupilsFinished,
                                                        int parentsFinished, int teachersFinished, int pupils) {
    // Role 1 has no teachers' part, role 2 no parents'; the second template lacks one part.
    CLCBase* row = AddRow(setupRole == 3 || !templates[1] ? templates[0] : templates[1], value, tappable);
    if (!row)
        return nullptr;
    const vqNewEvaluationProgressNames bars = {"hong", "lan", "lv"};
    vqNewEvaluationHelper::ShowProgress(row->FindByName("xues"), bars, pupilsFinished, pupils);
    vqNewEvaluationHelper::ShowProgress(row->FindByName("jiaz"), bars, parentsFinished, pupils);
    vqNewEvaluationHelper::ShowProgress(row->FindByName("laos"), bars, teachersFinished, pupils);
    if (setupRole == 1)
        Hide(row, "laos");
    if (setupRole == 2)
        Hide(row, "jiaz");
    return row;
}

// Here "list" is one object for the whole school and not an array, so CompletionLines does not fit
// and the role is read directly. A role outside 1 to 3 leaves the list empty.
void vqNewEvaluationItemListScene::OnSchoolFinishReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* line = data ? data->getObject("list", false) : nullptr;
    setupRole = data ? data->getInt("role", 0) : 0;
    if (!line || setupRole < 1 || setupRole > 3)
        return;
    // The tag 0 has no meaning, because a tap in mode 14 does not read it.
    CLCBase* row = AddCompletionRow(0, true, CountOf(line, "studentFinish"), CountOf(line, "parentFinish"),
                                    CountOf(line, "teacherFinish"), CountOf(line, "studentCount"));
    SetText(row, "xueq", GetRscString("@hw_full_school", ""));
    Relayout(true);
}

// For the first filling of the screen: its handler may fetch further grades before it shows any
// row.
void vqNewEvaluationItemListScene::FetchNextGrade() {
    RequestGrade(httpresponse_selector(vqNewEvaluationItemListScene::OnClassFinishReply));
}

// For the reader's "show next": its handler adds one grade's rows and stops.
void vqNewEvaluationItemListScene::FetchNextGradePage() {
    RequestGrade(httpresponse_selector(vqNewEvaluationItemListScene::OnClassFinishPageReply));
}

// Past the last grade, or without grades, it only switches off the "show next" entry. The grade's
// position travels with the request, so that the reply can be matched to nextGrade.
void vqNewEvaluationItemListScene::RequestGrade(SEL_HttpResponse handler) {
    vqEvalutionStaticsMgrData* grades = values.gradeStatistics;
    if (!grades || nextGrade >= grades->grades.size()) {
        list->listView->EnableShowNext(false);
        return;
    }
    // One grade at a time; its reply, whatever the outcome, ends the fetch.
    fetching = Get("/evaluation2/History/GetClassFinishStatic?schoolid=" + std::to_string(schoolId) +
                       "&grade=" + std::to_string(grades->grades[nextGrade].id) +
                       "&version=" + std::to_string(values.version),
                   handler, static_cast<int>(nextGrade));
}

// Adds one grade's classes to classStatistics and moves on to the next grade. It creates no rows,
// because both handlers do that afterwards.
bool vqNewEvaluationItemListScene::TakeClassLines(int status, vqHttpResponse* response, void* userData) {
    // Cleared before any check, so a failed reply does not block paging for good.
    fetching = false;
    std::vector<vqJson*> lines;
    // A failed grade stays the next one, so that paging asks for it again.
    if (!CompletionLines(status, response, &lines) || static_cast<size_t>(FromData(userData)) != nextGrade)
        return false;
    // A grade that was answered without any classes counts as done too, otherwise paging would ask
    // for it forever.
    ++nextGrade;
    for (vqJson* element : lines) {
        if (classStatistics.size() == kMaxRows)
            break;
        vqEvaStaticsData line;
        line.classId = element->getInt("classID", 0);
        line.pupilsFinished = CountOf(element, "studentFinish");
        line.pupils = CountOf(element, "studentCount");
        line.parentsFinished = CountOf(element, "parentFinish");
        line.teachersFinished = CountOf(element, "teacherFinish");
        classStatistics.push_back(line);
    }
    return true;
}

// Goes on fetching until three classes are known, the grades run out or a reply fails. With grades
// of 1, 0 and 4 classes the totals are 1, 1 and 5, so the rows are created after the third reply.
void vqNewEvaluationItemListScene::OnClassFinishReply(int status, vqHttpResponse* response, void* userData) {
    const bool taken = TakeClassLines(status, response, userData);
    // Worked out after TakeClassLines, which may have moved nextGrade. After a failure it is still
    // true, so "show next" stays and can ask for that grade again.
    const bool more = values.gradeStatistics && nextGrade < values.gradeStatistics->grades.size();
    if (taken && classStatistics.size() < static_cast<size_t>(kFirstScreenLines) && more) {
        FetchNextGrade();
        return;
    }
    CreateClassStatRows();
    Relayout(true);
    list->listView->EnableShowNext(more);
}

void vqNewEvaluationItemListScene::OnClassFinishPageReply(int status, vqHttpResponse* response, void* userData) {
    // Counted before new rows are added. The list jumps to its beginning only when it was empty;
    // otherwise the reader keeps his place.
    const size_t shown = GetRows().size();
    TakeClassLines(status, response, userData);
    CreateClassStatRows();
    Relayout(shown == 0);
    list->listView->EnableShowNext(values.gradeStatistics && nextGrade < values.gradeStatistics->grades.size());
}

// Creates only the rows that are still missing. With 5 rows shown and 8 classes known it adds
// classes 5, 6 and 7. This relies on one row for each entry of classStatistics, in the same order,
// so entries may only be appended.
void vqNewEvaluationItemListScene::CreateClassStatRows() {
    // With an unusable role the classes stay stored, and a later reply with a valid role shows
    // them.
    if (setupRole < 1 || setupRole > 3)
        return;
    for (size_t i = GetRows().size(); i < classStatistics.size(); ++i)
        CreateClassStatRow(classStatistics[i]);
}

CLCBase* vqNewEvaluationItemListScene::CreateClassStatRow(const vqEvaStaticsData& line) {
    // A class without pupils is listed but opens nothing.
    CLCBase* row = AddCompletionRow(line.classId, line.pupils != 0, line.pupilsFinished, line.parentsFinished,
                                    line.teachersFinished, line.pupils);
    SetGroupName(row, "xueq", line.classId);
    return row;
}

// All of the teacher's classes come in one reply, so the rows are made directly and
// classStatistics stays empty in this mode. The class id in the tag leads to the class's pupils.
void vqNewEvaluationItemListScene::OnTeacherClassFinishReply(int status, vqHttpResponse* response, void*) {
    std::vector<vqJson*> lines;
    CompletionLines(status, response, &lines);
    for (vqJson* element : lines) {
        const int classId = element->getInt("classID", 0);
        CLCBase* row = AddCompletionRow(classId, true, CountOf(element, "studentFinish"), CountOf(element, "parentFinish"),
                                        CountOf(element, "teacherFinish"), CountOf(element, "studentCount"));
        SetGroupName(row, "xueq", classId);
    }
    Relayout(true);
}

// The pupil rows have parts with other names than the class rows, so they are filled here and not
// by AddCompletionRow. The template is chosen by the same rule.
void vqNewEvaluationItemListScene::OnStudentFinishReply(int status, vqHttpResponse* response, void*) {
    std::vector<vqJson*> lines;
    CompletionLines(status, response, &lines);
    for (vqJson* element : lines) {
        const int pupil = element->getInt("stuid", 0);
        CLCBase* row = AddRow(setupRole == 3 || !templates[1] ? templates[0] : templates[1], pupil, true);
        if (!row)
            continue;
        SetText(row, "name", element->getString("stuName", ""));
        if (auto* picture = FindChildAs<CLCImage>(row, "toux"))
            picture->SetUserLogo(pupil, false);
        // The pupil's own part counts against a total from the reply, for example "3/5", while the
        // parents' and teachers' parts can only read "0/1" or "1/1" for a count of 0 or 1.
        ShowPupilPart(row->FindByName("zw"), CountOf(element, "studentFinish"), CountOf(element, "studentCount"));
        // A pupil has one parents' and one teachers' evaluation to finish.
        ShowPupilPart(row->FindByName("jz"), CountOf(element, "parentFinish"), 1);
        ShowPupilPart(row->FindByName("js"), CountOf(element, "teacherFinish"), 1);
        // The role decides as in the class rows: 2 hides the parents' part, 1 the teachers'.
        if (setupRole == 2)
            Hide(row, "jz");
        if (setupRole == 1)
            Hide(row, "js");
    }
    Relayout(true);
}

// Shared by the terms of a class and of a pupil. An answered request without terms shows the "no
// evaluation" note and still returns true, so both callers also test terms before they go on.
bool vqNewEvaluationItemListScene::TakeTerms(int status, vqHttpResponse* response) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return false;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        if (terms.size() == kMaxRows)
            break;
        // The position passed in is the current size, so an element that gives no term leaves no
        // gap in the numbering.
        if (vqEvaTermInfo* term = vqEvaTermInfo::createFrom(ObjectOf(node), static_cast<int>(terms.size()))) {
            // Keeps the term alive for the row taps that come later; the destructor releases it.
            term->retain();
            terms.push_back(term);
        }
    }
    if (terms.empty())
        vqNewEvaluationHelper::ShowNoEvaluation(getParent());
    return true;
}

// Nothing more is needed for a class, so the rows are built at once. No exam counts were fetched,
// and CreateTermRow hides their fields in mode 9.
void vqNewEvaluationItemListScene::OnClassTermsReply(int status, vqHttpResponse* response, void*) {
    if (TakeTerms(status, response) && !terms.empty())
        BuildTermRows();
}

// A pupil's terms need a second request for the exam counts, and the handler of that request
// builds the rows. Without terms the chain ends here.
void vqNewEvaluationItemListScene::OnStudentTermsReply(int status, vqHttpResponse* response, void*) {
    if (!TakeTerms(status, response) || terms.empty())
        return;
    CVQHttpClient* client = vqApp::GetApiClient();
    // This address comes from the score service's own helper, so the request goes straight to the
    // client and not through Get.
    const std::string address = vqEvaScoreServiceAddress("/Statistics/GetOneStudentPatitionCourseStep") +
                                "?studentId=" + std::to_string(values.param.studentId);
    if (client && client->Request(address.c_str(), this,
                                  httpresponse_selector(vqNewEvaluationItemListScene::OnCourseStepCountsReply),
                                  nullptr))
        ShowWaiting();
}

void vqNewEvaluationItemListScene::OnCourseStepCountsReply(int status, vqHttpResponse* response, void*) {
    examCounts.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // Counts are stored by course step so that BuildTermRows can look them up for each term. If a
    // step appears twice, the later count replaces the earlier one.
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{})
        if (vqJson* element = ObjectOf(node); element && examCounts.size() < kMaxRows)
            examCounts[element->getInt("course_step", 0)] = CountOf(element, "Counts");
    BuildTermRows();
}

// Joins the two replies. If the counts hold 2 for step 3, a term with course step code 3 gets 2
// and a term with code 4 gets 0.
void vqNewEvaluationItemListScene::BuildTermRows() {
    for (size_t i = 0; i < terms.size(); ++i) {
        vqEvaTermInfo* term = terms[i];
        // CreateTermRow uses this as the row's tag, and a tap uses the tag to index terms, so it
        // must equal the position in the vector.
        term->listIndex = static_cast<int>(i);
        const auto count = examCounts.find(term->courseStepCode);
        term->examCount = count != examCounts.end() ? count->second : 0;
        CreateTermRow(term);
    }
    Relayout(true);
}

// Used for a class's terms and a pupil's. The evaluation count comes with the term itself, the
// exam count from BuildTermRows, which must have set it before this call.
CLCBase* vqNewEvaluationItemListScene::CreateTermRow(vqEvaTermInfo* term) {
    CLCBase* row = AddRow(templates[0], term->listIndex, true);
    if (!row)
        return nullptr;
    SetText(row, "nj", term->title);
    std::string times;
    FormatRscString(&times, "@eva_times", term->evaluationCount);
    SetText(row, "shu", times);
    SetText(row, "bl", std::to_string(term->examCount));
    Hide(row, "hong");
    Hide(row, "lv");
    // A class's terms carry no exam counts.
    if (mode == 9) {
        Hide(row, "bl");
        Hide(row, "t2");
    }
    return row;
}
