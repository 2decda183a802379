/*
 * Builds a paged view of one homework question at a time out of list rows, with the taps
 * remembered per question. The first onEnter and the bar's previous and next buttons all end in
 * ShowQuestion, which refills the list; the list then asks CreateCellNode for each row's node. A
 * tap on a reveal button sets a bit in the revealed map and changes the existing row in place,
 * while MakeRevealRow reads the same bits when a question is shown again, so opened rows stay
 * open. The templates and the list must exist before ShowQuestion runs, which is why create gives
 * up when init fails.
 */
#include "features/homework/checking/vqHWClassModeScene.h"
#include "features/homework/checking/vqHWQuestionSet.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "engine/core/ui/Button.h"
#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kLargeFont = 120;
constexpr float kRowHeight = 140;
constexpr float kSpacing = 20;
constexpr float kBarButtonScale = 0.7f;
constexpr int kListZ = 100;
constexpr int kExplanationOrder = 10;
constexpr ccColor3B kBackground = {236, 236, 236};
constexpr ccColor3B kLabelColour = {80, 80, 80};
constexpr ccColor3B kAnswerColour = {0, 0, 0};
constexpr const char* kLargeFontName = "宋体";
constexpr int kLabelWeight = 700;

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

// Null both for missing data and for data that carries some other object, so callers need a single
// check.
vqHWTopicItem* RowOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqHWTopicItem*>(data->GetObject()) : nullptr;
}

}  // namespace

vqHWClassModeScene::vqHWClassModeScene() {
    pageAppId = kAppId;
    pageDesc = GetRscString("@hwstat_page_classmode", "");
    buttonOrder = {kOk, kNext, kPrev};
    windowPolicy = kWorkArea;
}

vqHWClassModeScene::~vqHWClassModeScene() {
    // Either template may still be null here, because create also releases a layer whose init
    // stopped halfway.
    CC_SAFE_RELEASE(answerTemplate);
    CC_SAFE_RELEASE(explanationTemplate);
}

CCScene* vqHWClassModeScene::scene(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                   int index) {
    vqHWClassModeScene* layer = create(homework, questions, index);
    return layer ? CEasyScene::SceneHolding(layer) : nullptr;
}

vqHWClassModeScene* vqHWClassModeScene::create(vqHomework* homework,
                                               const std::vector<vqTopicObject*>& questions, int index) {
    auto* layer = new vqHWClassModeScene();
    layer->current = index;
    // The question set is taken first and init is skipped when that fails. On either failure the
    // release drops the only reference, so the destructor frees whatever was already taken. The
    // first question is not shown here but in onEnter.
    if (!layer->set.Take(homework, questions, index) || !layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqHWClassModeScene::init() {
    if (!CCommonScene::init() || !TakeTemplates())
        return false;
    // Every row text uses this size, so it has to be set before the first row is built. With a
    // design scale of 0.5 it is 60.
    largeFont = kLargeFont * DesignScale();
    SetTitle("@hw_txt_online");
    StyleBarButtons();
    list = CLCListView::create();
    if (!list || !list->InitList(1, 0, "classmode", mainPosition, mainSize) || !list->listView)
        return false;
    list->listView->rowColor = kBackground;
    list->listView->rowOpacity = 255;
    list->listView->spacing = kSpacing * DesignScale();
    // From here on the list gets its rows from CreateCellNode and their heights from MeasureCell.
    list->listView->SetDelegate(this);
    // The list shows its colour also where no row is.
    CCLayerColor* background = CCLayerColor::create(ccc4(kBackground.r, kBackground.g, kBackground.b, 255),
                                                    mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    // One step below the list, 99 against 100, so the rows are drawn over it.
    addChild(background, kListZ - 1);
    addChild(list, kListZ);
    return true;
}

bool vqHWClassModeScene::TakeTemplates() {
    CLCBase* tree = CLCBase::AsControl(LoadLayoutControlTree(kLayout));
    if (!tree)
        return false;
    // Both panels are taken out of the loaded tree because MakeRevealRow clones their buttons each
    // time a question is shown, long after this method has returned. The buttons are checked here
    // once, so a layout without them fails at init.
    answerTemplate = CLCBase::TakeOut(tree->FindByName("Panel_85_0"));
    explanationTemplate = CLCBase::TakeOut(tree->FindByName("Panel_85"));
    return answerTemplate && explanationTemplate && answerTemplate->FindByName("Button_128") &&
           explanationTemplate->FindByName("Button_128");
}

void vqHWClassModeScene::StyleBarButtons() {
    for (const char* name : {"ok", "next", "prev"}) {
        if (ui::Widget* button = GetWidget("top", name))
            button->setScale(kBarButtonScale);
    }
    // The normal title colour is read while no button has been dimmed yet. EnableBarButton puts it
    // back later; read after a dimming, it would be the dimmed colour and enabled buttons would
    // stay pale.
    if (auto* next = dynamic_cast<ui::Button*>(GetWidget("top", "next")))
        barTitleColor = next->getTitleColor();
    if (auto* ok = dynamic_cast<ui::Button*>(GetWidget("top", "ok"))) {
        ok->loadTextureNormal(kOkImage);
        ok->setTitleText("");
    }
}

// A button that cannot be tapped shows its title dimmed: the bar's buttons have no pictures of their own.
void vqHWClassModeScene::EnableBarButton(const char* name, bool enabled) {
    if (ui::Widget* button = GetWidget("top", name)) {
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
    if (auto* button = dynamic_cast<ui::Button*>(GetWidget("top", name)))
        button->setTitleColor(enabled ? barTitleColor : kDimmedTitleColor);
}

bool vqHWClassModeScene::IsPrevEnabled() {
    ui::Widget* button = GetWidget("top", "prev");
    return button && button->isEnabled();
}

bool vqHWClassModeScene::IsNextEnabled() {
    ui::Widget* button = GetWidget("top", "next");
    return button && button->isEnabled();
}

void vqHWClassModeScene::onEnter() {
    // Asked before the base class handles the entry, so that nothing it does there can change the
    // answer. On a later entry the current question and its opened rows are left as they are.
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (!first)
        return;
    // With 5 questions last is 4: starting at 0 disables only previous, starting at 4 only next,
    // and a single question disables both.
    const int last = static_cast<int>(set.Questions().size()) - 1;
    EnableBarButton("prev", current > 0);
    EnableBarButton("next", current < last);
    ShowQuestion(current);
}

// The window goes back to the size the program had before any screen asked for another.
void vqHWClassModeScene::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CCSize size;
    int mode = 0;
    // If no first size is known the window is left alone, but the scene is still popped.
    if (GetFirstWindow(&size, &mode))
        ResizeMainWindow(size, mode, false);
    CCDirector::sharedDirector()->popScene();
}

void vqHWClassModeScene::OnOkButton(CCObject* sender, int event) {
    // The event is passed on unchanged, so this button too acts only when the touch ends.
    OnBackButton(sender, event);
}

void vqHWClassModeScene::OnPrevButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    EnableBarButton("next", true);
    if (current < 1)
        return;
    ShowQuestion(current - 1);
    // ShowQuestion has already moved current, so this tests the new position: going from 1 to 0
    // disables the button that was just used.
    if (current == 0)
        EnableBarButton("prev", false);
}

void vqHWClassModeScene::OnNextButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    EnableBarButton("prev", true);
    const int last = static_cast<int>(set.Questions().size()) - 1;
    if (current >= last)
        return;
    ShowQuestion(current + 1);
    if (current == last)
        EnableBarButton("next", false);
}

// Looks the question up without adding it; one that was never opened gives 0. The result is a bit
// set: 1 for the answer, 2 for the explanation, 3 for both.
int vqHWClassModeScene::RevealedOf(vqTopicObject* question) const {
    const auto found = revealed.find(question);
    return found == revealed.end() ? 0 : found->second;
}

void vqHWClassModeScene::ShowQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(set.Questions().size()))
        return;
    current = index;
    list->listView->RemoveAllCells();
    // These pointers belong to the rows just removed. Left in place, RefreshRow could look for a
    // row that is no longer in the list.
    shownRows.clear();
    const bool subjective = set.Questions()[index]->GetItemType() == vqTopicObject::kSubject;
    for (int kind : {kQuestionRow, kAnswerRow, kExplanationRow}) {
        if (kind == kAnswerRow && subjective)
            continue;
        vqHWTopicItem* row = vqHWTopicItem::create(kind);
        // The row holds only the question's index and its kind; CreateCellNode turns them back
        // into a question and picks the builder. A row the list did not accept is not recorded in
        // shownRows.
        row->value = index;
        if (row->AddToList(list, 0, kind))
            shownRows[kind] = row;
    }
    list->listView->Reload();
}

CCNode* vqHWClassModeScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqHWTopicItem* row = RowOf(data);
    if (!row || row->value < 0 || row->value >= static_cast<int>(set.Questions().size()))
        return nullptr;
    vqTopicObject* question = set.Questions()[row->value];
    return row->kind == kQuestionRow ? MakeQuestionRow(question) : MakeRevealRow(question, row->kind);
}

float vqHWClassModeScene::MeasureCell(vqListViewCellNodeData*, CCNode* node) {
    // A row without a node has no height to report and gives -1.
    return node ? node->getContentSize().height : -1;
}

CLCLayout* vqHWClassModeScene::MakeQuestionRow(vqTopicObject* question) {
    // The size is set before the view is created, and the view is built before its height is read
    // for the row.
    question->fontSize = largeFont;
    const float width = mainSize.width;
    CLCLayout* view = question->CreateView(width - 2 * margin, vqTopicObject::kModeCompact);
    if (!view)
        return nullptr;
    view->Build();
    CLCLayout* row = CLCLayout::CreateClear(CCSize(width, view->getContentSize().height));
    view->setPosition(CCPoint(margin, 0));
    row->addChild(view);
    return row;
}

// A left-aligned text across the row in the large font, vertically centred; its text's width is returned.
float vqHWClassModeScene::AddRowText(CLCLayout* inner, const std::string& text, float x, ccColor3B colour,
                                     int tag) {
    const CCSize size = inner->getContentSize();
    CLCText* label = CLCText::create();
    label->InitText("", largeFont, 0, colour, size.width - x);
    label->fontName = kLargeFontName;
    // The colour decides the weight: key texts in the label colour are bold, the answer in black
    // is not. The measuring label below takes the same flag, so the returned width fits what is
    // drawn.
    label->bold = colour == kLabelColour;
    label->boldWeight = kLabelWeight;
    label->fixedSize = true;
    label->vAlign = 1;
    label->setTag(tag);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPoint(x, 0));
    label->setContentSize(CCSize(size.width - x, size.height));
    label->SetText(text.c_str());
    label->LayoutLabel();
    inner->addChild(label);
    // The label spans the row; the text's own width is measured apart.
    CCLabelTTF* measure =
        CCLabelTTF::create(text.c_str(), kLargeFontName, largeFont, label->bold, false, kLabelWeight);
    return measure ? measure->getContentSize().width : 0;
}

CLCLayout* vqHWClassModeScene::MakeRevealRow(vqTopicObject* question, int kind) {
    const float width = mainSize.width - 2 * margin;
    const float height = kRowHeight * DesignScale();
    CLCLayout* row = CLCLayout::CreateClear(CCSize(mainSize.width, height));
    CLCLayout* inner = CLCLayout::CreateClear(CCSize(width, height));
    inner->setPosition(CCPoint(margin, 0));
    row->addChild(inner);
    const float gap = CLCBase::GetDefaultGap();
    const char* key = kind == kAnswerRow ? "@hw_txt_topic_key" : "@hw_txt_topic_resolve";
    // The key is tagged with the row's kind, which is how ShowAnswerIn finds it again.
    const float keyWidth = AddRowText(inner, GetRscString(key, ""), gap, kLabelColour, kind);
    const int bits = RevealedOf(question);
    // Already opened, so the content is put in at once and no button is made.
    if (kind == kAnswerRow && (bits & kAnswerRevealed)) {
        ShowAnswerIn(inner, question);
        return row;
    }
    if (kind == kExplanationRow && (bits & kExplanationRevealed)) {
        AddExplanation(row, inner, question);
        return row;
    }
    CLCBase* source = kind == kAnswerRow ? answerTemplate : explanationTemplate;
    CLCBase* button = CLCBase::Clone(source->FindByName("Button_128"));
    if (!button)
        return row;
    button->setAnchorPoint(CCPointZero);
    // The key starts one gap in and the button follows one gap after it: with a gap of 10 and a
    // key 200 wide it stands at 220. A button 60 high in a row of 140 is placed at 40, the middle.
    button->setPosition(CCPoint(gap + keyWidth + gap, (height - button->getContentSize().height) / 2));
    button->setUserObject(question);
    // The kind travels as the pointer value itself, not as an address; OnRevealEvent casts it
    // back.
    button->event.SetHandler(this, event_selector(vqHWClassModeScene::OnRevealEvent),
                             reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
    inner->addChild(button);
    return row;
}

// The explanation below the row's label; the row grows by its height.
void vqHWClassModeScene::AddExplanation(CLCLayout* row, CLCLayout* inner, vqTopicObject* question) {
    CLCLayout* explanation = question->CreateExplanationView(inner->getContentSize().width, margin, 0);
    if (!explanation)
        return;
    const float height = explanation->getContentSize().height;
    explanation->SetLayoutOrder(kExplanationOrder, 0, 0);
    explanation->setPosition(CCPoint(margin, 0));
    row->addChild(explanation);
    // Positions count from the bottom, so the explanation takes the bottom and the label part
    // moves up by its height. A 140 high row with a 300 high explanation becomes 440, with the
    // label part at 300.
    row->setContentSize(CCSize(row->getContentSize().width, inner->getContentSize().height + height));
    inner->setPosition(CCPoint(margin, height));
}

// The answer in black right of the key text; an empty answer leaves the key alone.
void vqHWClassModeScene::ShowAnswerIn(CLCLayout* inner, vqTopicObject* question) {
    const std::string answer = question->GetCorrectAnswerText();
    auto* label = dynamic_cast<CLCText*>(inner->getChildByTag(kAnswerRow));
    if (answer.empty() || !label)
        return;
    // The key's label is as wide as the rest of the row, so its text is measured again, in bold as
    // it was drawn. The answer thus starts where the button stood.
    CCLabelTTF* key =
        CCLabelTTF::create(label->text.c_str(), kLargeFontName, largeFont, true, false, kLabelWeight);
    const float x =
        label->getPositionX() + (key ? key->getContentSize().width : 0) + CLCBase::GetDefaultGap();
    AddRowText(inner, answer, x, kAnswerColour, kAnswerText);
}

bool vqHWClassModeScene::OnRevealEvent(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* button = static_cast<CCNode*>(sender);
    auto* question = button ? dynamic_cast<vqTopicObject*>(button->getUserObject()) : nullptr;
    auto* inner = button ? dynamic_cast<CLCLayout*>(button->getParent()) : nullptr;
    auto* row = inner ? dynamic_cast<CLCLayout*>(inner->getParent()) : nullptr;
    // The button's parents must be the two layouts MakeRevealRow nested, and its question must be
    // the one on screen; a click from any other row is refused before anything is recorded.
    if (!question || !row || question != set.Questions()[current])
        return false;
    button->setVisible(false);
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (kind == kAnswerRow) {
        // The map starts a new question at 0, and or-ing the bit in keeps the other row's state.
        revealed[question] |= kAnswerRevealed;
        ShowAnswerIn(inner, question);
    } else {
        revealed[question] |= kExplanationRevealed;
        AddExplanation(row, inner, question);
    }
    // Must follow the change above, since an opened explanation has made the row taller and the
    // list still holds the old size.
    RefreshRow(kind);
    return true;
}

void vqHWClassModeScene::RefreshRow(int kind) {
    const auto found = shownRows.find(kind);
    for (int i = 0; found != shownRows.end() && i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i);
        // Rows are matched by pointer, so only the changed one is measured again; the relayout
        // afterwards then moves the rows around it.
        if (RowOf(data) == found->second)
            list->listView->UpdateCellSize(data);
    }
    list->listView->Relayout(0);
}
