/*
 * Shows an evaluation as one tab per title above a single list of header, question, option and
 * closing rows, with the mode choosing the behaviour: 0 edits the template, 1 answers it, 2 and 3
 * evaluate a pupil's answers, 4 to 6 only display. onEnter starts Load, whose replies run through
 * OnQuestionsLoaded and OnAnswersReady into BuildList. The questions, answers and scores live in
 * the manager, which the follow-up screens share. Rows carry plain pointers to its questions and
 * options, so the list must be rebuilt after questions are released. A shared manager has to be
 * set before the first onEnter, which already loads into it.
 */
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/details/vqNewEvaluationChangedFlag.h"
#include "features/evaluation/second/remark/vqNewFinishEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewParentEvaluationScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

// Looks for a text first and falls back to a button of the same name. A null parent or an unknown
// name does nothing, which lets callers pass the result of AddRow without checking it.
void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
    else if (auto* button = parent ? FindChildAs<CLCButton>(parent, name) : nullptr)
        button->SetText(text.c_str());
}

void SetVisible(CLCBase* parent, const char* name, bool visible) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(visible);
}

void RemoveChild(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->removeFromParent();
}

void ShowOk(const std::string& text) {
    GetDialogServices().ShowMessageBox(GetMsgString(text.c_str()), {{"@btntxt_ok", vqAnswers::kOk}});
}

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

}  // namespace

// The new manager's first reference belongs to this screen until SetManager replaces it. A year of
// 0 asks for the current month in local time. The C library counts years from 1900 and months from
// 0, so May 2024 arrives as 124 and 4 and becomes 2024 and 5.
vqNewTeacherEvaluationDetailsScene::vqNewTeacherEvaluationDetailsScene(int screenMode, const stNewEvaluationParam& given)
    : mode(screenMode), param(given), manager(new vqNewEvalutionMgrData()) {
    if (param.year == 0) {
        const std::time_t now = static_cast<std::time_t>(UiNowMs() / 1000);
        std::tm local{};
        localtime_r(&now, &local);
        param.year = local.tm_year + 1900;
        param.month = local.tm_mon + 1;
    }
}

// Gives back the row and tab templates taken out of the layout in SetUp, and the references held
// on the flag and the manager. SetUp can fail halfway, so a template that is still null is passed
// over.
vqNewTeacherEvaluationDetailsScene::~vqNewTeacherEvaluationDetailsScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(tabTemplate);
    CC_SAFE_RELEASE(changedFlag);
    CC_SAFE_RELEASE(manager);
}

// Accepts modes 0 to 6 and a non-null param, which is copied. On failure the only reference is
// released and the destructor cleans up the partial set-up; on success the caller gets an
// autoreleased screen and must retain it to keep it.
vqNewTeacherEvaluationDetailsScene* vqNewTeacherEvaluationDetailsScene::create(int mode,
                                                                                 const stNewEvaluationParam* param) {
    if (mode < 0 || mode > 6 || !param)
        return nullptr;
    auto* screen = new vqNewTeacherEvaluationDetailsScene(mode, *param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

void vqNewTeacherEvaluationDetailsScene::SetEditTitle(const stEvaEditTitle& title) {
    editTitle = title;
}

void vqNewTeacherEvaluationDetailsScene::SetManager(vqNewEvalutionMgrData* shared) {
    if (!shared)
        return;
    // Retaining before releasing keeps the object alive when the manager passed in is the one
    // already held. SetChangedFlag uses the same order, but there null is accepted and drops the
    // flag.
    shared->retain();
    manager->release();
    manager = shared;
}

void vqNewTeacherEvaluationDetailsScene::SetChangedFlag(vqNewEvaluationChangedFlag* flag) {
    CC_SAFE_RETAIN(flag);
    CC_SAFE_RELEASE(changedFlag);
    changedFlag = flag;
}

// Checks the controls the later code relies on and fails as a whole if one is missing, so the
// other methods use list, tabList and the templates without testing them. The rows found in the
// layout are taken out to serve as patterns that AddRow and BuildTabs clone.
bool vqNewTeacherEvaluationDetailsScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_11");
    tabList = FindChildAs<CLCListView>(root, "ListView_46");
    CLCBase* next = root->FindByName("Panel_21");
    auto* nextButton = next ? FindChildAs<CLCButton>(next, "Button_22") : nullptr;
    CLCBase* add = root->FindByName("Button_68");
    CLCBase* tag = root->FindByName("biaoqian");
    CLCBase* rename = tag ? tag->FindByName("bian") : nullptr;
    CLCBase* tab = tabList ? tabList->FindRow("cb") : nullptr;
    if (!list || !tabList || !nextButton || !add || !rename || !tab || !root->FindByName("Panel_27") ||
        !root->FindByName("Panel_36") || !root->FindByName("Panel_36_0"))
        return false;
    tabTemplate = CLCBase::TakeOut(tab);
    // The position of a name here is the row kind that AddRow uses as index into templates. The
    // order must therefore match the kind constants; swapping two names would build every row of
    // those kinds from the wrong pattern.
    const char* names[] = {"Panel_27_0", "Panel_43", "Panel_29", "Panel_31", "Panel_366_0", "Panel_366"};
    for (int i = 0; i < 6; ++i) {
        CLCBase* found = list->FindRow(names[i]);
        templates[i] = found ? CLCBase::TakeOut(found) : nullptr;
        if (!templates[i])
            return false;
    }
    // Rows of the first design's layout that this screen does not show.
    RemoveChild(list, "Panel_47");
    BindPopSceneOnClick(root->FindByName("Button_3"));
    SetVisible(root, "Button_48", false);
    nextButton->SetText(Rsc("@groupcreat_button_no").c_str());
    nextButton->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnNextStep), nullptr);
    add->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnAddQuestion), nullptr);
    list->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnListEvent), nullptr);
    rename->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnEditTitle), nullptr);
    ShowPanel(tag, mode == 0);
    // Has to follow the loop above, because it strips labels from the header template and each
    // header cloned later inherits the result.
    SetUpTitle();
    if (param.schoolId == 0)
        param.schoolId = GetSessionDataServices().GetSchoolZoneId();
    manager->param = param;
    return true;
}

// Adapts the title and the panels to the mode once, before any row exists. The header keeps only
// the label that suits the mode, and since this is done on the template no header needs the step
// again. In modes 2 and 3 the title is the pupil's nickname; in mode 6 text stays empty and the
// title is left as it was.
void vqNewTeacherEvaluationDetailsScene::SetUpTitle() {
    CLCBase* root = Root();
    auto* title = FindChildAs<CLCText>(root, "Label_6");
    std::string text;
    CLCBase* header = templates[kHeader];
    switch (mode) {
        case 0: {
            std::string gradeKey = "@class_mgr_grade" + std::to_string(param.grade);
            FormatRscString(&text, param.role == 2 ? "@eva_family_template_label" : "@eva_teacher_template_label",
                            Rsc(gradeKey.c_str()).c_str());
            RemoveChild(root, "Panel_27");
            ShowPanel(root->FindByName("Panel_36_0"), false);
            ShowPanel(root->FindByName("Panel_36"), false);
            ShowPanel(root->FindByName("Panel_21"), false);
            RemoveChild(header, "Label_91_0_2");
            RemoveChild(header, "Label_91_0_1");
            break;
        }
        case 1: {
            FormatRscString(&text, "@mysetup_year_month", param.year, param.month);
            ShowPanel(root->FindByName("Panel_36_0"), false);
            SetVisible(root, "Button_68", false);
            RemoveChild(header, "Label_91_0_2");
            RemoveChild(header, "Label_91_0_1");
            break;
        }
        case 2:
        case 3:
            if (title)
                title->SetNickName(param.studentId, false, "%s");
            RemoveChild(root, "Panel_27");
            ShowPanel(root->FindByName("Panel_36_0"), false);
            SetVisible(root, "Button_68", false);
            RemoveChild(header, "Label_91_0_2_3");
            RemoveChild(header, "Label_91_0_1");
            break;
        default:
            if (mode != 6)
                text = Rsc(mode == 4 ? "@eva_self_eva_detail" : "@eva_parent_eva_detail");
            ShowPanel(root->FindByName("Panel_21"), false);
            ShowPanel(root->FindByName("Panel_36_0"), false);
            SetVisible(root, "Button_68", false);
            RemoveChild(header, "Label_91_0_1");
            RemoveChild(header, "Label_91_0_2_3");
            break;
    }
    if (title && !text.empty())
        title->SetText(text.c_str());
    // The counter holds the whole text of the mode.
    RemoveChild(header, "Label_91_0_0");
    RemoveChild(header, "Label_91_0_0_0");
}

// The first entry always loads. Later entries are returns from a screen pushed on top: a title
// name edited there is taken over, the opener is told through the flag, and the list is loaded
// again only if the manager was marked dirty. Otherwise the rows and the scroll position stay as
// they were.
void vqNewTeacherEvaluationDetailsScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (!first) {
        if (mode == 0 && !manager->editedTitleName.empty())
            editTitle.title = manager->editedTitleName;
        if (changedFlag)
            changedFlag->changed = true;
        if (!manager->listDirty)
            return;
    }
    Load();
}

// While loaded is false, OnNextStep swallows taps, so nobody moves on with a half-filled list.
// Modes 2 and up ask for questions that come with answers. Below that the mode itself serves as
// the forAnswering argument, 0 for the template and 1 for answering.
void vqNewTeacherEvaluationDetailsScene::Load() {
    loaded = false;
    manager->ReleaseQuestionLists(manager->questions);
    if (mode >= 2)
        manager->RequestAnsweredQuestions(param, this, evaluation_selector(vqNewTeacherEvaluationDetailsScene::OnQuestionsLoaded), mode);
    else
        manager->RequestQuestions(param, this, evaluation_selector(vqNewTeacherEvaluationDetailsScene::OnQuestionsLoaded), mode);
}

void vqNewTeacherEvaluationDetailsScene::OnQuestionsLoaded(int, int) {
    // The full scores are needed before BuildList runs, since UpdateCounter prints them from mode
    // 4 on.
    manager->ComputeFullScores();
    // These modes need a second request, for the pupil's own answers, so the pupil's id goes in as
    // validatorId before it is sent. The changed param is also what OnNextStep later hands to the
    // next screen. The other modes have all they need and go straight on.
    if (mode == 2 || mode == 3) {
        param.validatorId = param.studentId;
        param.questionRole = 1;
        manager->RequestAnswers(param, this, evaluation_selector(vqNewTeacherEvaluationDetailsScene::OnAnswersReady));
        return;
    }
    OnAnswersReady(vqNewEvalutionMgrData::kStatusOk, 0);
}

// The status is not looked at: a failed load also ends here, with loaded set to true. That is what
// lets a tap on the next button reach the branch in OnNextStep that loads again when there are no
// titles.
void vqNewTeacherEvaluationDetailsScene::OnAnswersReady(int, int) {
    // Must precede BuildList, because the option rows read the chosen option of each question as
    // they are filled.
    if (mode == 2 || mode == 3)
        manager->ApplyStudentAnswers();
    if (mode >= 4) {
        int64_t sum = 0;
        for (int titleId : manager->TitleIds())
            sum += manager->TitleScore(titleId, mode);
        if (CLCBase* total = Root()->FindByName("Panel_27"))
            SetText(total, "Label_91_0", std::to_string(sum));
    }
    BuildList();
    loaded = true;
}

// Tags each row with its kind in layoutOrder and its title id in layoutSubOrder; RefreshQuestion,
// OnNextStep and OnListEvent find rows by these tags. The rows vector follows display order and
// never holds null, so loops over it need no test, while callers must expect null when cloning
// fails.
CLCBase* vqNewTeacherEvaluationDetailsScene::AddRow(int kind, int titleId) {
    CLCBase* row = CLCBase::Clone(templates[kind]);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->layoutOrder = kind;
    row->layoutSubOrder = titleId;
    list->AddItem(row, -1);
    rows.push_back(row);
    return row;
}

// Builds the tabs in the order of TitleIds and checks the first one. The index stored in
// layoutOrder is what OnTitleTouch passes on, and tabOfTitle is the way back from a title id to
// its tab, used while the list scrolls.
void vqNewTeacherEvaluationDetailsScene::BuildTabs() {
    tabList->listView->RemoveAllCells();
    tabs.clear();
    tabOfTitle.clear();
    currentTab = 0;
    const std::vector<int> titles = manager->TitleIds();
    for (size_t i = 0; i < titles.size(); ++i) {
        CLCBase* tab = CLCBase::Clone(tabTemplate);
        if (!tab)
            continue;
        tab->setVisible(true);
        SetText(tab, "t1", manager->titleNames[titles[i]]);
        if (auto* box = FindChildAs<CLCCheckButton>(tab, "gou")) {
            box->manualCheck = true;
            box->SetChecked(i == 0);
        }
        tab->layoutOrder = static_cast<int>(i);
        tabOfTitle[titles[i]] = static_cast<int>(i);
        tabList->AddItem(tab, -1);
        tab->setTouchEnabled(true);
        tab->AddTouchNode(tab, this, touchnode_selector(vqNewTeacherEvaluationDetailsScene::OnTitleTouch), false);
        tabs.push_back(tab);
    }
    tabList->listView->Reload();
}

// Rebuilds tabs and rows from the manager without asking the server. The row vectors are emptied
// together with the list cells, since their pointers would otherwise outlive the rows. Clearing
// listDirty here keeps the next onEnter from loading again for a change that is already on
// display.
void vqNewTeacherEvaluationDetailsScene::BuildList() {
    list->listView->RemoveAllCells();
    rows.clear();
    headerRows.clear();
    manager->listDirty = false;
    BuildTabs();
    if (mode == 0) {
        // The name from the loaded titles wins. A title that is missing there or has an empty name
        // falls back to the one given through SetEditTitle or edited since.
        const auto name = manager->titleNames.find(param.titleId);
        SetText(Root(), "ming", name != manager->titleNames.end() && !name->second.empty() ? name->second : editTitle.title);
    }
    CLCBase* scrollTarget = nullptr;
    for (const auto& [place, titleId] : manager->titleOrder) {
        CLCBase* header = AddRow(kHeader, titleId);
        headerRows[titleId] = header;
        if (header)
            header->keepTopDistance = place;
        FillHeader(header, titleId);
        AddRow(kSeparator, titleId);
        int number = 0;
        // Questions marked as removed get no row and no number, so the numbering has no gaps: with
        // the second of three removed, the remaining two show as 1 and 2.
        for (NewEvalutionQuestionInfo* question : manager->QuestionsOf(titleId)) {
            if (!question || question->modState == NewEvalutionQuestionInfo::kRemoved)
                continue;
            CLCBase* row = AddRow(kQuestion, titleId);
            if (row)
                row->setUserData(question);
            // Finds the question just added by comparing its text with the one the editor left in
            // editedText. If several added questions share that text, the last one is scrolled to.
            if (question->modState == NewEvalutionQuestionInfo::kAdded && !manager->editedText.empty() &&
                question->content == manager->editedText)
                scrollTarget = row;
            GrowRowForText(row, "Label_30", std::to_string(++number) + "." + question->content);
            for (TOptionInfoEva* option : question->options) {
                // The option must be attached before RefreshOption, which takes everything it
                // shows from the row's user data and does nothing without it. The same holds for
                // the question and FillCompareRow below.
                CLCBase* optionRow = AddRow(kOption, titleId);
                if (optionRow)
                    optionRow->setUserData(option);
                RefreshOption(optionRow);
            }
            if (mode == 0) {
                CLCBase* bar = AddRow(kEditBar, titleId);
                if (auto* edit = bar ? FindChildAs<CLCButton>(bar, "Button_65_0") : nullptr)
                    edit->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnEditQuestion), question);
                if (auto* remove = bar ? FindChildAs<CLCButton>(bar, "Button_65") : nullptr)
                    remove->event.SetHandler(this, event_selector(vqNewTeacherEvaluationDetailsScene::OnDeleteQuestion), question);
            } else if (mode >= 2) {
                CLCBase* compare = AddRow(kCompare, titleId);
                if (compare)
                    compare->setUserData(question);
                FillCompareRow(compare);
            }
        }
        UpdateCounter(titleId);
    }
    list->listView->Reload();
    if (scrollTarget)
        ScrollTo(scrollTarget);
    else
        list->listView->ScrollToBeginning(false);
    // The text counts for one rebuild only; left in place, it would make a later rebuild jump to
    // the same question again.
    manager->editedText.clear();
}

void vqNewTeacherEvaluationDetailsScene::FillHeader(CLCBase* row, int titleId) {
    SetText(row, "Label_91", manager->titleNames[titleId]);
}

// Writes the count in the title's header. With five questions, one of them removed, and three
// answered, mode 0 shows 4 and modes 1 to 3 show 3/4. From mode 4 on it is the score reached
// against the full score, such as 18/20. A title without a header row is skipped.
void vqNewTeacherEvaluationDetailsScene::UpdateCounter(int titleId) {
    const auto header = headerRows.find(titleId);
    if (header == headerRows.end() || !header->second)
        return;
    std::string text;
    const int count = manager->CountQuestions(titleId) - manager->CountRemoved(titleId);
    if (mode == 0)
        text = std::to_string(count);
    else if (mode <= 3)
        text = std::to_string(manager->CountAnswered(titleId)) + "/" + std::to_string(count);
    else
        text = std::to_string(manager->TitleScore(titleId, mode)) + "/" + std::to_string(manager->fullScores[titleId]);
    SetText(header->second, "Label_91_0", text);
}

// Returns the item id of the first recorded answer to the question, from the pupil's or the
// evaluator's list, and -1 when there is none. Callers treat -1 as unanswered.
int vqNewTeacherEvaluationDetailsScene::AnswerOf(const NewEvalutionQuestionInfo* question, bool pupil) const {
    const auto& answers = pupil ? manager->studentAnswers : manager->appraiserAnswers;
    const auto found = answers.find(question->titleId);
    if (found == answers.end())
        return -1;
    for (const auto& [questionId, itemId] : found->second) {
        if (questionId == question->questionId)
            return itemId;
    }
    return -1;
}

// Can run any number of times on the same row, as RefreshQuestion does after each tap. CheckBox_35
// stands for the pupil's answer, or the user's own in mode 1, and CheckBox_35_0 for the
// evaluator's.
void vqNewTeacherEvaluationDetailsScene::RefreshOption(CLCBase* row) {
    auto* option = row ? static_cast<TOptionInfoEva*>(row->getUserData()) : nullptr;
    if (!option)
        return;
    SetText(row, "Label_33", option->label);
    SetText(row, "Label_34_0", option->content);
    auto* mine = FindChildAs<CLCCheckButton>(row, "CheckBox_35");
    auto* theirs = FindChildAs<CLCCheckButton>(row, "CheckBox_35_0");
    if (!mine || !theirs)
        return;
    // Both boxes first go back to unchecked, disabled and without a handler. Each mode below then
    // turns on only what it needs, and an early return leaves a box that cannot be tapped.
    for (CLCCheckButton* box : {mine, theirs}) {
        box->manualCheck = true;
        box->event.SetHandler(nullptr, nullptr, nullptr);
        box->SetChecked(false);
        box->SetEnabled(false);
    }
    const NewEvalutionQuestionInfo* question = option->question;
    std::string score;
    FormatRscString(&score, "@eva_option_score", option->score);
    SetText(row, "Label_34", score);
    if (mode == 0) {
        mine->setVisible(false);
        theirs->setVisible(false);
        return;
    }
    const auto choose = event_selector(vqNewTeacherEvaluationDetailsScene::OnOptionTapped);
    if (mode == 1) {
        theirs->setVisible(false);
        mine->SetEnabled(true);
        mine->SetChecked(option->itemId == question->chosenItemId);
        mine->event.SetHandler(this, choose, option);
        return;
    }
    const int pupil = AnswerOf(question, true);
    if (mode == 2 || mode == 3) {
        mine->SetChecked(option->itemId == pupil);
        // A question the pupil left unanswered is not evaluated.
        if (pupil < 0 || !question->FindOption(pupil))
            return;
        theirs->SetEnabled(true);
        theirs->SetChecked(option->itemId == question->chosenItemId);
        theirs->event.SetHandler(this, choose, option);
        return;
    }
    mine->setVisible(false);
    theirs->SetChecked(option->itemId == AnswerOf(question, false));
}

// Sets the pupil's answer against a second one. In modes 2 and 3 that is the option chosen on this
// screen, or the pupil's own until one is chosen; in modes 5 and 6 it is the evaluator's recorded
// answer, and without one the score stays blank. Mode 4 shows the pupil's option and score only.
// If the pupil took A and a parent in mode 2 taps B worth 3, the row shows A, the score 3, and B
// with the text for a changed option.
void vqNewTeacherEvaluationDetailsScene::FillCompareRow(CLCBase* row) {
    auto* question = row ? static_cast<NewEvalutionQuestionInfo*>(row->getUserData()) : nullptr;
    const TOptionInfoEva* pupil = question ? question->FindOption(AnswerOf(question, true)) : nullptr;
    if (!pupil) {
        // A question the pupil left open has nothing to compare.
        for (const char* name : {"Label_38_0", "Label_38_2", "Label_38_1_2", "Label_38_1_2_0", "Label_38_1"})
            SetText(row, name, "");
        return;
    }
    SetText(row, "Label_38_0", pupil->label);
    const TOptionInfoEva* shown = pupil;
    if (mode == 2 || mode == 3) {
        if (const TOptionInfoEva* chosen = question->FindOption(question->chosenItemId))
            shown = chosen;
    } else if (mode >= 5) {
        shown = question->FindOption(AnswerOf(question, false));
    }
    SetText(row, "Label_38_2", shown ? std::to_string(shown->score) : "");
    // Comparing pointers is enough, as both options come from the same question's FindOption.
    const bool same = shown == pupil;
    const bool parent = mode == 2 || mode == 5;
    SetVisible(row, "Label_38_1", mode != 4 && shown && same);
    SetVisible(row, "Label_38_1_2", mode != 4 && shown && !same);
    SetVisible(row, "Label_38_1_2_0", mode != 4 && shown && !same);
    if (shown && same && parent)
        SetText(row, "Label_38_1", Rsc("@eva_parent_no_modify"));
    if (shown && !same) {
        SetText(row, "Label_38_1_2", shown->label);
        if (parent)
            SetText(row, "Label_38_1_2_0", Rsc("@eva_parent_modify_option"));
    }
}

// Updates only the rows of one question and its title's counter. The list is not rebuilt, so the
// scroll position survives a tap.
void vqNewTeacherEvaluationDetailsScene::RefreshQuestion(NewEvalutionQuestionInfo* question) {
    for (CLCBase* row : rows) {
        auto* option = row->layoutOrder == kOption ? static_cast<TOptionInfoEva*>(row->getUserData()) : nullptr;
        if (option && option->question == question)
            RefreshOption(row);
        if (row->layoutOrder == kCompare && row->getUserData() == question)
            FillCompareRow(row);
    }
    UpdateCounter(question->titleId);
}

// The choice is stored in the question, so a tap on another option replaces the earlier one and a
// tap on the same option leaves it chosen. Id and score are set together to keep them in step.
// Nothing is sent from here.
bool vqNewTeacherEvaluationDetailsScene::OnOptionTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* option = static_cast<TOptionInfoEva*>(userData);
    NewEvalutionQuestionInfo* question = option ? option->question : nullptr;
    if (!question)
        return true;
    question->chosenItemId = option->itemId;
    question->chosenScore = option->score;
    RefreshQuestion(question);
    return true;
}

void vqNewTeacherEvaluationDetailsScene::OnTitleTouch(CCNode* node, int phase) {
    auto* tab = phase == 2 ? dynamic_cast<CLCBase*>(node) : nullptr;
    if (tab)
        OnTitleTab(tab->layoutOrder);
}

void vqNewTeacherEvaluationDetailsScene::OnTitleTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    SelectTitleTab(index);
    // Tabs count from 0 and places in titleOrder from 1, so the tab with index 2 looks up place 3.
    const auto titleId = manager->titleOrder.find(index + 1);
    // The list's own scroll events do not move the tab back meanwhile.
    scrollingByTab = true;
    if (titleId != manager->titleOrder.end())
        ScrollTo(headerRows[titleId->second]);
    scrollingByTab = false;
}

void vqNewTeacherEvaluationDetailsScene::SelectTitleTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (auto* box = FindChildAs<CLCCheckButton>(tabs[i], "gou"))
            box->SetChecked(static_cast<int>(i) == index);
    }
    currentTab = index;
    tabList->listView->ScrollNodeToTop(tabs[index]);
}

// Keeps the checked tab in step with the list. Rows are tested from the top down, and the first
// whose upper edge is not above the list's decides the title. In a list 600 high, a row at 540
// with height 80 reaches 620 and is passed over; the next, at 460, reaches 540 and counts. The
// extra half unit keeps a row lying flush with the edge from being lost to rounding.
bool vqNewTeacherEvaluationDetailsScene::OnListEvent(int id, void*, void*, void*) {
    constexpr int kScrolled = 44, kPaged = 45, kTouchMoved = 4003, kRangeChanged = 4100;
    if (id != kScrolled && id != kPaged && id != kTouchMoved && id != kRangeChanged)
        return false;
    if (scrollingByTab)
        return true;
    const float top = list->getContentSize().height;
    for (CLCBase* row : rows) {
        const CCPoint inList = list->convertToNodeSpace(row->convertToWorldSpace(CCPointZero));
        if (inList.y + row->getContentSize().height <= top + 0.5f) {
            const auto tab = tabOfTitle.find(row->layoutSubOrder);
            if (tab != tabOfTitle.end() && tab->second != currentTab)
                SelectTitleTab(tab->second);
            return true;
        }
    }
    return true;
}

void vqNewTeacherEvaluationDetailsScene::ScrollTo(CLCBase* row) {
    if (!row)
        return;
    scrolledRow = row;
    list->listView->ScrollNodeToTop(row);
}

void vqNewTeacherEvaluationDetailsScene::ShowMessage(const std::string& text) {
    ShowOk(text);
}

// A click is reported as handled even while loading, but has no effect then. Modes 2 and 3 go on
// to the remark screen without a check for completeness. Mode 1 continues only when no title is
// incomplete; otherwise it scrolls to the first unanswered question and names its title.
bool vqNewTeacherEvaluationDetailsScene::OnNextStep(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !loaded)
        return id == vqEvents::kClicked;
    if (mode == 2 || mode == 3) {
        CCScene* next = vqNewParentEvaluationScene::scene(manager, mode);
        if (auto* screen = next ? dynamic_cast<vqNewParentEvaluationScene*>(next->getUserObject()) : nullptr)
            screen->SetParam(param);
        if (next)
            CCDirector::sharedDirector()->pushScene(next);
        return true;
    }
    if (mode != 1)
        return true;
    // No evaluation without its questions: a tap after a failed load asks for them again.
    if (manager->titleOrder.empty()) {
        Load();
        return true;
    }
    const int titleId = manager->FirstIncompleteTitle();
    if (titleId >= 0) {
        NewEvalutionQuestionInfo* question = manager->FirstUnansweredQuestion(titleId);
        for (CLCBase* row : rows) {
            if (row->layoutOrder == kQuestion && row->getUserData() == question) {
                ScrollTo(row);
                break;
            }
        }
        std::string text;
        FormatRscString(&text, "@eva_question_answer_not_finish", manager->titleNames[titleId].c_str());
        ShowMessage(text);
        return true;
    }
    manager->flowMode = 1;
    if (CCScene* next = vqNewFinishEvaluationScene::scene(manager))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqNewTeacherEvaluationDetailsScene::OnAddQuestion(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || mode != 0)
        return false;
    // The limit is the edited title's: a title without questions yet counts none.
    if (manager->CountQuestions(param.titleId) >= kMaxQuestionsPerTitle) {
        ShowMessage(Rsc("@eva_question_max_perevatype"));
        return true;
    }
    // Cleared before the editor opens, so that on return onEnter loads again only for a change
    // made there. The null question passed below asks for a new one, where OnEditQuestion passes
    // the one to edit.
    manager->listDirty = false;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    vqNewEvaluationScreens::PushOrTell(screens.questionEditor ? screens.questionEditor(manager, param, nullptr) : nullptr);
    return true;
}

bool vqNewTeacherEvaluationDetailsScene::OnEditTitle(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || mode != 0)
        return false;
    // Emptied first, so that a name found on return can only come from this visit to the editor.
    manager->editedTitleName.clear();
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    vqNewEvaluationScreens::PushOrTell(screens.titleEditor ? screens.titleEditor(manager, param, editTitle) : nullptr);
    return true;
}

bool vqNewTeacherEvaluationDetailsScene::OnEditQuestion(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    vqNewEvaluationScreens::PushOrTell(
        screens.questionEditor ? screens.questionEditor(manager, param, static_cast<NewEvalutionQuestionInfo*>(userData))
                               : nullptr);
    return true;
}

// Only one deletion runs at a time: pendingDelete is set from this tap until the dialog is
// declined or the server's answer is in, and further taps are swallowed meanwhile. A title must
// keep one question, so with three questions of which two are marked as removed the request is
// refused.
bool vqNewTeacherEvaluationDetailsScene::OnDeleteQuestion(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || pendingDelete)
        return id == vqEvents::kClicked;
    auto* question = static_cast<NewEvalutionQuestionInfo*>(userData);
    const int titleId = question->titleId;
    if (manager->CountQuestions(titleId) - manager->CountRemoved(titleId) <= 1) {
        ShowMessage(Rsc("@eva_reserve_onequestion"));
        return true;
    }
    pendingDelete = question;
    GetDialogServices().ShowMessageBoxFor(GetMsgString(Rsc("@eva_confirm_del").c_str()),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                          msgbox_selector(vqNewTeacherEvaluationDetailsScene::OnDeleteConfirmed));
    return true;
}

void vqNewTeacherEvaluationDetailsScene::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    NewEvalutionQuestionInfo* question = pendingDelete;
    if (buttonId != vqAnswers::kOk || !question) {
        pendingDelete = nullptr;
        return;
    }
    manager->templateModified = true;
    // The former state is kept because the question is marked as removed before the server has
    // agreed; OnQuestionDeleted puts it back if the deletion fails.
    pendingDeleteState = question->modState;
    question->modState = NewEvalutionQuestionInfo::kRemoved;
    // When the request cannot be sent no reply will come, so the failure is reported directly.
    // Without this, pendingDelete would stay set and block every later deletion.
    if (!manager->DeleteQuestion(param, question->questionId, this,
                                 evaluation_selector(vqNewTeacherEvaluationDetailsScene::OnQuestionDeleted)))
        OnQuestionDeleted(vqNewEvalutionMgrData::kStatusFailed, 0);
}

// Ends the deletion on both outcomes. pendingDelete is cleared first, which allows the next one.
void vqNewTeacherEvaluationDetailsScene::OnQuestionDeleted(int status, int) {
    NewEvalutionQuestionInfo* question = pendingDelete;
    pendingDelete = nullptr;
    if (!question)
        return;
    if (changedFlag)
        changedFlag->changed = true;
    if (status == vqNewEvalutionMgrData::kStatusOk) {
        manager->RemoveQuestion(question, question->titleId);
    } else {
        // The question still exists on the server: it comes back.
        question->modState = pendingDeleteState;
        ShowMessage(Rsc("@eva_del_fail"));
    }
    // Needed in either case: after a success the old rows still point to the question that was
    // taken out, and after a failure the list is drawn again with its restored state.
    BuildList();
}
