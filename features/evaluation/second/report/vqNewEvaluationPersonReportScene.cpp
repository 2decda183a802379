/*
 * Loads a pupil's term report through a chain of four requests and builds it as one list. Each
 * handler sends the next request only after a good reply, so a failure ends the chain. The first
 * three replies are kept as clones and the fourth fills subjectNames; then BuildPage makes the
 * rows by cloning the templates that init took out of the layout. Parameter and term must be set
 * before the first onEnter, because only that one asks the server.
 */
#include "features/evaluation/second/report/vqNewEvaluationPersonReportScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqEvaScoreService.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

// The values index both kTemplateNames and templates, so the two lists must keep the same order,
// and init's loop over six must cover them.
enum Template { kHeader, kTitles, kHeading, kComment, kSubjects, kGap };
const char* const kTemplateNames[] = {"ger", "pingde", "mingc", "pingy", "kemu", "Panel_10"};

// Entries that are not objects are skipped, a missing array gives an empty result, and at most
// kMaxRows elements are taken. The pointers still belong to the json, so they must not be used
// after it is gone.
std::vector<vqJson*> Elements(vqJson* json, const char* key) {
    std::vector<vqJson*> found;
    std::vector<vqJsonNode*>* array = json ? json->getArray(key) : nullptr;
    for (vqJsonNode* node : array ? *array : std::vector<vqJsonNode*>{})
        if (vqJson* element = ObjectOf(node); element && found.size() < vqNewEvaluationPersonReportScene::kMaxRows)
            found.push_back(element);
    return found;
}

}  // namespace

bool CompareExamSubjects(const stEvaExamLine& a, const stEvaExamLine& b) {
    return a.subjectId < b.subjectId;
}

// After a failed init some entries may still be null, which the macro accepts.
vqNewEvaluationPersonReportScene::~vqNewEvaluationPersonReportScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
}

vqNewEvaluationPersonReportScene* vqNewEvaluationPersonReportScene::create() {
    auto* screen = new vqNewEvaluationPersonReportScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationPersonReportScene::scene(int school) {
    if (school <= 0)
        return nullptr;
    vqNewEvaluationPersonReportScene* screen = create();
    if (!screen)
        return nullptr;
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

bool vqNewEvaluationPersonReportScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    page = FindChildAs<CLCListView>(Root(), "qiangq");
    if (!top || !page)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    SetText(top, "txt", GetRscString("@eva_personal_report_table", ""));
    // Taking the rows out keeps the samples from showing in the list and from being deleted when
    // BuildPage clears it. One that cannot be taken fails init, and create then returns null.
    for (int i = 0; i < 6; ++i)
        if (!(templates[i] = CLCBase::TakeOut(page->FindRow(kTemplateNames[i]))))
            return false;
    return true;
}

void vqNewEvaluationPersonReportScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // A later entry never asks again. It rebuilds from the kept replies, or does nothing if one of
    // the three is still lacking.
    if (!first) {
        BuildPage();
        return;
    }
    // The next handlers read term without testing it. It must therefore stay set and alive until
    // the chain has ended.
    if (!term)
        return;
    Get("/evaluation2/History/GetTitleTypeStatic?begin=" + std::to_string(term->begin) +
            "&end=" + std::to_string(term->end) + "&studentid=" + std::to_string(param.studentId) +
            "&schoolid=" + std::to_string(schoolId) + "&grade=" + std::to_string(param.grade),
        httpresponse_selector(vqNewEvaluationPersonReportScene::OnTitleTypeStaticReply));
}

bool vqNewEvaluationPersonReportScene::Get(const std::string& address, SEL_HttpResponse handler) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(address.c_str(), this, handler, nullptr))
        return false;
    ShowWaiting();
    return true;
}

// The clone lets BuildPage read the data again long after the handler has returned. A failed reply
// leaves the kept value as it was and returns null, which tells the handler to stop the chain.
vqJson* vqNewEvaluationPersonReportScene::Keep(int status, vqHttpResponse* response, std::unique_ptr<vqJson>* kept) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (reply)
        kept->reset(reply->clone());
    return reply;
}

void vqNewEvaluationPersonReportScene::OnTitleTypeStaticReply(int status, vqHttpResponse* response, void*) {
    if (!Keep(status, response, &titleStatistics))
        return;
    Get("/evaluation2/Term/GetStuTermComments?begin=" + std::to_string(term->begin) +
            "&end=" + std::to_string(term->end) + "&studentid=" + std::to_string(param.studentId),
        httpresponse_selector(vqNewEvaluationPersonReportScene::OnTermCommentsReply));
}

void vqNewEvaluationPersonReportScene::OnTermCommentsReply(int status, vqHttpResponse* response, void*) {
    if (!Keep(status, response, &comments))
        return;
    Get(vqEvaScoreServiceAddress("/StudentExamScore/GetScores") + "?studentId=" + std::to_string(param.studentId) +
            "&courseStep=" + std::to_string(term->courseStepCode),
        httpresponse_selector(vqNewEvaluationPersonReportScene::OnExamScoresReply));
}

void vqNewEvaluationPersonReportScene::OnExamScoresReply(int status, vqHttpResponse* response, void*) {
    if (!Keep(status, response, &examScores))
        return;
    Get(vqEvaScoreServiceAddress("/SchoolSubject/GetListBaseSubject"),
        httpresponse_selector(vqNewEvaluationPersonReportScene::OnSubjectsReply));
}

// This reply is not kept: its names are copied into the map, which later entries use as well.
void vqNewEvaluationPersonReportScene::OnSubjectsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    for (vqJson* subject : Elements(reply, "data"))
        subjectNames[subject->getInt("subject_id", 0)] = subject->getString("subject_name", "");
    BuildPage();
}

// Clones the template, so the original stays unchanged for further rows. The row is in the list
// before the caller fills it, so rows appear in the order of the calls.
CLCBase* vqNewEvaluationPersonReportScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    page->AddItem(row, -1);
    return row;
}

void vqNewEvaluationPersonReportScene::BuildPage() {
    // The subject names are not required here; a subject without one is shown with an empty name.
    if (!titleStatistics || !comments || !examScores)
        return;
    // Without this a later entry would add the whole page a second time.
    page->listView->RemoveAllCells();
    if (CLCBase* header = AddRow(templates[kHeader])) {
        if (auto* picture = FindChildAs<CLCImage>(header, "toux"))
            picture->SetUserLogo(param.studentId, false);
        if (auto* name = FindChildAs<CLCText>(header, "name"))
            name->SetNickName(param.studentId, false, "%s");
        SetText(header, "xuex", term ? term->title : "");
    }
    AddTitleRows();
    AddExamRows();
    AddCommentRows();
    // Reloaded once, after all rows have been added and filled.
    page->listView->Reload();
    page->listView->ScrollToBeginning(false);
}

// An author id of 0 means there is no author: the name field is hidden instead of being filled
// with a nickname.
void vqNewEvaluationPersonReportScene::AddHeading(const std::string& text, int authorId) {
    CLCBase* heading = AddRow(templates[kHeading]);
    SetText(heading, "t1", text);
    if (authorId == 0) {
        Hide(heading, "name");
    } else if (auto* name = heading ? FindChildAs<CLCText>(heading, "name") : nullptr) {
        name->SetNickName(authorId, false, "%s");
    }
}

void vqNewEvaluationPersonReportScene::AddTitleRows() {
    for (vqJson* type : Elements(titleStatistics.get(), "data")) {
        AddHeading(type->getString("typeName", ""), 0);
        const std::vector<vqJson*> titles = Elements(type, "titles");
        // Two titles share a row. With five titles, i runs 0, 2, 4; in the last row i + k reaches
        // 5 for the second half, which is hidden so the template's sample text does not show.
        for (size_t i = 0; i < titles.size(); i += 2) {
            CLCBase* row = AddRow(templates[kTitles]);
            const char* halves[] = {"pg1", "pg2"};
            for (size_t k = 0; k < 2; ++k) {
                CLCBase* half = row ? row->FindByName(halves[k]) : nullptr;
                if (i + k >= titles.size()) {
                    Hide(row, halves[k]);
                    continue;
                }
                SetText(half, "t1", titles[i + k]->getString("title", ""));
                SetText(half, "t2", std::to_string(titles[i + k]->getInt("count", 0)));
            }
        }
    }
}

// A level wins over the score, whatever the score is. Without one, 92 gives "92.0" and 87.46 gives
// "87.5". snprintf cuts a huge value to the buffer and still terminates it.
std::string vqNewEvaluationPersonReportScene::ResultText(const stEvaExamLine& line) {
    if (!line.level.empty())
        return line.level;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", line.score);
    return text;
}

void vqNewEvaluationPersonReportScene::AddExamRows() {
    std::map<int, std::string> examNames;
    // The map groups the lines by exam and orders the exams by ascending id, whatever order the
    // reply has. If elements of one exam carry different names, the last one is shown.
    std::map<int, std::vector<stEvaExamLine>> exams;
    for (vqJson* element : Elements(examScores.get(), "data")) {
        const int exam = element->getInt("exam_id", 0);
        examNames[exam] = element->getString("exam_name", "");
        stEvaExamLine line;
        line.subjectId = element->getInt("subject_id", 0);
        const auto name = subjectNames.find(line.subjectId);
        line.subjectName = name != subjectNames.end() ? name->second : "";
        line.score = element->getFloat("exam_score", 0);
        line.level = element->getString("exam_level", "");
        exams[exam].push_back(line);
    }
    for (auto& [exam, lines] : exams) {
        // Two lines of the same subject keep their reply order, because the sort is stable and
        // compares only the subject id.
        std::stable_sort(lines.begin(), lines.end(), CompareExamSubjects);
        AddHeading(examNames[exam], 0);
        // Subjects 3, 1, 2 are sorted to 1, 2, 3 and fill two rows: 1 and 2 in the first, 3 in the
        // second with its right half hidden.
        for (size_t i = 0; i < lines.size(); i += 2) {
            CLCBase* row = AddRow(templates[kSubjects]);
            const char* halves[] = {"km01", "km02"};
            for (size_t k = 0; k < 2; ++k) {
                CLCBase* half = row ? row->FindByName(halves[k]) : nullptr;
                if (i + k >= lines.size()) {
                    Hide(row, halves[k]);
                    continue;
                }
                SetText(half, "t1", lines[i + k].subjectName);
                SetText(half, "t2", ResultText(lines[i + k]));
            }
        }
    }
}

void vqNewEvaluationPersonReportScene::AddCommentRows() {
    std::vector<std::string> own;
    // Authors in ascending id, each with his comments in reply order.
    std::map<int, std::vector<std::string>> parents;
    std::map<int, std::vector<std::string>> teachers;
    for (vqJson* element : Elements(comments.get(), "data")) {
        const std::string content = element->getString("content", "");
        const int author = element->getInt("from_user", 0);
        // Role 0 goes under the pupil's own heading, 2 under the parents and 3 under the teachers.
        // Any other role is left out, as is an element without one, which reads as -1.
        switch (element->getInt("role", -1)) {
            case 0:
                own.push_back(content);
                break;
            case 2:
                parents[author].push_back(content);
                break;
            case 3:
                teachers[author].push_back(content);
                break;
            default:
                break;
        }
    }
    AddRow(templates[kGap]);
    // This heading appears even when the pupil wrote nothing. Parent and teacher headings are made
    // per author, so an empty group leaves only its gap row.
    AddHeading(GetRscString("@eva_self_report_cap", ""), 0);
    for (const std::string& content : own)
        AddComment(content);
    // The array points to the local maps above, so it must not outlive this function.
    const std::pair<const char*, const std::map<int, std::vector<std::string>>*> groups[] = {
        {"@eva_parent_report_cap", &parents}, {"@eva_teacher_report_cap", &teachers}};
    for (const auto& [key, authors] : groups) {
        AddRow(templates[kGap]);
        for (const auto& [author, texts] : *authors) {
            AddHeading(GetRscString(key, ""), author);
            for (const std::string& content : texts)
                AddComment(content);
        }
    }
}

// The row takes its height from its text, so comments of different lengths need no fixed size.
// This happens before BuildPage reloads the list.
void vqNewEvaluationPersonReportScene::AddComment(const std::string& content) {
    if (CLCBase* row = AddRow(templates[kComment]))
        GrowRowForText(row, "t1", content);
}

// Returns the rows in list order without handing over ownership. The pointers are stale once
// BuildPage clears the list.
std::vector<CLCBase*> vqNewEvaluationPersonReportScene::GetRows() const {
    std::vector<CLCBase*> rows;
    for (int i = 0; i < page->listView->GetCellCount(); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(page->listView->GetNodeAt(i)))
            rows.push_back(row);
    return rows;
}
