/*
 * Shows a survey template as read-only rows. The record's content text is parsed into questions,
 * and each becomes a kind title, a text box and, if it has options, a switch row. Rows are
 * appended in group 0 under a running position, so the order of the calls is the order on screen.
 * The two remaining hooks open a survey made from the template and supply its editor.
 */
#include "features/teaching_resources/older/survey/CRscRshShow.h"

#include "app/public/vqSurveyQuestionServices.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/survey/CRscRshEdit.h"
#include "features/teaching_resources/older/survey/vqRshTemplateContent.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"

using namespace cocos2d;

namespace {

constexpr int kReadOnlyFlags = 33;
constexpr int kCurrentDesign = 1;
constexpr ccColor3B kKindBackground = {215, 245, 215};

const CRscTemplateShow::Texts kTexts = {
    "@rsh_show_title", "@rsh_show_reference",   "@rsh_show_edit",       "@rsh_show_delete",
    "@rsh_show_audit", "@weike_delete_confirm", "@rsh_delete_successed"};

}  // namespace

CRscRshShow* CRscRshShow::create() {
    auto* screen = new CRscRshShow();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRscRshShow::scene() {
    CRscRshShow* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CRscRshShow::CRscRshShow() : CRscTemplateShow(kType, kTexts) {}

void CRscRshShow::AddContent() {
    vqRshTemplateContent content;
    // The result is not needed: text that fails to parse leaves the question list empty, and just
    // the closing bar is added.
    vqRshTemplateContent::Read(record->content, &content);
    for (const vqRshTemplateQuestion& question : content.questions)
        RenderQuestion(question);
    AddBar(0, nextPosition++);
}

void CRscRshShow::RenderQuestion(const vqRshTemplateQuestion& question) {
    const std::string key = GetSurveyQuestionServices().KindName(question.questionType, question.contentType);
    CLCTitle* kind = CLCTitle::create();
    // A kind without a name still gets its title row, with empty text.
    kind->SetTitle(key.empty() ? "" : GetRscString(key.c_str(), ""), Width());
    kind->layerColor = kKindBackground;
    Append(kind, 0, nextPosition++);
    CLCEdit* text = CLCEdit::create();
    text->editable = false;
    text->editFlags = kReadOnlyFlags;
    text->fontSize = FontSize();
    text->minHeight = FontSize();
    // The box may grow from one to thirty times the font size: at size 20, from 20 to 600.
    text->maxHeight = 30 * FontSize();
    text->SetLayoutWidth(Width());
    text->SetContent(question.content.c_str());
    Append(text, 0, nextPosition++);
    // The reader fills options for choice questions only, so a fill-in question ends here.
    if (question.options.empty())
        return;
    CLCSwitchs* options = CLCSwitchs::create();
    // The flag is true for single choice and false for multiple choice.
    options->InitSwitchs(question.questionType == 1, Width());
    options->fontSize = FontSize();
    options->interactive = false;
    for (size_t i = 0; i < question.options.size(); ++i) {
        // The option at index 1 with the text "Blue" is shown as "B.Blue".
        const std::string item = vqRshTemplateContent::OptionLetter(i) + "." + question.options[i];
        options->AddItem(item.c_str(), false, static_cast<int>(i));
    }
    Append(options, 0, nextPosition++);
}

bool CRscRshShow::OpenReference() {
    // The parameter holds a pointer to an int, which must still be alive here; an unset one counts
    // as not current.
    auto* design = static_cast<int*>(GetGlobalParam("ResearchType"));
    return GetSurveyQuestionServices().OpenEditorFromTemplate(design && *design == kCurrentDesign,
                                                              &surveySent);
}

CCScene* CRscRshShow::MakeEditor() {
    return CRscRshEdit::scene();
}
