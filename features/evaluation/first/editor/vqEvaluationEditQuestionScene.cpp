/*
 * Shows a form for one evaluation question, with a title field and one row per option holding its
 * text and score, and writes the result back into the question data. Setup takes one row out of
 * the layout as a template and clones it for each option, collecting the input fields in two
 * parallel lists. Saving first checks those fields in order, then either changes the given
 * question in place or builds a new one and hands it to the manager. The manager has to be set
 * before a save can take effect.
 */
#include "features/evaluation/first/editor/vqEvaluationEditQuestionScene.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationDigits.h"
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kDefaultTopScore = 5;

// A null text counts as empty, and blanks are cut at both ends, so a field holding only spaces is
// refused like an empty one.
std::string Trimmed(const char* text) {
    std::string value = text ? text : "";
    vq_trim(&value, true, true);
    return value;
}

std::string OptionText(const char* format, int n) {
    std::string text;
    FormatRscString(&text, format, n);
    return text;
}

void ShowRefusal(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// The question is retained before setup runs, so the destructor's release is balanced even when
// setup fails and the half-built screen is dropped here. A null question leads to blank rows with
// default scores.
vqEvaluationEditQuestionScene* vqEvaluationEditQuestionScene::create(EvalutionQuestionInfo* question, int mode,
                                                                     const stEvaluationItem& item) {
    auto* screen = new vqEvaluationEditQuestionScene();
    screen->question = question;
    CC_SAFE_RETAIN(question);
    screen->mode = mode;
    screen->item = item;
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// When the screen cannot be built, the caller still gets an empty scene rather than null.
CCScene* vqEvaluationEditQuestionScene::scene(EvalutionQuestionInfo* question, int mode, const stEvaluationItem& item) {
    vqEvaluationEditQuestionScene* screen = create(question, mode, item);
    return screen ? CEasyScene::SceneHolding(screen) : CCScene::create();
}

vqEvaluationEditQuestionScene::~vqEvaluationEditQuestionScene() {
    CC_SAFE_RELEASE(question);
    CC_SAFE_RELEASE(created);
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(manager);
}

// The new manager is retained before the old one is released, so setting the same object again
// cannot destroy it in between.
void vqEvaluationEditQuestionScene::SetManager(vqEvalutionMgrData* data) {
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(manager);
    manager = data;
}

// Fails when the layout, the save button, the title field or the option row is missing; the other
// controls are optional.
bool vqEvaluationEditQuestionScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    BindPopSceneOnClick(root->FindByName("Button_3"));
    // The layout holds two save buttons, one for edit mode and one for the rest. The one that
    // doesn't fit the mode is hidden further down.
    auto* save = FindChildAs<CLCButton>(root, mode == kEditMode ? "Button_65" : "Button_65_0");
    CLCBase* other = root->FindByName(mode == kEditMode ? "Button_65_0" : "Button_65");
    questionField = FindChildAs<CLCEdit>(root, "TextField_72");
    CLCBase* row = root->FindByName("Panel_32");
    if (!save || !questionField || !row)
        return false;
    if (other)
        other->setVisible(false);
    // The mode travels as the handler's user data, packed into the pointer itself, so OnSave casts
    // it back to an integer and must never dereference it.
    save->event.SetHandler(this, event_selector(vqEvaluationEditQuestionScene::OnSave),
                           reinterpret_cast<void*>(static_cast<intptr_t>(mode)));
    if (mode == kNewMode) {
        std::string title;
        FormatRscString(&title, "@eva_new_label", item.name.c_str());
        if (auto* label = FindChildAs<CLCText>(root, "Label_6"))
            label->SetText(title.c_str());
    }
    // The template has to leave the layout before any row is added, since the rows are clones of
    // it. Its own position becomes that of the first row.
    rowTemplate = CLCBase::TakeOut(row);
    nextRowY = rowTemplate->getPositionY();
    if (question) {
        questionField->SetText(question->title.c_str());
        // One row per option the question has: another count than four must not read rows that do not exist.
        for (size_t i = 0; i < question->options.size() && i < EvalutionQuestionInfo::kMaxOptions; ++i)
            AddOptionRow(question->options[i], static_cast<int>(i));
    } else {
        questionField->SetText("");
        for (int i = 0; i < kNewOptions; ++i)
            AddOptionRow(nullptr, i);
    }
    return true;
}

// Rows stack downwards: y grows upwards in cocos2d, so each row lowers the next position by the
// template's height. With a start of 300 and a height of 40, the rows sit at 300, 260 and 220.
void vqEvaluationEditQuestionScene::AddOptionRow(TOptionInfo* option, int index) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return;
    row->setVisible(true);
    row->setPositionY(nextRowY);
    nextRowY -= rowTemplate->getContentSize().height;
    Root()->addChild(row);
    FillOptionRow(row, option, index);
}

void vqEvaluationEditQuestionScene::FillOptionRow(CLCBase* row, TOptionInfo* option, int index) {
    CLCBase* contentPanel = row->FindByName("Panel_73");
    CLCBase* scorePanel = row->FindByName("Panel_73_0");
    // Both input fields have the same name, so each is looked up inside its own panel; a search
    // from the row could not tell them apart.
    auto* content = contentPanel ? FindChildAs<CLCEdit>(contentPanel, "TextField_74") : nullptr;
    auto* score = scorePanel ? FindChildAs<CLCEdit>(scorePanel, "TextField_74") : nullptr;
    if (!content || !score)
        return;
    std::string label;
    if (option) {
        label = option->label + ".";
        content->SetPlainText(option->content);
        score->SetPlainText(std::to_string(option->score));
    } else {
        // Defaults follow the index: row 0 becomes "A." with score 5, row 1 "B." with 4, row 3
        // "D." with 2.
        label = std::string(1, static_cast<char>('A' + index)) + ".";
        content->SetPlainText("");
        score->SetPlainText(std::to_string(kDefaultTopScore - index));
    }
    if (auto* letter = FindChildAs<CLCText>(row, "Label_33"))
        letter->SetText(label.c_str());
    // Both lists grow together, and only when both fields were found, so one index addresses the
    // text and the score of the same row.
    contentFields.push_back(content);
    scoreFields.push_back(score);
}

// Returns the text for the first problem found, or an empty string when the form can be saved. The
// title comes first, then each row's text, its score and the score's format. Rows are numbered
// from 1 in the message, so a blank text in row B reports 2.
std::string vqEvaluationEditQuestionScene::FirstRefusal(const std::string& title) const {
    if (title.empty())
        return GetRscString("@eva_question_content_isnull", "");
    for (size_t i = 0; i < contentFields.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        int score = 0;
        if (Trimmed(contentFields[i]->GetText()).empty())
            return OptionText("@eva_option_content_isnull", n);
        if (Trimmed(scoreFields[i]->GetText()).empty())
            return OptionText("@eva_option_score_isnull", n);
        if (!ParseOptionScore(scoreFields[i]->GetText(), &score))
            return OptionText("@eva_option_score_isnotdigit", n);
    }
    return "";
}

// A refused form stays open with its input intact. Without a manager nothing is stored and the
// screen stays open too.
bool vqEvaluationEditQuestionScene::OnSave(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string title = Trimmed(questionField->GetText());
    const std::string refusal = FirstRefusal(title);
    if (!refusal.empty()) {
        // A refusal starting with '@' is treated as a text key and looked up; other text is shown
        // as it is.
        ShowRefusal(refusal[0] == '@' ? GetMsgString(refusal.c_str(), "") : refusal);
        if (title.empty())
            questionField->Focus();
        return true;
    }
    if (!manager)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kEditMode)
        SaveEdit(title);
    else
        SaveNew(title);
    manager->listDirty = true;
    manager->templateModified = true;
    CCDirector::sharedDirector()->popScene();
    return true;
}

// Writes straight into the question passed to create. Options are matched to rows by position and
// keep their labels; the scores were already checked by FirstRefusal.
void vqEvaluationEditQuestionScene::SaveEdit(const std::string& title) {
    if (!question)
        return;
    question->title = title;
    // A question added in this editing is still new to the server: as a change it would overwrite another.
    if (question->state != EvalutionQuestionInfo::kAdded)
        question->state = EvalutionQuestionInfo::kChanged;
    for (size_t i = 0; i < contentFields.size() && i < question->options.size(); ++i) {
        TOptionInfo* option = question->options[i];
        option->content = contentFields[i]->GetText();
        ParseOptionScore(scoreFields[i]->GetText(), &option->score);
    }
}

// Uses the manager unchecked, so it may run only after OnSave's null test.
void vqEvaluationEditQuestionScene::SaveNew(const std::string& title) {
    CC_SAFE_RELEASE_NULL(created);
    created = new EvalutionQuestionInfo();
    created->title = title;
    for (size_t i = 0; i < contentFields.size(); ++i) {
        int score = 0;
        ParseOptionScore(scoreFields[i]->GetText(), &score);
        // The stored label is the bare letter, such as "A"; the dot is added only when a row is
        // displayed.
        created->AddOption(1, std::string(1, static_cast<char>('A' + i)), contentFields[i]->GetText(), score);
    }
    created->itemId = manager->newQuestionItem;
    created->localKey = MakeRandomMd5Id();
    created->state = EvalutionQuestionInfo::kAdded;
    // The question's fresh random key is also stored as the manager's scroll key, so the new entry
    // can be identified by it.
    manager->scrollKey = created->localKey;
    // The manager's list takes a reference of its own; the editor keeps the one it made.
    created->retain();
    manager->AddQuestion(created, manager->newQuestionItem);
}
