#include "features/evaluation/second/templates/vqNewEvaluationEditQuestionScene.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationDigits.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateBoxes.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using namespace vqNewEvaluationTemplateBoxes;

namespace {

enum Template { kStemRow, kAddRow, kOptionRow };
const char* const kTemplateNames[] = {"tigan", "tianj", "xuanx"};
constexpr int kStemValue = -1;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

std::string Trimmed(const char* text) {
    std::string value = text ? text : "";
    vq_trim(&value, true, true);
    return value;
}

std::string Numbered(const char* format, int n) {
    std::string text;
    FormatRscString(&text, format, n);
    return text;
}

std::string Letter(size_t index) {
    return std::string(1, static_cast<char>('A' + index)) + ".";
}

NewEvalutionQuestionInfo* CopyOf(const NewEvalutionQuestionInfo& source) {
    auto* copy = new NewEvalutionQuestionInfo();
    copy->questionId = source.questionId;
    copy->number = source.number;
    copy->titleId = source.titleId;
    copy->content = source.content;
    copy->modState = source.modState;
    copy->localKey = source.localKey;
    // Every stored option, also past the editor's six: a save must not drop any.
    for (const TOptionInfoEva* option : source.options)
        copy->AddOption(option->itemId, option->content, option->score)->label = option->label;
    return copy;
}

NewEvalutionQuestionInfo* NewQuestion(int titleId) {
    auto* question = new NewEvalutionQuestionInfo();
    question->titleId = titleId;
    question->modState = NewEvalutionQuestionInfo::kAdded;
    question->localKey = MakeRandomMd5Id();
    for (int i = 0; i < vqNewEvaluationEditQuestionScene::kNewOptions; ++i)
        question->AddOption(i + 1, "", vqNewEvaluationEditQuestionScene::kTopScore - i);
    return question;
}

}  // namespace

vqNewEvaluationEditQuestionScene* vqNewEvaluationEditQuestionScene::create(NewEvalutionQuestionInfo* question,
                                                                           int mode,
                                                                           const stEvaTitleName* title) {
    if ((mode == kEditMode && !question) || (mode != kEditMode && mode != kNewMode))
        return nullptr;
    auto* screen = new vqNewEvaluationEditQuestionScene();
    screen->mode = mode;
    if (title)
        screen->title = *title;
    if (mode == kEditMode) {
        screen->question = question;
        question->retain();
        screen->edited = CopyOf(*question);
        screen->positional = false;
    } else {
        screen->edited = NewQuestion(screen->title.titleId);
    }
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationEditQuestionScene::scene(NewEvalutionQuestionInfo* question, int mode,
                                                 const stEvaTitleName* title) {
    vqNewEvaluationEditQuestionScene* screen = create(question, mode, title);
    return screen ? CEasyScene::SceneHolding(screen) : CCScene::create();
}

vqNewEvaluationEditQuestionScene::~vqNewEvaluationEditQuestionScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    CC_SAFE_RELEASE(edited);
    CC_SAFE_RELEASE(question);
}

void vqNewEvaluationEditQuestionScene::SetManager(vqNewEvalutionMgrData* lent) {
    manager = lent;
}

void vqNewEvaluationEditQuestionScene::SetParams(const stNewEvaluationParam& given) {
    param = given;
    if (mode == kNewMode && title.titleId != 0)
        param.titleId = title.titleId;
    if (edited->titleId == 0)
        edited->titleId = param.titleId;
}

bool vqNewEvaluationEditQuestionScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* top = root->FindByName("ding");
    CLCBase* panel = root->FindByName("timu");
    list = panel ? FindChildAs<CLCListView>(panel, "leib") : nullptr;
    auto* save = panel ? FindChildAs<CLCButton>(panel, "xiu") : nullptr;
    if (!top || !list || !save)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    vqNewEvaluationRows::Hide(top, "Button_48_0");
    for (const char* name : {"bianq", "piaoqian"})
        if (CLCBase* other = root->FindByName(name))
            other->removeFromParent();
    if (mode == kEditMode) {
        vqNewEvaluationRows::SetText(top, "txt", GetRscString("@eva_edit_qustion", ""));
    } else {
        std::string heading;
        FormatRscString(&heading, "@eva_new_label", title.titleName.c_str());
        vqNewEvaluationRows::SetText(top, "txt", heading);
        save->SetText("@eva_confirm_add");
    }
    save->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnSave), AsData(mode));
    for (int i = 0; i < 3; ++i)
        if (!(templates[i] = CLCBase::TakeTemplate(list, kTemplateNames[i])))
            return false;
    BuildList();
    return stemField != nullptr;
}

void vqNewEvaluationEditQuestionScene::BuildList() {
    list->listView->RemoveAllCells();
    optionRows.clear();
    contentFields.clear();
    scoreFields.clear();
    CLCBase* stem = CLCBase::Clone(templates[kStemRow]);
    stemField = stem ? FindChildAs<CLCEdit>(stem, "TextField_2") : nullptr;
    if (!stemField)
        return;
    stem->setVisible(true);
    list->AddItem(stem, -1);
    if (!edited->content.empty())
        stemField->SetPlainText(edited->content);
    stemField->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnTextChanged),
                                AsData(kStemValue));
    for (size_t i = 0; i < edited->options.size(); ++i)
        AddOptionRow(i);
    if (CLCBase* add = CLCBase::Clone(templates[kAddRow])) {
        add->setVisible(true);
        add->layoutOrder = 3;
        list->AddItem(add, -1);
        if (auto* button = FindChildAs<CLCButton>(add, "jia")) {
            button->setVisible(edited->options.size() < kMaxOptions);
            button->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnOptionButton),
                                     AsData(kAddOption));
        }
    }
    list->listView->Reload();
}

void vqNewEvaluationEditQuestionScene::AddOptionRow(size_t index) {
    TOptionInfoEva* option = edited->options[index];
    if (positional) {
        option->score = kTopScore - static_cast<int>(index);
        option->label = Letter(index);
    }
    CLCBase* row = CLCBase::Clone(templates[kOptionRow]);
    CLCBase* contentPanel = row ? row->FindByName("Panel_73") : nullptr;
    CLCBase* scorePanel = row ? row->FindByName("Panel_73_0") : nullptr;
    auto* content = contentPanel ? FindChildAs<CLCEdit>(contentPanel, "tf01") : nullptr;
    auto* score = scorePanel ? FindChildAs<CLCEdit>(scorePanel, "tf02") : nullptr;
    if (!content || !score)
        return;
    row->setVisible(true);
    row->layoutOrder = 2;
    row->layoutSubOrder = static_cast<int>(index) + 1;
    list->AddItem(row, -1);
    vqNewEvaluationRows::SetText(row, "t1", option->label);
    content->SetPlainText(option->content);
    score->SetPlainText(std::to_string(option->score));
    const int value = 2 * static_cast<int>(index);
    content->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnTextChanged),
                              AsData(value));
    score->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnTextChanged),
                            AsData(value + 1));
    if (auto* remove = FindChildAs<CLCButton>(row, "shanc")) {
        remove->setVisible(index >= kMinOptions);
        remove->setTag(static_cast<int>(index));
        remove->event.SetHandler(this, event_selector(vqNewEvaluationEditQuestionScene::OnOptionButton),
                                 AsData(kRemoveOption));
    }
    optionRows.push_back(row);
    contentFields.push_back(content);
    scoreFields.push_back(score);
}

void vqNewEvaluationEditQuestionScene::ReadFields() {
    if (!stemField)
        return;
    edited->content = stemField->GetText() ? stemField->GetText() : "";
    for (size_t i = 0; i < contentFields.size() && i < edited->options.size(); ++i) {
        edited->options[i]->content = contentFields[i]->GetText() ? contentFields[i]->GetText() : "";
        ParseOptionScore(scoreFields[i]->GetText(), &edited->options[i]->score);
    }
}

bool vqNewEvaluationEditQuestionScene::OnTextChanged(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    ReadFields();
    return true;
}

bool vqNewEvaluationEditQuestionScene::OnOptionButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ReadFields();
    std::vector<TOptionInfoEva*>& options = edited->options;
    if (userData == AsData(kAddOption)) {
        if (options.size() >= kMaxOptions)
            return true;
        edited->AddOption(0, "", 0);
    } else {
        const int index = p1 ? static_cast<CCNode*>(p1)->getTag() : -1;
        if (index < static_cast<int>(kMinOptions) || static_cast<size_t>(index) >= options.size() ||
            options.size() <= kMinOptions)
            return true;
        options[index]->release();
        options.erase(options.begin() + index);
    }
    positional = true;
    BuildList();
    return true;
}

std::string vqNewEvaluationEditQuestionScene::FirstRefusal() const {
    for (size_t i = 0; i < contentFields.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        int score = 0;
        if (Trimmed(contentFields[i]->GetText()).empty())
            return Numbered("@eva_option_content_isnull", n);
        if (Trimmed(scoreFields[i]->GetText()).empty())
            return Numbered("@eva_option_score_isnull", n);
        if (!ParseOptionScore(scoreFields[i]->GetText(), &score))
            return Numbered("@eva_option_score_isnotdigit", n);
    }
    return "";
}

bool vqNewEvaluationEditQuestionScene::OnSave(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (saving || !manager)
        return true;
    if (Trimmed(stemField->GetText()).empty()) {
        ShowRefusal(Text("@eva_question_content_isnull"));
        stemField->Focus();
        return true;
    }
    const std::string refusal = FirstRefusal();
    if (!refusal.empty()) {
        ShowRefusal(refusal);
        return true;
    }
    ReadFields();
    edited->content = Trimmed(stemField->GetText());
    for (size_t i = 0; i < contentFields.size() && i < edited->options.size(); ++i)
        edited->options[i]->content = Trimmed(contentFields[i]->GetText());
    Send();
    return true;
}

void vqNewEvaluationEditQuestionScene::Send() {
    int value = 1;
    if (mode == kEditMode) {
        // A question added in this editing is still new to the server.
        if (edited->modState != NewEvalutionQuestionInfo::kAdded)
            edited->modState = NewEvalutionQuestionInfo::kChanged;
    } else {
        edited->modState = NewEvalutionQuestionInfo::kAdded;
        manager->editedText = edited->localKey;
        value = 2;
    }
    manager->listDirty = true;
    manager->templateModified = true;
    saving = manager->SaveQuestion(
        edited, param, this, evaluation_selector(vqNewEvaluationEditQuestionScene::OnQuestionSaved), value);
}

void vqNewEvaluationEditQuestionScene::OnQuestionSaved(int status, int) {
    saving = false;
    if (status != vqNewEvalutionMgrData::kStatusOk) {
        ShowOk(mode == kNewMode ? "@eva_add_evatype_failed" : "@eva_eidt_failed");
        return;
    }
    manager->listDirty = true;
    manager->templateModified = true;
    if (mode == kEditMode) {
        // The manager's list takes a reference of its own in place of the stored question.
        edited->retain();
        manager->PutQuestion(edited, edited->titleId);
    }
    CCDirector::sharedDirector()->popScene();
}
