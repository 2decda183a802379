/*
 * Shows an evaluation as one scrolling list of six items and lets the user edit, answer or compare
 * it, depending on a mode from 0 to 6. Mode 0 edits the template, 1 collects the pupil's own
 * answers, 2 and 3 let another evaluator go over them, and 4 to 6 only display. The first entry
 * requests the template, then the answers the mode needs, and ends in BuildList. BuildList clones
 * the rows and notes their indexes in the questions and options, which lets a tap refresh single
 * rows later. Questions, answers and change flags live in the manager, which is shared with the
 * screens pushed from here.
 */
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationItems.h"
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/remark/vqParentEvaluationScene.h"
#include "features/evaluation/first/remark/vqSelfEvaluationScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"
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

using namespace cocos2d;

namespace {

// The value serves three purposes: it indexes the template names, indexes the templates array, and
// is stored as layoutOrder in each row. The order must match kTemplateNames.
enum RowKind { kHeader, kSeparator, kQuestion, kOption, kCompare, kEditBar };

constexpr const char* kTemplateNames[] = {"Panel_27_0", "Panel_43", "Panel_29", "Panel_31", "Panel_366", "Panel_366_0"};
// In this table and the two below, index 0 belongs to item 1 and index 5 to item 6; the order of
// the entries matters, whatever the names look like.
constexpr const char* kTabs[] = {"gn", "zz", "yx", "cx", "zzhong", "qx"};
constexpr const char* kCounters[] = {"Label_39_0", "Label_39", "Label_39_1", "Label_39_1_2", "Label_39_1_2_3",
                                     "Label_39_1_2_3_4"};
constexpr const char* kPickerBoxes[] = {"CheckBox_72",           "CheckBox_72_0",         "CheckBox_72_0_1",
                                        "CheckBox_72_0_1_2_3_4", "CheckBox_72_0_1_2_3", "CheckBox_72_0_1_2"};

// The number itself is carried in the pointer and must never be followed; IdFrom turns it back.
void* IdOf(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int IdFrom(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

std::string Format(const char* format, int a) {
    std::string out;
    AppendFormat(&out, format, a);
    return out;
}

std::string Pair(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// Accepts a label or a button under the name and does nothing when neither exists, as the mode may
// have removed the widget from the row.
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

// The first UTF-8 character of a label.
std::string FirstCharacter(const std::string& text) {
    if (text.empty())
        return "";
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length of the character: 0x41 means 1 byte and 0xE4 means 3. A stray
    // continuation byte counts as 1, and substr stops at the end of a text that is cut short.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, length);
}

// Takes the key of a text, not the text itself, and shows a box with one button and no handler.
void ShowOk(const char* text) {
    GetDialogServices().ShowMessageBox(GetMsgString(GetRscString(text, "")), {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

// The manager is made with new, so this screen owns a reference, which the destructor gives back.
vqTeacherEvaluationDetailsScene::vqTeacherEvaluationDetailsScene(int screenMode, const stEvaluationParam& given)
    : mode(screenMode), param(given), manager(new vqEvalutionMgrData()) {
    // Only a year of 0 asks for the current month; a given year keeps its given month.
    if (param.year == 0) {
        const std::time_t now = static_cast<std::time_t>(UiNowMs() / 1000);
        std::tm local{};
        localtime_r(&now, &local);
        // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        param.year = local.tm_year + 1900;
        param.month = local.tm_mon + 1;
    }
}

// A setup that stopped early may have left a template null, which the safe release passes over.
vqTeacherEvaluationDetailsScene::~vqTeacherEvaluationDetailsScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(manager);
}

// Refuses a mode outside 0 to 6, so the code below can rely on that range. On failure the screen
// has not been autoreleased yet and is released directly.
vqTeacherEvaluationDetailsScene* vqTeacherEvaluationDetailsScene::create(int mode, const stEvaluationParam* param) {
    if (mode < 0 || mode > 6 || !param)
        return nullptr;
    auto* screen = new vqTeacherEvaluationDetailsScene(mode, *param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Detaches the sample row from the list; the reference kept in templates is released in the
// destructor.
CLCBase* vqTeacherEvaluationDetailsScene::TakeTemplate(const char* name) {
    CLCBase* found = list->FindByName(name);
    return found ? CLCBase::TakeOut(found) : nullptr;
}

// Prepares the layout once, before any data exists. The list and all six row templates are
// required, and a missing one fails the setup; tabs and counters are looked up with checks and may
// be absent.
bool vqTeacherEvaluationDetailsScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_11");
    if (!list)
        return false;
    list->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnListEvent), nullptr);
    // The layout's sample rows leave the list here and serve as patterns that CreateCell clones.
    for (int kind = kHeader; kind <= kEditBar; ++kind) {
        templates[kind] = TakeTemplate(kTemplateNames[kind]);
        if (!templates[kind]) {
            CCLog("evaluation: %s lacks %s", kLayout, kTemplateNames[kind]);
            return false;
        }
    }
    RemoveChild(list, "Panel_47");
    BindPopSceneOnClick(root->FindByName("Button_3"));
    CLCBase* header = root->FindByName("Image_1");
    CLCBase* panel36 = root->FindByName("Panel_36");
    CLCBase* counterPanel = root->FindByName("Panel_36_0");
    for (int i = 0; i < 6; ++i) {
        CLCBase* tab = panel36 ? panel36->FindByName(kTabs[i]) : nullptr;
        // A missing tab is stored as null all the same, and so is a missing counter, so that an
        // index always stands for item index + 1.
        tabs.push_back(tab);
        if (auto* button = dynamic_cast<CLCCheckButton*>(tab)) {
            button->manualCheck = true;
            button->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnItemTab),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        } else if (auto* plain = dynamic_cast<CLCButton*>(tab)) {
            plain->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnItemTab),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
        counters.push_back(counterPanel ? counterPanel->FindByName(kCounters[i]) : nullptr);
    }
    // Title and the widgets of the mode.
    auto* title = header ? FindChildAs<CLCText>(header, "Label_6") : nullptr;
    if (title) {
        if (mode == 0) {
            title->SetNickName(param.grade, true, "%s");
        } else if (mode == 1) {
            std::string text;
            FormatRscString(&text, "@mysetup_year_month", param.year, param.month);
            title->SetText(text.c_str());
        } else if (mode == 2 || mode == 3) {
            title->SetNickName(param.studentId, false, "%s");
        } else if (mode == 4 || mode == 5) {
            title->SetText(GetRscString(mode == 4 ? "@eva_self_eva_detail" : "@eva_parent_eva_detail", ""));
        }
    }
    SetVisible(header, "Button_48", mode == 0);
    SetVisible(root, "Button_68", mode == 0);
    // The panel with the next-step button belongs to the modes in which answers are given. The
    // item picker and the save bar start hidden and are opened by later events.
    ShowPanel(root->FindByName("Panel_21"), mode >= 1 && mode <= 3);
    SetVisible(root, "Panel_36_0", mode == 1);
    ShowPanel(root->FindByName("Panel_69"), false);
    ShowPanel(root->FindByName("bc"), false);
    CLCBase* totalPanel = root->FindByName("Panel_27");
    if (mode <= 3 && totalPanel && panel36) {
        // The tabs take the total row's place.
        const float height = totalPanel->getContentSize().height;
        // The height has been read before this point, since the panel may be gone once it is
        // removed. A tab panel of 60 and a total row of 40 end up as one panel of 100.
        totalPanel->removeFromParent();
        panel36->setContentSize(CCSize(panel36->getContentSize().width, panel36->getContentSize().height + height));
    }
    // Modes 0 and 1 drop Label_91_0_2, while higher modes keep it and drop Label_91_0_2_3 instead;
    // FillHeader shows the kept one from mode 4 on. Removing them from the template spares doing
    // it in each cloned header.
    const char* removed[2] = {"Label_91_0_2", "Label_91_0_1"};
    if (mode >= 2)
        removed[0] = "Label_91_0_2_3";
    for (const char* name : removed)
        RemoveChild(templates[kHeader], name);
    // This panel and the save bar both contain a Button_22, so each is searched inside its own
    // parent. The number passed along tells OnBottomButton which one was clicked: 0 next step, 1
    // save, 2 close the picker.
    if (CLCBase* next = root->FindByName("Panel_21")) {
        if (auto* button = FindChildAs<CLCButton>(next, "Button_22"))
            button->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnBottomButton), IdOf(0));
    }
    if (CLCBase* bar = root->FindByName("bc")) {
        if (auto* button = FindChildAs<CLCButton>(bar, "Button_22"))
            button->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnBottomButton), IdOf(1));
    }
    // Both buttons share OnHeaderButton; 0 stands for the reset and 1 for adding a question.
    if (auto* reset = header ? FindChildAs<CLCButton>(header, "Button_48") : nullptr)
        reset->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnHeaderButton), IdOf(0));
    if (auto* add = FindChildAs<CLCButton>(root, "Button_68"))
        add->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnHeaderButton), IdOf(1));
    if (CLCBase* picker = root->FindByName("Panel_69")) {
        if (auto* close = FindChildAs<CLCButton>(picker, "Button_95"))
            close->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnBottomButton), IdOf(2));
        for (int i = 0; i < 6; ++i) {
            if (auto* box = FindChildAs<CLCCheckButton>(picker, kPickerBoxes[i])) {
                box->manualCheck = true;
                // The picker passes the item number 1 to 6, unlike the tabs above, which pass an
                // index from 0 to 5.
                box->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnItemPicked),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
            }
        }
    }
    SelectItemTab(0);
    vqEvaluationItems::LoadEvaluationItems(&itemNames);
    if (param.schoolId == 0)
        param.schoolId = GetSessionDataServices().GetSchoolZoneId();
    // Copied only after the date and school have been filled in. From here on the requests use the
    // manager's copy, and changes to one copy do not reach the other.
    manager->param = param;
    // Modes 1 to 3 are at the same time the role sent with a submission; the remaining modes use
    // 1.
    manager->valuatorRole = mode >= 1 && mode <= 3 ? mode : 1;
    return true;
}

// Only the first entry loads data. On a return from a pushed screen the rows and the scroll
// position are kept, unless something has set listDirty on the shared manager.
void vqTeacherEvaluationDetailsScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (first)
        LoadTemplate();
    else if (manager->listDirty)
        BuildList();
}

// Modes 4 to 6 ask for the template of the evaluated year and month, the others for the current
// one. Questions already in the lists must be released first when loading again, because the reply
// adds to them.
void vqTeacherEvaluationDetailsScene::LoadTemplate() {
    manager->RequestTemplate(manager->param, this, evaluation_selector(vqTeacherEvaluationDetailsScene::OnTemplateLoaded),
                             kTemplateValue, mode >= 4);
}

// Kind 1 asks for what the pupil answered, with the pupil as own validator; kinds 2 and 3 ask for
// the evaluator's answers. The kind is also the role, and it comes back as the second argument of
// OnAnswersReady.
void vqTeacherEvaluationDetailsScene::RequestAnswers(int kind) {
    manager->param.validatorId = kind == 1 ? param.studentId : param.evaluatorId;
    manager->param.role = kind;
    // When the request cannot be sent no reply will arrive, so the handler is called here;
    // otherwise the list would never be built.
    if (!manager->RequestResult(manager->param, this,
                                evaluation_selector(vqTeacherEvaluationDetailsScene::OnAnswersReady), kind))
        OnAnswersReady(vqEvalutionMgrData::kStatusFailed, kind);
}

// Goes on whatever the status was: a failed load still leads to a list with its headers, and
// OnNextStep asks for the template again. The maxima have to be computed first, because the
// headers and counters built later show them. Modes 0 and 1 need no stored answers and go straight
// to the next stage.
void vqTeacherEvaluationDetailsScene::OnTemplateLoaded(int, int) {
    manager->ComputeMaxScores();
    if (mode >= 2 && mode <= 6)
        RequestAnswers(1);
    else
        OnAnswersReady(vqEvalutionMgrData::kStatusOk, 0);
}

// Modes 5 and 6 pass through here twice. In mode 5 the first call has kind 1 and requests kind 2;
// the second call has kind 2 and builds the list. The other modes pass once.
void vqTeacherEvaluationDetailsScene::OnAnswersReady(int status, int kind) {
    if (mode >= 5 && kind == 1) {
        // A failed or empty answer is reported, but the chain continues so that the rest can still
        // be shown.
        if (status != vqEvalutionMgrData::kStatusOk || manager->selfAnswers.empty())
            ShowOk("@eva_get_student_score_fail");
        RequestAnswers(mode == 5 ? 2 : 3);
        return;
    }
    if (mode >= 5 && (status != vqEvalutionMgrData::kStatusOk || manager->otherAnswers.empty()))
        ShowOk(mode == 5 ? "@eva_get_parent_score_fail" : "@eva_get_teacher_score_fail");
    SelectItemTab(0);
    // Must come before BuildList, so that the rows and counters already start from the pupil's
    // choices.
    if (mode == 2 || mode == 3)
        manager->ApplySelfAnswers();
    // The total row exists only from mode 4 on, since SetUp removes Panel_27 in the lower modes.
    if (mode >= 4) {
        int total = 0;
        for (int item = 1; item <= 6; ++item)
            total += manager->ItemScore(item, mode);
        if (CLCBase* panel = Root()->FindByName("Panel_27"))
            SetText(panel, "Label_91_0", std::to_string(total));
    }
    BuildList();
}

// Adds the clone to the list and to rows together, so the size of rows before the call is the
// index of the new row. A failed clone adds to neither and returns null.
CLCBase* vqTeacherEvaluationDetailsScene::CreateCell(int kind, int item) {
    CLCBase* row = CLCBase::Clone(templates[kind]);
    if (!row)
        return nullptr;
    row->setVisible(true);
    // RefreshCell recognizes option rows by layoutOrder, and OnListEvent reads the item from
    // layoutSubOrder.
    row->layoutOrder = kind;
    row->layoutSubOrder = item;
    list->AddItem(row, -1);
    rows.push_back(row);
    return row;
}

// The bar stays hidden outside the template editor, even if the caller asks for it.
void vqTeacherEvaluationDetailsScene::ShowSaveBar(bool shown) {
    ShowPanel(Root()->FindByName("bc"), shown && mode == 0);
}

// Rebuilds all rows from the manager's lists. In mode 0, a first question with four options gives
// header 0, separator 1, question 2, options 3 to 6, edit bar 7 and separator 8, so the next
// question starts at row 9. The indexes stored in questions and options are valid only until the
// next rebuild.
void vqTeacherEvaluationDetailsScene::BuildList() {
    list->listView->RemoveAllCells();
    // These hold plain pointers to the cells just removed, so they must be emptied along with the
    // list.
    rows.clear();
    headers.clear();
    manager->headerRows.clear();
    manager->listDirty = false;
    ShowSaveBar(manager->templateModified);
    CLCBase* scrollTarget = nullptr;
    for (int item = 1; item <= 6; ++item) {
        manager->headerRows[item] = static_cast<int>(rows.size());
        CLCBase* header = CreateCell(kHeader, item);
        headers[item] = header;
        FillHeader(header, item);
        CreateCell(kSeparator, item);
        int number = 0;
        for (EvalutionQuestionInfo* question : manager->QuestionsOf(item)) {
            // A removed question stays in the manager for saving but gets no row.
            if (question->state == EvalutionQuestionInfo::kRemoved)
                continue;
            // Taken before the row is created, so it is the index which that row is about to
            // receive.
            question->rowIndex = static_cast<int>(rows.size());
            // Counts only the questions shown: if the second of three is removed, the third is
            // numbered 2.
            question->number = ++number;
            CLCBase* row = CreateCell(kQuestion, item);
            // A question added in the editor has no known server id to look for, so it is found by
            // its local key and scrolled into view below.
            if (question->state == EvalutionQuestionInfo::kAdded && !manager->scrollKey.empty() &&
                question->localKey == manager->scrollKey)
                scrollTarget = row;
            FillQuestion(row, question);
            for (TOptionInfo* option : question->options) {
                option->rowIndex = static_cast<int>(rows.size());
                CLCBase* row = CreateCell(kOption, item);
                // The option must be attached before RefreshCell runs, as that method takes
                // everything it shows from the user data.
                if (row)
                    row->setUserData(option);
                RefreshCell(row);
            }
            // The editor closes each question with its buttons and a separator; modes 2 and up
            // close it with a comparison row, and mode 1 with nothing.
            if (mode == 0) {
                CLCBase* bar = CreateCell(kEditBar, item);
                for (const auto& [name, handler] :
                     {std::pair{"Button_65_0", event_selector(vqTeacherEvaluationDetailsScene::OnEditBarButton)},
                      std::pair{"Button_65", event_selector(vqTeacherEvaluationDetailsScene::OnDeleteBarButton)}}) {
                    // Both handlers receive the question as a plain pointer, which is why the list
                    // is rebuilt after a deletion.
                    if (auto* button = bar ? FindChildAs<CLCButton>(bar, name) : nullptr)
                        button->event.SetHandler(this, handler, question);
                }
                CreateCell(kSeparator, item);
            } else if (mode >= 2) {
                // Remembered so that a tap can refill just this row.
                question->compareRowIndex = static_cast<int>(rows.size());
                FillCompareRow(CreateCell(kCompare, item), question);
            }
        }
        // Runs after the header has been stored in headers, because it writes the text there as
        // well as in the counter panel.
        UpdateItemCounter(item);
    }
    list->listView->Reload();
    if (scrollTarget)
        list->listView->ScrollNodeToTop(scrollTarget);
    else
        list->listView->ScrollToBeginning(false);
    // The key is good for one rebuild; otherwise each later one would jump back to the same
    // question.
    manager->scrollKey.clear();
}

// The user data of a header is the item number and not a pointer, so code reading user data must
// look at the row kind first.
void vqTeacherEvaluationDetailsScene::FillHeader(CLCBase* row, int item) {
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(item)));
    SetText(row, "Label_91", vqEvaluationItems::ItemName(itemNames, item));
    // Indexing the map gives 0, and stores it, for an item that has no maximum yet.
    const int maximum = manager->maxScores[item];
    // The maximum has a label of its own only in modes 0 and 1; from mode 2 on it is part of the
    // counter text, as in 12/20.
    if (mode <= 1) {
        SetText(row, "Label_91_0_0_0", std::to_string(maximum));
    } else if (mode <= 3) {
        SetVisible(row, "Label_91_0_0", false);
        SetVisible(row, "Label_91_0_0_0", false);
    } else {
        SetVisible(row, "Label_91_0_2", true);
        SetVisible(row, "Label_91_0_0", false);
        SetVisible(row, "Label_91_0_0_0", false);
    }
}

// Needs the number that BuildList assigned just before; the text reads like "2." followed by the
// title.
void vqTeacherEvaluationDetailsScene::FillQuestion(CLCBase* row, EvalutionQuestionInfo* question) {
    GrowRowForText(row, "Label_30", Format("%d.", question->number) + question->title);
}

// Returns the option id the pupil gave, or -1 for none. An answer stored without an option id is
// -1 too, so callers test for a negative value and need not tell the cases apart.
int vqTeacherEvaluationDetailsScene::PupilAnswer(const EvalutionQuestionInfo* question) const {
    const auto list = manager->selfAnswers.find(question->itemId);
    if (list == manager->selfAnswers.end())
        return -1;
    for (const auto& [questionId, optionId] : list->second) {
        if (questionId == question->id)
            return optionId;
    }
    return -1;
}

// Works like PupilAnswer on the other evaluator's answers, which are loaded only in modes 5 and 6.
int vqTeacherEvaluationDetailsScene::OtherAnswer(const EvalutionQuestionInfo* question) const {
    const auto list = manager->otherAnswers.find(question->itemId);
    if (list == manager->otherAnswers.end())
        return -1;
    for (const auto& [questionId, optionId] : list->second) {
        if (questionId == question->id)
            return optionId;
    }
    return -1;
}

void vqTeacherEvaluationDetailsScene::RefreshCell(CLCBase* row) {
    // The kind is tested before the cast, because the user data of a header row holds a number
    // that must not be treated as an option.
    auto* option = row && row->layoutOrder == kOption ? static_cast<TOptionInfo*>(row->getUserData()) : nullptr;
    if (!option)
        return;
    SetText(row, "Label_33", option->label);
    SetText(row, "Label_34_0", option->content);
    auto* mine = FindChildAs<CLCCheckButton>(row, "CheckBox_35");
    auto* theirs = FindChildAs<CLCCheckButton>(row, "CheckBox_35_0");
    if (!mine || !theirs)
        return;
    // Both boxes go back to blank, disabled and without a handler, so each branch below sets only
    // what differs. Visibility is not reset; it depends on the mode and the loaded answers, which
    // a tap does not change.
    for (CLCCheckButton* box : {mine, theirs}) {
        box->manualCheck = true;
        box->event.SetHandler(nullptr, nullptr, nullptr);
        box->SetChecked(false);
        box->SetEnabled(false);
    }
    const EvalutionQuestionInfo* question = option->question;
    if (mode == 0) {
        mine->setVisible(false);
        theirs->setVisible(false);
        std::string score;
        FormatRscString(&score, "@eva_option_score", option->score);
        SetText(row, "Label_34", score);
        return;
    }
    SetVisible(row, "Label_34", false);
    if (mode == 1) {
        theirs->setVisible(false);
        mine->SetEnabled(true);
        mine->SetChecked(option->selected);
        mine->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnOptionTapped), option);
        return;
    }
    // In modes 2 and 3 the pupil's option carries a fixed tick, and only the other options can be
    // tapped. If the evaluator agrees with the pupil, no second tick appears.
    const int pupil = PupilAnswer(question);
    if (mode == 2 || mode == 3) {
        // A question the pupil left unanswered is not evaluated.
        if (pupil < 0)
            return;
        if (option->id == pupil) {
            theirs->setVisible(false);
            mine->SetChecked(true);
        } else {
            mine->setVisible(false);
            theirs->SetEnabled(true);
            theirs->SetChecked(option->id == question->chosenOptionId);
            theirs->event.SetHandler(this, event_selector(vqTeacherEvaluationDetailsScene::OnOptionTapped), option);
        }
        return;
    }
    // Mode 4 has no second evaluator, and -1 matches no answered option.
    const int other = mode == 4 ? -1 : OtherAnswer(question);
    // Tested first, so an option that both chose shows the pupil's tick alone; the comparison row
    // then says that nothing was changed.
    if (option->id == pupil) {
        theirs->setVisible(false);
        mine->SetChecked(true);
    } else if (option->id == other) {
        mine->setVisible(false);
        theirs->SetChecked(true);
    } else {
        theirs->setVisible(mode != 4);
    }
}

// Compares the pupil's option with the one that counts now. If the pupil took A for 5 points and
// the evaluator B for 3, the row shows A, then B and the score 3. Without a known pupil answer the
// row keeps the template's content.
void vqTeacherEvaluationDetailsScene::FillCompareRow(CLCBase* row, EvalutionQuestionInfo* question) {
    if (!row)
        return;
    const int pupil = PupilAnswer(question);
    const TOptionInfo* pupilOption = pupil >= 0 ? question->FindOption(pupil) : nullptr;
    if (!pupilOption)
        return;
    SetText(row, "Label_38_0", pupilOption->label);
    // Starts as the pupil's option, so a question the evaluator left alone counts as unchanged and
    // shows the pupil's score.
    const TOptionInfo* shown = pupilOption;
    if (mode == 2 || mode == 3) {
        if (question->chosenOptionId >= 0 && question->chosenOptionId != pupil)
            if (const TOptionInfo* chosen = question->FindOption(question->chosenOptionId))
                shown = chosen;
    } else if (mode >= 5) {
        const int other = OtherAnswer(question);
        const TOptionInfo* otherOption = other >= 0 ? question->FindOption(other) : nullptr;
        if (!otherOption)
            return;
        shown = otherOption;
    }
    // Only the first characters of the labels are compared, taken as whole UTF-8 characters so
    // that a multibyte label is not cut in the middle.
    const bool same = FirstCharacter(shown->label) == FirstCharacter(pupilOption->label);
    SetText(row, "Label_38_2", std::to_string(shown->score));
    if (mode == 4) {
        for (const char* name : {"Label_38_1_2", "Label_38_1_2_0", "Label_38_1"})
            SetVisible(row, name, false);
        return;
    }
    // Both states are written out each time, because a tap refills the same row and may switch it
    // either way.
    SetVisible(row, "Label_38_1_2", !same);
    SetVisible(row, "Label_38_1_2_0", !same);
    SetVisible(row, "Label_38_1", same);
    if (same) {
        // Modes 2 and 5 put their own wording here; modes 3 and 6 keep the wording of the layout.
        if (mode == 2 || mode == 5)
            SetText(row, "Label_38_1", GetRscString("@eva_parent_no_modify", ""));
    } else {
        SetText(row, "Label_38_1_2", shown->label);
        if (mode == 2 || mode == 5)
            SetText(row, "Label_38_1_2_0", GetRscString("@eva_parent_modify_option", ""));
    }
}

// Changes the choice in the question first and then refreshes the affected rows from it, without
// rebuilding the list. A false result leaves events other than a click unhandled.
bool vqTeacherEvaluationDetailsScene::OnOptionTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || mode < 1 || mode > 3)
        return false;
    auto* option = static_cast<TOptionInfo*>(userData);
    EvalutionQuestionInfo* question = option ? option->question : nullptr;
    if (!question)
        return true;
    // Tapping the option already chosen takes the choice back. Both marks are tested because a
    // choice filled in by ApplySelfAnswers sets only chosenOptionId.
    const bool unanswer = option->selected || question->chosenOptionId == option->id;
    for (TOptionInfo* other : question->options)
        other->selected = false;
    if (unanswer) {
        // With -1 the question counts as open again. In modes 2 and 3 ItemScore then falls back on
        // the pupil's answer, so the shown score returns to the pupil's.
        question->chosenOptionId = -1;
        question->chosenScore = 0;
    } else {
        question->chosenOptionId = option->id;
        question->chosenScore = option->score;
        option->selected = true;
    }
    // All options are refreshed, not just the tapped one, as the previous tick has to disappear
    // too.
    RefreshOptions(question);
    if ((mode == 2 || mode == 3) && question->compareRowIndex >= 0 &&
        question->compareRowIndex < static_cast<int>(rows.size()))
        FillCompareRow(rows[question->compareRowIndex], question);
    UpdateItemCounter(question->itemId);
    return true;
}

// The indexes come from the last BuildList; the range check passes over an option that has no row.
void vqTeacherEvaluationDetailsScene::RefreshOptions(EvalutionQuestionInfo* question) {
    for (TOptionInfo* option : question->options) {
        if (option->rowIndex >= 0 && option->rowIndex < static_cast<int>(rows.size()))
            RefreshCell(rows[option->rowIndex]);
    }
}

// Mode 0 shows the number of questions, mode 1 answered against all, such as 3/10, and the others
// the score against the maximum.
std::string vqTeacherEvaluationDetailsScene::CounterText(int item) const {
    if (mode == 0)
        return std::to_string(manager->CountQuestions(item));
    if (mode == 1)
        return Pair(manager->CountAnswered(item), manager->CountQuestions(item));
    const auto maximum = manager->maxScores.find(item);
    return Pair(manager->ItemScore(item, mode), maximum == manager->maxScores.end() ? 0 : maximum->second);
}

void vqTeacherEvaluationDetailsScene::UpdateItemCounter(int item) {
    const std::string text = CounterText(item);
    // Counters are stored from index 0, so item 1 is found at 0; the range is tested before the
    // vector is indexed.
    if (auto* counter = item >= 1 && item <= 6 ? dynamic_cast<CLCText*>(counters[item - 1]) : nullptr)
        counter->SetText(text.c_str());
    const auto header = headers.find(item);
    if (header != headers.end())
        SetText(header->second, "Label_91_0", text);
}

// Only moves the check mark and remembers the index; scrolling is up to OnItemTab, which lets
// OnListEvent use this method without moving the list.
void vqTeacherEvaluationDetailsScene::SelectItemTab(int index) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (auto* box = dynamic_cast<CLCCheckButton*>(tabs[i]))
            box->SetChecked(static_cast<int>(i) == index);
    }
    currentTab = index;
}

bool vqTeacherEvaluationDetailsScene::OnItemTab(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Scrolling raises list events, and OnListEvent would then pick a tab by position. The flag
    // holds it off until the jump is done.
    scrollingByTab = true;
    // Has to be read before SelectItemTab overwrites currentTab. A tap on the current tab
    // therefore does not scroll.
    const bool changed = index != currentTab;
    SelectItemTab(index);
    const auto header = headers.find(index + 1);
    if (changed && header != headers.end())
        list->listView->ScrollNodeToTop(header->second);
    scrollingByTab = false;
    return true;
}

// Keeps the tabs in step with the scrolling: the item of the first row that lies fully below the
// upper edge of the list becomes current.
bool vqTeacherEvaluationDetailsScene::OnListEvent(int id, void*, void*, void*) {
    constexpr int kScrolled = 44, kPaged = 45, kTouchMoved = 4003, kRangeChanged = 4100;
    if (id == 41 || id == 46)
        return true;
    if (id != kScrolled && id != kPaged && id != kTouchMoved && id != kRangeChanged)
        return false;
    if (scrollingByTab)
        return true;
    const float top = list->getContentSize().height;
    for (CLCBase* row : rows) {
        CCPoint inList = list->convertToNodeSpace(row->convertToWorldSpace(CCPointZero));
        // With y pointing up and a list 600 high, a row at 560 with height 80 ends at 640 and is
        // passed over, while the next at 480 ends at 560 and is taken. The half unit allows for
        // rounding when a header sits exactly at the edge.
        if (inList.y + row->getContentSize().height <= top + 0.5f) {
            SelectItemTab(row->layoutSubOrder - 1);
            return true;
        }
    }
    return true;
}

bool vqTeacherEvaluationDetailsScene::OnBottomButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The numbers are those given to IdOf in SetUp; anything other than 0 and 1 closes the item
    // picker.
    switch (IdFrom(userData)) {
        case 0:
            OnNextStep();
            break;
        case 1:
            OnSave();
            break;
        default:
            ShowPanel(Root()->FindByName("Panel_69"), false);
            break;
    }
    return true;
}

bool vqTeacherEvaluationDetailsScene::OnHeaderButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || mode != 0)
        return false;
    if (IdFrom(userData) == 0)
        OnReset();
    else
        ShowPanel(Root()->FindByName("Panel_69"), true);
    return true;
}

void vqTeacherEvaluationDetailsScene::OnNextStep() {
    // No evaluation goes on without its template: ask for it again.
    if (!manager->templateLoaded) {
        // Released first because ReadTemplate adds to what is there. OnTemplateLoaded then runs
        // the whole chain again, and the user has to press the button once more.
        vqEvalutionMgrData::ReleaseQuestionLists(manager->questions);
        LoadTemplate();
        return;
    }
    if (mode == 1) {
        // The result is an item number, or -1 when each question has an answer, so a value above 0
        // names the item to complete.
        const int item = manager->FirstUnansweredItem();
        if (item > 0) {
            std::string text;
            FormatRscString(&text, "@eva_question_answer_not_finish", vqEvaluationItems::ItemName(itemNames, item).c_str());
            GetDialogServices().ShowMessageBox(GetMsgString(text.c_str()), {{"@btntxt_ok", vqAnswers::kOk}});
            return;
        }
        // The next screen gets the same manager and so sees the choices made here without any
        // copying.
        CCDirector::sharedDirector()->pushScene(vqSelfEvaluationScene::scene(manager, 1));
    } else if (mode == 2 || mode == 3) {
        // The screen object is attached to its scene as the user object and must get the
        // parameters before the scene is pushed. A null scene pushes nothing.
        CCScene* next = vqParentEvaluationScene::scene(manager, mode);
        if (auto* screen = next ? dynamic_cast<vqParentEvaluationScene*>(next->getUserObject()) : nullptr)
            screen->SetParam(param);
        if (next)
            CCDirector::sharedDirector()->pushScene(next);
    }
}

bool vqTeacherEvaluationDetailsScene::OnItemPicked(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ShowPanel(Root()->FindByName("Panel_69"), false);
    // The check is taken off again so that the picker shows no old choice when it is opened next.
    if (auto* box = static_cast<CLCCheckButton*>(p1))
        box->SetChecked(false);
    // Cleared so that coming back without a change does not rebuild the list.
    manager->listDirty = false;
    manager->newQuestionItem = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    // A null question asks the editor for a new one, and newQuestionItem says which item it
    // belongs to. PushOrTell receives null when no editor is registered.
    vqEvaluationScreens::PushOrTell(screens.questionEditor ? screens.questionEditor(manager, param, nullptr) : nullptr);
    return true;
}

// Opens the same editor as OnItemPicked, but with the question of the clicked bar in place of
// null.
bool vqTeacherEvaluationDetailsScene::OnEditBarButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    vqEvaluationScreens::PushOrTell(screens.questionEditor
                                        ? screens.questionEditor(manager, param, static_cast<EvalutionQuestionInfo*>(userData))
                                        : nullptr);
    return true;
}

bool vqTeacherEvaluationDetailsScene::OnDeleteBarButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* question = static_cast<EvalutionQuestionInfo*>(userData);
    const int item = question->itemId;
    // Each item keeps at least one question. With three in the list and two already marked
    // removed, one is left and the deletion is refused.
    if (manager->CountQuestions(item) - manager->CountRemoved(item) == 1) {
        ShowOk("@eva_reserve_onequestion");
        return true;
    }
    // Held in a field until the confirmation box answers, since OnDeleteConfirmed takes nothing
    // but the button from its arguments.
    pendingDelete = question;
    GetDialogServices().ShowMessageBoxFor(GetMsgString(GetRscString("@eva_confirm_del", "")),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                          msgbox_selector(vqTeacherEvaluationDetailsScene::OnDeleteConfirmed));
    return true;
}

void vqTeacherEvaluationDetailsScene::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    EvalutionQuestionInfo* question = pendingDelete;
    // Cleared for either button, so that a later answer cannot act on an old question.
    pendingDelete = nullptr;
    if (buttonId != vqAnswers::kOk || !question)
        return;
    manager->DeleteQuestion(question);
    // Needed at once: the deleted question may no longer exist, while the old rows still point to
    // it. The rebuild also shows the save bar, as DeleteQuestion has set templateModified.
    BuildList();
}

void vqTeacherEvaluationDetailsScene::OnSave() {
    if (mode == 0)
        manager->UpdateTemplate(this, evaluation_selector(vqTeacherEvaluationDetailsScene::OnTemplateSaved));
}

// On failure the change flags and the save bar stay as they are, so the user can try to save
// again.
void vqTeacherEvaluationDetailsScene::OnTemplateSaved(int status, int) {
    if (status != vqEvalutionMgrData::kStatusOk) {
        ShowOk("@schedule_save_fail");
        return;
    }
    // The server now has the edited state, so nothing is left to save or rebuild; the screen
    // closes once the box is dismissed.
    manager->listDirty = false;
    manager->templateModified = false;
    ShowSaveBar(false);
    GetDialogServices().ShowMessageBoxFor(GetMsgString(GetRscString("@eva_template_updateok", "")),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqTeacherEvaluationDetailsScene::OnSavedBoxClosed));
}

void vqTeacherEvaluationDetailsScene::OnSavedBoxClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void vqTeacherEvaluationDetailsScene::OnReset() {
    // The unsaved changes and their bar stay until the reset has succeeded.
    GetDialogServices().ShowMessageBoxFor(GetMsgString(GetRscString("@eva_confirm_reset", "")),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                          msgbox_selector(vqTeacherEvaluationDetailsScene::OnResetConfirmed));
}

void vqTeacherEvaluationDetailsScene::OnResetConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        manager->ResetTemplate(this, evaluation_selector(vqTeacherEvaluationDetailsScene::OnTemplateReset));
}

// A refused reset changes nothing here, and the local edits remain available for saving.
void vqTeacherEvaluationDetailsScene::OnTemplateReset(int status, int) {
    if (status != vqEvalutionMgrData::kStatusOk) {
        ShowOk("@eva_reset_grade_fail");
        return;
    }
    manager->templateModified = false;
    ShowSaveBar(false);
    // The old questions must go before the fresh template arrives, since its questions are added
    // to the lists; local edits end here. OnTemplateLoaded then computes the maxima again and
    // rebuilds the rows.
    vqEvalutionMgrData::ReleaseQuestionLists(manager->questions);
    manager->param.flag = 1;
    manager->RequestTemplate(manager->param, this, evaluation_selector(vqTeacherEvaluationDetailsScene::OnTemplateLoaded),
                             kTemplateValue, false);
}
