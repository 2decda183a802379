/*
 * Shows a survey's statistics as pages, one question to a page, with its options and a chart of
 * how often they were chosen. The screen's init makes the page table, and its first onEnter hands
 * over the questions and has the pages built. CreatePageCell makes a cell that reads the counts
 * from the record in the "ResearchInfo" global, so the global has to be set while pages are made.
 * Page changes come back through OnPageChanged, which writes the page number, and a second button
 * leads to the respondents.
 */
#include "features/surveys/first/CResearchViewStat.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "app/public/vqAppEntry.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchPageParts.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColour = {166, 166, 166};
constexpr ccColor3B kBackground = {250, 235, 215};
constexpr int kTableZOrder = 100;
constexpr int kReadOnlyFlags = 32;

}  // namespace

CProblemStatTableCell* CProblemStatTableCell::create() {
    auto* cell = new (std::nothrow) CProblemStatTableCell();
    if (!cell || !cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CProblemStatTableCell::~CProblemStatTableCell() {
    CC_SAFE_RELEASE(record);
}

bool CProblemStatTableCell::InitWithQuestion(vqJson* question, int index, const CCSize& size) {
    // Read from the global because the page table passes just the question, index and size. The
    // cell fails to initialise when no record is there.
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    if (!question || !record)
        return false;
    record->retain();
    const float scale = GetScreenStateServices().GetDesignScale();
    margin = 60 * scale;
    gap = 30 * scale;
    fontSize = 45 * scale;
    // Kept for AddOption, which limits the frames by it, and for Layout, which uses it as the
    // least height.
    pageSize = size;
    setDirection(extension::kCCScrollViewDirectionVertical);
    setViewSize(size);
    questionType = question->getInt("question_type", 0);
    kindLabel = CResearchPageParts::KindLabel(questionType, fontSize);
    // A question of unknown kind gives no cell, and CreatePageCell then returns null.
    if (!kindLabel)
        return false;
    getContainer()->addChild(kindLabel);
    flagLabels = CResearchPageParts::FlagLabels(question, fontSize, CResearchPageParts::kGrey,
                                                CResearchPageParts::kRed);
    for (CCLabelTTF* label : flagLabels)
        getContainer()->addChild(label);

    // One margin is left free on both sides: at scale 1 a page 720 wide leaves 600 for the
    // content.
    const float width = size.width - 2 * margin;
    text = CResearchPageParts::QuestionText(question, index, width, fontSize * 2, fontSize);
    CResearchPageParts::FitToContent(text, fontSize);
    text->SetTextColor(kTextColour);
    textBackground = CCLayerColor::create(ccc4(kBackground.r, kBackground.g, kBackground.b, 255));
    // The ground goes in first so that it is drawn behind the text.
    getContainer()->addChild(textBackground);
    getContainer()->addChild(text);

    std::vector<vqJson*> options = CRshStatistics::Objects(question, "options_body");
    for (size_t i = 0; i < options.size(); ++i)
        AddOption(options[i], static_cast<int>(i), width);
    // The chart is finished after the loop because it needs the items of all options. If that
    // fails it is removed, and the pointer is cleared so that Layout neither measures nor places
    // it.
    if (chart && !FinishChart(width)) {
        chart->removeFromParent();
        chart = nullptr;
    }
    Layout();
    return true;
}

void CProblemStatTableCell::AddOption(vqJson* option, int position, float width) {
    // A survey sent to nobody gets no chart. Otherwise the first option creates it, so a question
    // without options has none either.
    if (record->sendCount != 0) {
        if (!chart) {
            chart = CStatNode::create();
            chart->setContentSize(CCSize(width, fontSize));
            getContainer()->addChild(chart);
        }
        // Chart items are named by the option's letter and sized by its submit count.
        chart->AddItem(CRshStatistics::Letter(position).c_str(), CRshStatistics::Count(option, "cnt_submit"));
    }
    float indent = 0;
    // Questions with choices fill checkBoxes and checked, fill-in questions fill fillFrames, both
    // at the same index as the option's label. Layout and the getters depend on that.
    if (questionType != CRshStatistics::kFillIn) {
        const bool on = option->getInt("on", 0) != 0;
        CCSprite* box = CResearchPageParts::CheckBox(questionType == CRshStatistics::kSingle, on, fontSize);
        checkBoxes.push_back(box);
        checked.push_back(on);
        getContainer()->addChild(box);
        indent = fontSize * 1.5f;
    }
    optionLabels.push_back(CResearchPageParts::Label(CRshStatistics::OptionLabel(position, option), fontSize,
                                                     CResearchPageParts::kBlack, width - indent));
    getContainer()->addChild(optionLabels.back());
    if (questionType == CRshStatistics::kFillIn) {
        CFrameRichEdit::Style style;
        style.flags = kReadOnlyFlags;
        // A starting height; the final one is set below, once the text is in the editor and its
        // content height is known.
        style.size = CCSize(width, fontSize * 1.5f);
        auto* frame = CFrameRichEdit::create();
        frame->InitWithSize(style);
        CRichEdit* editor = frame->GetEditor();
        editor->SetFontSize(fontSize);
        editor->SetText(option->getString("fill", ""));
        // With a font size of 45 and a page 1000 high, the frame is between 54 and 200 high. An
        // empty answer still shows a box, and a long one takes at most a fifth of the page.
        const float height =
            std::clamp(editor->getContainer()->getContentSize().height, fontSize * 1.2f, pageSize.height / 5);
        editor->setViewSize(CCSize(editor->getViewSize().width, height));
        // Must follow the change of the editor's size, which the frame is fitted to.
        frame->FitToEditor();
        fillFrames.push_back(frame);
        getContainer()->addChild(frame);
    }
}

// Gives the chart its title and form, and returns false when it cannot be shown, on which
// InitWithQuestion drops it.
bool CProblemStatTableCell::FinishChart(float width) {
    std::string title;
    float rate = 0;
    CRshStatistics::SubmitRate(record->submitCount, record->sendCount, &rate);
    // With the fallback format, 7 answers at a rate of 35 read "7 (35.00%)".
    FormatMsgString(&title, GetRscString("@labeltxt_stat_selecttitle", "%d (%.2f%%)"), record->submitCount,
                    static_cast<double>(rate));
    chart->setContentSize(CCSize(width, fontSize));
    // Single-choice questions get a pie and all others bars, since with several choices allowed
    // the counts can add up to more than the number of answers.
    if (!chart->SetTitle(title.c_str()) ||
        !chart->ShowStat(record->submitCount,
                         questionType == CRshStatistics::kSingle ? CStatNode::kPie : CStatNode::kBars))
        return false;
    chart->setColor(kBackground);
    chart->setOpacity(255);
    chart->m_bFilled = true;
    return true;
}

// Sums up the height first and then places the parts downwards with the same gaps; a part added to
// one half has to be added to the other. At scale 1, a kind label 50 high and a text 100 high need
// 120 + 50 + 30 + 100 + 90 = 390 before the first option.
void CProblemStatTableCell::Layout() {
    float height = 2 * margin + kindLabel->getContentSize().height + gap;
    const CCSize textSize = text->getViewSize();
    height += textSize.height + 2 * gap + gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        height += optionLabels[i]->getContentSize().height + gap;
        if (i < fillFrames.size())
            height += fillFrames[i]->getContentSize().height + gap;
    }
    if (chart)
        height += margin + chart->getContentSize().height;
    // A short question still fills the page, so its parts start at the top and the spare room is
    // at the bottom.
    height = std::max(height, pageSize.height);
    setContentSize(CCSize(pageSize.width, height));

    float y = height - margin;
    kindLabel->setPosition(ccp(margin, y));
    // The flags follow the kind label in one row, a gap apart.
    float x = margin + kindLabel->getContentSize().width + gap;
    for (CCLabelTTF* label : flagLabels) {
        label->setPosition(ccp(x, y));
        x += label->getContentSize().width + gap;
    }
    // One gap separates the label from the text's ground, the other is the ground's own border
    // above the text.
    y -= kindLabel->getContentSize().height + gap + gap;
    text->setPosition(ccp(margin, y - textSize.height));
    textBackground->setContentSize(CCSize(textSize.width + 2 * gap, textSize.height + 2 * gap));
    textBackground->setPosition(ccp(margin - gap, y - textSize.height - gap));
    y -= textSize.height + 2 * gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        const float indent = i < checkBoxes.size() ? fontSize * 1.5f : 0;
        optionLabels[i]->setPosition(ccp(margin + indent, y));
        if (i < checkBoxes.size())
            checkBoxes[i]->setPosition(ccp(margin, y - fontSize / 2));
        y -= optionLabels[i]->getContentSize().height + gap;
        if (i < fillFrames.size()) {
            // Frames are placed by their bottom edge, unlike the labels, so the height is taken
            // off here and again from y.
            fillFrames[i]->setPosition(ccp(margin, y - fillFrames[i]->getContentSize().height));
            y -= fillFrames[i]->getContentSize().height + gap;
        }
    }
    // When the content is taller than the page, this leaves the chart one margin above the bottom,
    // as the height was summed up with the same margin.
    if (chart)
        chart->setPosition(ccp(margin, y - margin - chart->getContentSize().height));
    // The lowest offset shows the top of the content: with a page of 1000 and content of 1400 it
    // is -400. It depends on the content size, so it comes after that is set.
    setContentOffset(minContainerOffset());
}

// Also false for an option out of range and for fill-in questions, which have no check boxes.
bool CProblemStatTableCell::IsChecked(int option) const {
    return option >= 0 && option < static_cast<int>(checked.size()) && checked[option];
}

// Null for an option out of range and for questions with check boxes.
CFrameRichEdit* CProblemStatTableCell::GetFillFrame(int option) const {
    return option >= 0 && option < static_cast<int>(fillFrames.size()) ? fillFrames[option] : nullptr;
}

CProblemStatTableView* CProblemStatTableView::create(const CCSize& size) {
    auto* view = new (std::nothrow) CProblemStatTableView();
    if (!view || !view->InitWithViewSize(size)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Needs the record in "ResearchInfo" at the time of the call. An index out of range or a cell that
// cannot be set up gives null.
CProblemStatTableCell* CProblemStatTableView::CreatePageCell(int index) {
    if (index < 0 || index >= NumberOfPages())
        return nullptr;
    CProblemStatTableCell* cell = CProblemStatTableCell::create();
    if (!cell || !cell->InitWithQuestion(questions[static_cast<size_t>(index)], index, getViewSize()))
        return nullptr;
    return cell;
}

CResearchViewStat* CResearchViewStat::create() {
    auto* screen = new (std::nothrow) CResearchViewStat();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchViewStat::scene() {
    return SceneHolding(create());
}

CResearchViewStat::~CResearchViewStat() {
    // The table is a child and still alive here, as the base destructor releases the children
    // later. Without this it could report a page change to a screen that is half gone.
    if (table)
        table->ClearHandler();
    CC_SAFE_RELEASE(record);
}

bool CResearchViewStat::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    ui::Widget* main = GetWidget(nullptr, "main");
    // Also binds the button's node to respondentsTool, through which it can be hidden below.
    if (!record || !main || !GetWidget("top", "back") || !BindHideNode("top", "exchange", &respondentsTool))
        return false;
    record->retain();
    // The widget's size and position are in layout units, but the table is added to the scene
    // itself, so both are scaled by hand: 640 by 800 at a scale of 1.5 becomes 960 by 1200.
    const CCSize size(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    table = CProblemStatTableView::create(size);
    if (!table)
        return false;
    table->setPosition(ccp(main->getPosition().x * layoutScaleX, main->getPosition().y * layoutScaleY));
    // Set before onEnter builds the pages, so the first page change can already reach the number
    // label.
    table->SetHandler(this, event_selector(CResearchViewStat::OnPageChanged), nullptr);
    addChild(table, kTableZOrder);
    SetTouchHandler("top", "back", toucheventselector(CResearchViewStat::OnBackButton));
    SetTouchHandler("top", "exchange", toucheventselector(CResearchViewStat::OnRespondentsButton));
    // With no answers there are no respondents to look at, so the button is hidden.
    respondentsShown = record->submitCount != 0;
    if (!respondentsShown)
        respondentsTool.Hide();
    return true;
}

void CResearchViewStat::onEnter() {
    // Coming back from the respondents must not run this again, or the questions would be appended
    // a second time and the pages doubled.
    if (IsFirstEnter()) {
        // The table keeps plain pointers into the record's detail, which stay good while the
        // screen holds the record.
        for (vqJson* question : CRshStatistics::Objects(record->detail, "detail"))
            table->questions.push_back(question);
        // The pages read the record while they are made.
        SetGlobalParam("ResearchInfo", record);
        table->reloadData();
        table->ScrollToPage(0, false);
        RemoveGlobalParam("ResearchInfo");
    }
    CEasyScene::onEnter();
}

// The page index travels inside the pointer argument and is not an address. It counts from 0, so
// the first of 12 pages reads "1/12".
bool CResearchViewStat::OnPageChanged(int id, void*, void* page, void*) {
    if (id != CPageTableView::kEventPageChanged)
        return false;
    if (auto* number = dynamic_cast<ui::Label*>(GetWidget("top", "number"))) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(reinterpret_cast<intptr_t>(page)) + 1,
                      table->NumberOfPages());
        number->setText(text);
    }
    return true;
}

void CResearchViewStat::OnBackButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}

void CResearchViewStat::OnRespondentsButton(CCObject*, int event) {
    // The count is tested again here, so the action does not depend on the button being hidden.
    if (event != ui::TOUCH_EVENT_ENDED || record->submitCount == 0)
        return;
    SetGlobalParam("ResearchInfo", record);
    // The record is in the global just while the factory makes the screen. Without a factory next
    // is null, and PushOrTell gets that along with the title.
    CCScene* next = CResearchScreens::Respondents() ? CResearchScreens::Respondents()() : nullptr;
    RemoveGlobalParam("ResearchInfo");
    vqAppEntryFactories::PushOrTell(next, GetRscString("@labeltxt_research_title", ""));
}
