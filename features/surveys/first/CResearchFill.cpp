/*
 * Shows a survey's questions as pages, keeps the answers in the survey's own JSON and posts them
 * on submit. The screen takes its record from the global params and lists the questions in the
 * page table, which asks for a cell per page. A cell reads the stored answers when it is built and
 * writes them back on a tap or edit, so a page can be dropped and built again. Living cells are
 * registered with the screen, which has them write before a new page, a save or a submit; the
 * checks and the posted form then read that JSON.
 */
#include "features/surveys/first/CResearchFill.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CResearchAnswers.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchPageParts.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kNoteGround = {250, 250, 250};
constexpr ccColor3B kTextGround = {240, 240, 240};
constexpr int kOkButton = 1000;
constexpr int kTableZOrder = 100;

vqJson* ObjectOf(vqJsonNode* node) {
    return node ? node->getObject() : nullptr;
}

}  // namespace

CProblemTableCell* CProblemTableCell::create(CResearchFill* screen) {
    auto* cell = new (std::nothrow) CProblemTableCell(screen);
    if (!cell || !cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    screen->AddLiveCell(cell);
    return cell;
}

// Its answers were written as they were given: nothing is written from here.
CProblemTableCell::~CProblemTableCell() {
    if (screen)
        screen->RemoveLiveCell(this);
}

// Fills a new cell; a second call would append a second set of rows. Sizes follow the vertical
// design scale: at 0.5 the margin is 30, the gap 20 and the font 30. Returns false, before a child
// is added, when the question's kind has no label.
bool CProblemTableCell::SetQuestion(vqJson* record, int position, const CCSize& size) {
    const float scale = GetScreenStateServices().GetDesignScales().y;
    margin = 60 * scale;
    gap = 40 * scale;
    fontSize = 60 * scale;
    question = record;
    index = position;
    viewSize = size;
    questionType = question->getInt("question_type", CResearchAnswers::kSingle);
    typeLabel = CResearchPageParts::KindLabel(questionType, fontSize);
    if (!typeLabel)
        return false;
    setViewSize(size);
    setDirection(extension::kCCScrollViewDirectionVertical);
    getContainer()->addChild(typeLabel);
    flagLabels = CResearchPageParts::FlagLabels(question, fontSize, CResearchPageParts::kRed,
                                                CResearchPageParts::kGrey);
    for (CCLabelTTF* label : flagLabels)
        getContainer()->addChild(label);

    text = CResearchPageParts::QuestionText(question, index, size.width - 2 * margin, fontSize * 2, fontSize);
    textBackground = CCLayerColor::create(ccc4(kTextGround.r, kTextGround.g, kTextGround.b, 255));
    // Added before the text, so that it is drawn behind it.
    getContainer()->addChild(textBackground);
    getContainer()->addChild(text);

    std::vector<vqJsonNode*>* options = question->getArray("options_body");
    // An element that is no object still gets its row, because rows and JSON options are matched
    // by index later. Without an options array the page has only its labels and text.
    for (size_t i = 0; options && i < options->size(); ++i)
        AddOption(ObjectOf((*options)[i]), static_cast<int>(i));
    Layout();
    return true;
}

// Adds one option's widgets and keeps the vectors in step: a label for either kind, then a field,
// or a box, a mark and a checked entry. Layout and WriteAnswers rely on index i meaning option i.
// A null option gives an empty field or an unchecked box.
void CProblemTableCell::AddOption(vqJson* option, int position) {
    const float width = viewSize.width - 2 * margin;
    if (questionType == CResearchAnswers::kFillIn) {
        // Fill-ins get an empty label, so that the label count equals the option count for them
        // too.
        optionLabels.push_back(CResearchPageParts::Label("", fontSize, kBlack));
        CFrameRichEdit::Style style;
        style.size = CCSize(width, fontSize * 1.5f);
        auto* field = CFrameRichEdit::create();
        field->InitWithSize(style);
        field->GetEditor()->SetFontSize(fontSize);
        // Set before the handler: a change event raised here would reach WriteAnswers while
        // fillEdits still lacks this field.
        field->GetEditor()->SetText(option ? option->getString("fill", "") : "");
        field->GetEditor()->SetHandler(this, event_selector(CProblemTableCell::OnFillEvent), field);
        fillEdits.push_back(field);
        getContainer()->addChild(field);
    } else {
        const bool single = questionType == CResearchAnswers::kSingle;
        const bool on = option && option->getInt("on", 0) == 1;
        // Both pictures are made and one is shown. With on true, the pass for false hides the
        // plain box and the pass for true shows the mark.
        for (bool pressed : {false, true}) {
            CCSprite* box = CResearchPageParts::CheckBox(single, pressed, fontSize);
            box->setVisible(pressed == on);
            getContainer()->addChild(box);
            (pressed ? checkMarks : checkBoxes).push_back(box);
        }
        checked.push_back(on);
        optionLabels.push_back(CResearchPageParts::Label(CRshStatistics::OptionLabel(position, option),
                                                         fontSize, kBlack, width - fontSize * 1.5f));
    }
    getContainer()->addChild(optionLabels.back());
}

// Measures first, then places from the top down; y is the top edge of what comes next. With margin
// 60, gap 40, a kind label of 60, a text of 120 and three option labels of 60, the sum is 340 + 3
// * 100 + 120 = 760. In a view 1000 high the page becomes 1000, y starts at 900 and the options
// stand at 600, 500 and 400. Both passes must count the same gaps, or the last rows leave the
// page.
void CProblemTableCell::Layout() {
    float height = 2 * gap + typeLabel->getContentSize().height + text->getViewSize().height + 2 * gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        height += optionLabels[i]->getContentSize().height + gap;
        if (i < fillEdits.size())
            height += fillEdits[i]->getContentSize().height + 2 * gap;
    }
    height = std::max(height + 2 * margin, viewSize.height);
    setContentSize(CCSize(viewSize.width, height));
    float y = height - margin - gap;
    typeLabel->setPosition(ccp(margin, y));
    float x = margin + typeLabel->getContentSize().width + gap;
    for (CCLabelTTF* label : flagLabels) {
        label->setPosition(ccp(x, y));
        x += label->getContentSize().width + gap;
    }
    y -= typeLabel->getContentSize().height + gap;
    const CCSize textSize = text->getViewSize();
    text->setPosition(ccp(margin, y - textSize.height));
    textBackground->setContentSize(CCSize(textSize.width + 2 * gap, textSize.height + 2 * gap));
    textBackground->setPosition(ccp(margin - gap, y - textSize.height - gap));
    y -= textSize.height + 2 * gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        const float indent = i < checkBoxes.size() ? fontSize * 1.5f : 0;
        optionLabels[i]->setPosition(ccp(margin + indent, y));
        if (i < checkBoxes.size()) {
            checkBoxes[i]->setPosition(ccp(margin, y - fontSize / 2));
            checkMarks[i]->setPosition(checkBoxes[i]->getPosition());
        }
        y -= optionLabels[i]->getContentSize().height + gap;
        if (i < fillEdits.size()) {
            fillEdits[i]->setPosition(ccp(margin, y - fillEdits[i]->getContentSize().height));
            y -= fillEdits[i]->getContentSize().height + 2 * gap;
        }
    }
    // The least offset is view height minus page height, which brings the top of the page into
    // view: 1000 - 1500 gives -500.
    setContentOffset(minContainerOffset());
}

// Compares in world coordinates. A row's hit area runs from the left edge of its box to the right
// end of its label, and from the lower of their bottoms to the label's top, so a tap on the words
// counts too.
bool CProblemTableCell::OnTap(const CCPoint& point) {
    if (questionType == CResearchAnswers::kFillIn)
        return false;
    for (size_t i = 0; i < checkBoxes.size(); ++i) {
        const CCPoint from = checkBoxes[i]->convertToWorldSpace(CCPointZero);
        const CCPoint to = optionLabels[i]->convertToWorldSpace(
            ccp(optionLabels[i]->getContentSize().width, optionLabels[i]->getContentSize().height));
        const float bottom = std::min(from.y, optionLabels[i]->convertToWorldSpace(CCPointZero).y);
        if (point.x >= from.x && point.x <= to.x && point.y >= bottom && point.y <= to.y) {
            ToggleOption(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// For a single choice, checking one option clears the others, and tapping the checked one leaves
// none: from {1, 0, 0} a tap on option 2 gives {0, 0, 1}, a second tap {0, 0, 0}. Otherwise only
// the tapped entry changes. Fill-ins have no checked entries, so the range test turns them away.
void CProblemTableCell::ToggleOption(int option) {
    if (option < 0 || option >= static_cast<int>(checked.size()))
        return;
    const bool single = questionType == CResearchAnswers::kSingle;
    const bool on = !checked[option];
    for (size_t i = 0; i < checked.size(); ++i) {
        const bool state = static_cast<int>(i) == option ? on : (single && on ? false : checked[i]);
        checked[i] = state;
        checkBoxes[i]->setVisible(!state);
        checkMarks[i]->setVisible(state);
    }
    WriteAnswers();
}

bool CProblemTableCell::IsChecked(int option) const {
    return option >= 0 && option < static_cast<int>(checked.size()) && checked[option];
}

CFrameRichEdit* CProblemTableCell::GetFillEdit(int option) const {
    return option >= 0 && option < static_cast<int>(fillEdits.size()) ? fillEdits[option] : nullptr;
}

// A field that grew takes the page's layout again, up to a fifth of the view.
bool CProblemTableCell::OnFillEvent(int id, void*, void*, void* field) {
    if (id == CRichEdit::kEventChanged)
        WriteAnswers();
    if (id != CRichEdit::kEventLayout || !field)
        return false;
    auto* frame = static_cast<CFrameRichEdit*>(field);
    CRichEdit* editor = frame->GetEditor();
    // The field follows its text between 1.2 font sizes and a fifth of the view: with a font of 60
    // and a view of 1500, 130 stays and 400 becomes 300. std::clamp needs ordered bounds, hence a
    // view at least six font sizes high.
    const float wanted =
        std::clamp(editor->getContainer()->getContentSize().height, fontSize * 1.2f, viewSize.height / 5);
    if (std::abs(wanted - editor->getViewSize().height) > 1) {
        editor->setViewSize(CCSize(editor->getViewSize().width, wanted));
        frame->FitToEditor();
        Layout();
    }
    return false;
}

bool CProblemTableCell::WriteAnswers() {
    std::vector<vqJsonNode*>* options = question ? question->getArray("options_body") : nullptr;
    // With a different count the rows no longer match the JSON by index, so nothing is written.
    if (!options || options->size() != optionLabels.size())
        return false;
    for (size_t i = 0; i < options->size(); ++i) {
        vqJson* option = ObjectOf((*options)[i]);
        if (!option)
            continue;
        // An unchecked option loses its "on" key instead of getting 0; AddOption reads a missing
        // key as 0.
        if (questionType == CResearchAnswers::kFillIn)
            option->setStdString("fill", fillEdits[i]->GetEditor()->GetPlainText());
        else if (checked[i])
            option->setInt("on", 1);
        else
            option->remove("on", true);
    }
    return true;
}

CProblemTableView* CProblemTableView::create(CResearchFill* screen, const CCSize& size) {
    auto* view = new (std::nothrow) CProblemTableView(screen);
    if (!view || !view->InitWithViewSize(size)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CCNode* CProblemTableView::CreatePageNode(int page) {
    if (page < 0 || page >= NumberOfPages())
        return nullptr;
    // A live cell of the same question may hold newer state than the JSON, from which the new cell
    // is filled.
    screen->CollectAnswers();
    CProblemTableCell* cell = CProblemTableCell::create(screen);
    if (!cell || !cell->SetQuestion(questions[page], page, getViewSize()))
        return nullptr;
    return cell;
}

CResearchFill* CResearchFill::create() {
    auto* screen = new (std::nothrow) CResearchFill();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchFill::scene() {
    return SceneHolding(create());
}

// Cells and table are children and can outlast this body, until the base destructor frees them.
// The cells are detached because their destructors would otherwise erase from a vector that is
// already destroyed.
CResearchFill::~CResearchFill() {
    for (CProblemTableCell* cell : liveCells)
        cell->Detach();
    if (table)
        table->ClearHandler();
    CC_SAFE_RELEASE(record);
}

bool CResearchFill::init() {
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    // A pointer to the list scene's own flag, not a copy: the 1 written after a submit is read
    // there on its next entry.
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!record || !forceUpdate || !record->detail)
        return false;
    record->retain();
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!main || !GetWidget("top", "back") || !GetWidget("bottom", "prev") || !GetWidget("bottom", "next") ||
        !GetWidget("bottom", "submit"))
        return false;
    const CCSize size(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    table = CProblemTableView::create(this, size);
    if (!table)
        return false;
    table->setPosition(ccp(main->getPosition().x * layoutScaleX, main->getPosition().y * layoutScaleY));
    table->SetHandler(this, event_selector(CResearchFill::OnPageChanged), nullptr);
    addChild(table, kTableZOrder);
    SetTouchHandler("top", "back", toucheventselector(CResearchFill::OnBackButton));
    SetTouchHandler("bottom", "prev", toucheventselector(CResearchFill::OnPrevButton));
    SetTouchHandler("bottom", "next", toucheventselector(CResearchFill::OnNextButton));
    SetTouchHandler("bottom", "submit", toucheventselector(CResearchFill::OnSubmitButton));
    std::vector<vqJsonNode*>* questions = record->detail->getArray("detail");
    for (size_t i = 0; questions && i < questions->size(); ++i) {
        if (vqJson* question = ObjectOf((*questions)[i]))
            table->questions.push_back(question);
    }
    // The pages are counted from the questions vector, so it has to be filled first.
    table->reloadData();
    table->ScrollToPage(0, false);
    return true;
}

void CResearchFill::RemoveLiveCell(CProblemTableCell* cell) {
    liveCells.erase(std::remove(liveCells.begin(), liveCells.end(), cell), liveCells.end());
}

CProblemTableCell* CResearchFill::GetLiveCell(int index) const {
    for (CProblemTableCell* cell : liveCells) {
        if (cell->GetIndex() == index)
            return cell;
    }
    return nullptr;
}

// Moves the answers into the record's JSON and goes no further; SaveDetailCache calls this and
// then has the record save them. Pages already freed are not visited: their answers were written
// when they changed.
void CResearchFill::CollectAnswers() {
    for (CProblemTableCell* cell : liveCells)
        cell->WriteAnswers();
}

void CResearchFill::SaveDetailCache() {
    CollectAnswers();
    record->SaveDetailCache();
}

// Left by any road: the answers so far stay in the detail cache while its owner still holds it.
void CResearchFill::onExit() {
    if (!submitted)
        SaveDetailCache();
    CEasyScene::onExit();
}

void CResearchFill::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    SaveDetailCache();
    CCDirector::sharedDirector()->popScene();
}

bool CResearchFill::OnPageChanged(int id, void*, void* page, void*) {
    if (id != CPageTableView::kEventPageChanged)
        return false;
    CRichEdit::DetachActiveEdit();
    auto* number = dynamic_cast<ui::Label*>(GetWidget("top", "number"));
    if (number) {
        // The page comes as a zero-based number packed in the pointer: 2 with ten pages shows
        // 3/10. Two ints of up to 11 characters, the slash and the ending zero fit in 32 bytes.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(reinterpret_cast<intptr_t>(page)) + 1,
                      table->NumberOfPages());
        number->setText(text);
    }
    return true;
}

void CResearchFill::ShowNote(const char* text) {
    ShowTouchClearMsgBox(text, CTouchClearMsg::kOk, nullptr, nullptr, kBlack, kNoteGround);
}

void CResearchFill::OnPrevButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED && !table->PreviousPage())
        ShowNote(GetMsgString("@msg_research_view_noprev"));
}

void CResearchFill::OnNextButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED && !table->NextPage())
        ShowNote(GetMsgString("@msg_research_view_nonext"));
}

// Collects before checking, because Unanswered reads the JSON. Open must-answer questions stop the
// submit; open optional ones only ask for confirmation, and with none of either the post goes out
// at once. With both kinds open only the must-answer numbers are shown.
void CResearchFill::OnSubmitButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CollectAnswers();
    std::vector<int> mustAnswer, optional;
    CResearchAnswers::Unanswered(record->detail, &mustAnswer, &optional);
    std::string text;
    if (!mustAnswer.empty()) {
        FormatMsgString(&text, GetRscString("@msg_research_notfillover", "%s"),
                        CResearchAnswers::JoinNumbers(mustAnswer).c_str());
        ShowNote(text.c_str());
        return;
    }
    if (!optional.empty()) {
        FormatMsgString(&text, GetRscString("@msg_research_notfilloveroption", "%s"),
                        CResearchAnswers::JoinNumbers(optional).c_str());
        ShowTouchClearMsgBox(text.c_str(), CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                             event_selector(CResearchFill::OnSubmitConfirmed), kWhite, kTeal);
        return;
    }
    Submit();
}

bool CResearchFill::OnSubmitConfirmed(int id, void*, void*, void*) {
    if (id == kOkButton)
        Submit();
    return true;
}

void CResearchFill::Submit() {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("zone_id", record->zone);
    form.add("detail", CResearchAnswers::SubmitDetail(record->detail).c_str());
    form.add("device", vqApp::GetDeviceName().c_str());
    // Shown before the post and hidden by the reply; a post that could not be started has to take
    // the box down itself.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->PostForm(kSubmitPath, this, httpresponse_selector(CResearchFill::OnSubmitReply), nullptr,
                          true, &form))
        GetDialogServices().HideWaitingBox();
}

// After a failed result the screen stays open with the answers in place, so the user can submit
// again.
void CResearchFill::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    // Without the thanks (no text to show) the screen still goes back.
    if (!ShowTouchClearMsgBox(GetMsgString("@msg_rsh_submitsuccessed"), CTouchClearMsg::kOk, this,
                              event_selector(CResearchFill::OnSubmitDone), kWhite, kTeal))
        OnSubmitDone(0, nullptr, nullptr, nullptr);
}

// Back past the detail screen to the list, which reloads.
bool CResearchFill::OnSubmitDone(int, void*, void*, void*) {
    *forceUpdate = 1;
    SaveDetailCache();
    // Tells onExit that the save is done; set before the pops that lead to it.
    submitted = true;
    CCDirector* director = CCDirector::sharedDirector();
    director->popScene();
    director->popScene();
    return true;
}
