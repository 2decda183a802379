/*
 * Builds the read-only view of a homework as rows of one list. init fills in the header, the
 * answer forms and the content, then sorts the rows by layout order, so the order numbers and not
 * the sequence of adding decide where a row stands. Builders that take an order pointer advance it
 * past the rows they used, and the next one continues below. The two panels kept as members are
 * templates, cloned wherever they are shown. The rows come from the homework's own question
 * objects.
 */
#include "features/homework/editor/vqHWPreviewer.h"

#include "features/homework/common/vqHWDateTexts.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The answer-form icons and the bit each stands for, in their order on the panel.
struct FormIcon {
    const char* name;
    int bit;
};
// The first entry anchors the row: PackIcons takes its position as the first place even when its
// own bit is off. The table follows the panel and not the bit values, so 0x02 stands before 0x01.
constexpr FormIcon kFormIcons[] = {{"Image_20", 0x02},
                                   {"Image_20_0", 0x01},
                                   {"Image_20_0_1", 0x04},
                                   {"Image_20_0_1_2", 0x08},
                                   {"Image_20_0_1_3", 0x10}};
constexpr int kNoticeItem = vqTopicObject::kNotice;
constexpr int kPreviewMode = vqTopicObject::kModePreview;
constexpr int kCompactMode = vqTopicObject::kModeCompact;
constexpr int kTextType = 10;
constexpr float kGapHeight = 10;
constexpr float kNumberInset = 6;
constexpr ccColor3B kTitleColor = {33, 33, 33};
constexpr ccColor3B kTitleBackground = {240, 240, 240};
constexpr ccColor3B kMediaCaptionColor = {166, 166, 166};
constexpr ccColor3B kBlack = {0, 0, 0};

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

// The separator goes in once the result has text, so empty names at the start leave none behind.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string all;
    for (const std::string& part : parts)
        all += (all.empty() ? "" : separator) + part;
    return all;
}

// The visible icons stand side by side from the first place on, each step apart.
void PackIcons(CLCBase* panel, int mask, float step) {
    std::vector<CLCBase*> icons;
    for (const FormIcon& icon : kFormIcons)
        icons.push_back(FindChildAs<CLCBase>(panel, icon.name));
    if (!icons[0])
        return;
    // Read before the loop moves the icon. A hidden icon takes no place: with mask 0x05 and step
    // 70, Image_20 is hidden, Image_20_0 goes to first.x and Image_20_0_1 to first.x + 70.
    const CCPoint first = icons[0]->getPosition();
    int placed = 0;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i])
            continue;
        icons[i]->setVisible((mask & kFormIcons[i].bit) != 0);
        if (icons[i]->isVisible())
            icons[i]->setPosition(CCPoint(first.x + step * static_cast<float>(placed++), first.y));
    }
}

}  // namespace

vqHWPreviewer::~vqHWPreviewer() {
    CC_SAFE_RELEASE(m_pAnswerForms);
    CC_SAFE_RELEASE(m_pExplanationHeader);
}

vqHWPreviewer* vqHWPreviewer::create(vqHomework* homework) {
    if (!homework)
        return nullptr;
    auto* previewer = new vqHWPreviewer(homework);
    if (!previewer->init()) {
        previewer->release();
        return nullptr;
    }
    previewer->autorelease();
    return previewer;
}

CCScene* vqHWPreviewer::scene(vqHomework* homework) {
    return SceneHolding(create(homework));
}

// Joins up to three parts: a tens digit from 20 on, the ten sign from 10 on, and a units digit
// unless it is zero. So 23 gives 2, 10, 3; 15 gives 10, 5; 20 gives 2, 10; and 7 gives 7. Hundreds
// have no part of their own, hence the limit of 99.
std::string vqHWPreviewer::SectionTitle(int n, const std::string& text) {
    std::string number;
    auto digit = [&](int value) { number += Rsc(("@hw_txt_chinese_" + std::to_string(value)).c_str()); };
    if (n > 19)
        digit(n / 10);
    if (n > 9)
        number += Rsc("@hw_txt_chinese_10");
    if (n % 10 != 0)
        digit(n % 10);
    return number + Rsc("@text_mark_caesura") + text;
}

bool vqHWPreviewer::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Design units until here; the rows built below need the scaled values.
    m_fMargin *= designScaleX;
    m_fTitleSize *= designScaleY;
    auto* back = CLCBase::AsControl(FindControl("Button_3"));
    auto* send = CLCBase::AsControl(FindControl("Button_163_0"));
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_4"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_22"));
    m_pExplanationHeader =
        dynamic_cast<CLCLayout*>(CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_14_0_1_2_0"))));
    CLCBase* spare = CLCBase::AsControl(FindControl("Panel_169_1_0"));
    if (!back || !send || !title || !m_pList || !m_pExplanationHeader || !spare)
        return false;
    back->event.SetHandler(this, event_selector(vqHWPreviewer::OnButtonEvent), nullptr);
    // The user data tells the two buttons apart in OnButtonEvent: null for back, non-null for
    // send.
    send->event.SetHandler(this, event_selector(vqHWPreviewer::OnButtonEvent), reinterpret_cast<void*>(1));
    title->SetText(GetHomeworkKindName(m_pHomework->getType()).c_str());
    m_pList->listView->spacing = 0;
    spare->removeFromParent();
    if (!BuildHeader() || !BuildAnswerForms())
        return false;
    BuildContent();
    // Rows were appended with index -1; the sort places them by their orders: header 0, answer
    // forms 1, content from 2 in a flip class and from 100 otherwise.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    return true;
}

bool vqHWPreviewer::BuildHeader() {
    auto* header = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(m_pList->FindByName("Panel_18")));
    auto* namePanel = FindChildAs<CLCBase>(header, "Panel_17");
    auto* receiverPanel = FindChildAs<CLCBase>(header, "Panel_19");
    auto* periodPanel = FindChildAs<CLCBase>(header, "Panel_20");
    auto* name = FindChildAs<CLCText>(namePanel, "Label_19_0_0_1_1");
    auto* receivers = FindChildAs<CLCText>(receiverPanel, "Label_19_0_0_1_0");
    auto* caption = FindChildAs<CLCText>(receiverPanel, "Label_19_0_0_0");
    auto* period = FindChildAs<CLCText>(periodPanel, "Label_19_0_0_1");
    if (!name || !receivers || !caption || !period) {
        // The header is already out of the list here, so its reference has to be given up on the
        // way out.
        CC_SAFE_RELEASE(header);
        return false;
    }
    namePanel->SetLayoutOrder(1, 0, 0);
    receiverPanel->SetLayoutOrder(2, 0, 0);
    periodPanel->SetLayoutOrder(3, 0, 0);
    name->SetOverflowEllipsis(true, "..");
    name->SetText(m_pHomework->getName().c_str());
    // The receivers take the lines they need; their panel grows with them, the caption keeps its place.
    receivers->multiLine = true;
    // Taken before the text changes, as the base for the growth. If the label is 40 high and the
    // names need 100, grown is 60: the label becomes 100 high and moves up 30, while the panel
    // grows by 60 and the caption moves up 60.
    const float before = receivers->getContentSize().height;
    receivers->SetText(Joined(m_pHomework->receiverNames, Rsc("@btntxt_common_caesura")).c_str());
    const float grown = receivers->MeasureHeight(receivers->text.c_str()) - before;
    if (grown > 0.1f) {
        receivers->setContentSize(CCSize(receivers->getContentSize().width, before + grown));
        receivers->setPositionY(receivers->getPositionY() + grown / 2);
        receiverPanel->setContentSize(
            CCSize(receiverPanel->getContentSize().width, receiverPanel->getContentSize().height + grown));
        caption->setPositionY(caption->getPositionY() + grown);
        caption->SetText(caption->text.c_str());
    }
    period->SetText((vqHWDateTexts::MonthDayTime(*m_pHomework->startDate) + " - " +
                     vqHWDateTexts::MonthDayTime(*m_pHomework->expireDate))
                        .c_str());
    header->LayoutChildren(false);
    header->SetLayoutOrder(0, 0, 0);
    m_pList->AddItem(header, -1);
    // Gives up the reference from TakeOut now that the list holds the header.
    header->release();
    return true;
}

bool vqHWPreviewer::BuildAnswerForms() {
    m_pAnswerForms = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(m_pList->FindByName("Panel_21")));
    auto* first = FindChildAs<CLCBase>(m_pAnswerForms, "Image_20");
    auto* second = FindChildAs<CLCBase>(m_pAnswerForms, "Image_20_0");
    if (!first || !second)
        return false;
    // Other kinds get no forms row here, yet the template stays in m_pAnswerForms, because
    // AddMediaItem clones it for a flip class.
    const int kind = m_pHomework->getType();
    if (kind != vqHomework::kRecord && kind != vqHomework::kMultiMedia)
        return true;
    // A clone, since PackIcons hides and moves icons and later clones must start from the
    // unchanged panel.
    auto* shown = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pAnswerForms));
    if (!shown)
        return false;
    PackIcons(shown, m_pHomework->submitType, second->getPositionX() - first->getPositionX());
    shown->SetLayoutOrder(1, 0, 0);
    m_pList->AddItem(shown, -1);
    return true;
}

// A flip class takes a path of its own. Otherwise the homework builds its own preview at order
// 100; a multimedia homework then adds its explanation from 101 on, and an online exercise puts
// the question at index i at 101 + i. A skipped notice leaves a number unused, which does not
// disturb the sort.
void vqHWPreviewer::BuildContent() {
    const int kind = m_pHomework->getType();
    if (kind == vqHomework::kFlipClass) {
        BuildFlipClass();
        return;
    }
    const float width = m_pList->GetViewSize().width;
    m_pHomework->buildPreview(m_pList, kContentOrder, width);
    int order = kContentOrder + 1;
    if (kind == vqHomework::kMultiMedia)
        BuildExplanation(m_pHomework->getFirstItem(), &order);
    if (kind == vqHomework::kOnline) {
        for (size_t i = 0; i < m_pHomework->items.size(); ++i) {
            vqTopicObject* question = m_pHomework->items[i];
            if (question->GetItemType() != kNoticeItem)
                AddQuestion(question, kPreviewMode, kContentOrder + 1 + static_cast<int>(i));
        }
    }
}

// The explanation's elements under its header, read-only.
void vqHWPreviewer::BuildExplanation(vqTopicObject* question, int* order) {
    // Without a question, an explanation or list entries nothing is added and order stays as it
    // was.
    vqJson* explanation = question ? question->GetContentJson(vqTopicObject::kExplanation) : nullptr;
    std::vector<vqJsonNode*>* list = explanation ? explanation->getArray("list") : nullptr;
    if (!list || list->empty())
        return;
    auto* header = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pExplanationHeader));
    if (auto* label = FindChildAs<CLCText>(header, "Label_15"))
        label->SetText(Rsc("@hw_info_explain").c_str());
    if (header) {
        header->setPosition(CCPointZero);
        Append(header, (*order)++);
    }
    const CCSize size = m_pList->GetViewSize();
    CLCLayout* container = CLCLayout::create();
    container->setContentSize(size);
    // The elements are numbered inside the container, which then takes the next number for its own
    // row. From order 101 with two elements, the header gets 101, the elements 102 and 103, the
    // container 104, and order comes back as 105.
    int childOrder = *order;
    for (vqJsonNode* node : *list) {
        vqJson* element = node ? node->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, size.width) : nullptr;
        if (!control)
            continue;
        if (auto* edit = dynamic_cast<CLCEdit*>(control); edit && element->getInt("type", 0) == kTextType) {
            edit->inputEnabled = false;
            edit->editable = false;
            edit->textColor = kBlack;
        }
        control->SetLayoutOrder(childOrder++, 0, 0);
        control->BuildContent();
        control->setPosition(CCPointZero);
        container->addChild(control);
    }
    container->LayoutChildren(false);
    Append(container, childOrder);
    *order = childOrder + 1;
}

// Walks the sub items once, carrying the next row order, the next section number and whether a
// document section is open.
void vqHWPreviewer::BuildFlipClass() {
    auto* flip = dynamic_cast<vqHomeworkFlipClass*>(m_pHomework);
    if (!flip)
        return;
    int order = 2;
    int section = 1;
    // Neighbouring content items without text share one section. For text, doc, doc, text, doc,
    // the first item has no title, the two docs stand under section 1, the second text has no
    // title, and the last doc opens section 2.
    bool documentOpen = false;
    bool firstItem = true;
    for (vqFlipClassItem* item : flip->getSubItems()) {
        const int type = item->getType();
        // Read before the flag is cleared. An item of any type uses it up, so a content item in
        // second place is not treated as the leading one.
        const bool wasFirst = firstItem;
        firstItem = false;
        if (type != vqFlipClassItem::kContentItem)
            documentOpen = false;
        switch (type) {
            case vqFlipClassItem::kSubjectiveItem:
                AddSection(&section, "@hw_txt_subject", &order);
                AddMediaItem(item, &order);
                break;
            case vqFlipClassItem::kWeikeItem:
                AddSection(&section, "@hw_txt_weike", &order);
                if (vqTopicObject* question = item->getFirstItem())
                    AddQuestion(question, kCompactMode, order++);
                break;
            case vqFlipClassItem::kOnlineItem:
                AddSection(&section, "@hw_txt_online", &order);
                AddQuestions(item, kPreviewMode, true, &order);
                break;
            case vqFlipClassItem::kContentItem: {
                vqTopicObject* question = item->getFirstItem();
                if (!question)
                    break;
                if (wasFirst) {
                    AddQuestion(question, kPreviewMode, order++);
                } else if (item->hasText) {
                    AddGap(order++);
                    AddQuestion(question, kCompactMode, order++);
                    // A text in between ends the document section, so documents after it get a new
                    // title and number.
                    documentOpen = false;
                } else {
                    if (!documentOpen)
                        AddSection(&section, "@hw_txt_document", &order);
                    documentOpen = true;
                    AddQuestion(question, kCompactMode, order++);
                }
                break;
            }
            default:
                break;
        }
    }
}

// Uses three orders and one section number: at order 5 and section 2 the gaps get 5 and 7, the
// title 6, and the next row starts at 8 with section 3 to come.
void vqHWPreviewer::AddSection(int* section, const char* key, int* order) {
    AddGap((*order)++);
    AddSectionTitle((*section)++, key, (*order)++);
    AddGap((*order)++);
}

void vqHWPreviewer::AddMediaItem(vqHomework* item, int* order) {
    const float width = m_pList->GetViewSize().width;
    CLCText* caption = CLCText::create();
    caption->InitText(Rsc("@hw_txt_section_homework").c_str(), m_fTitleSize, 0, kMediaCaptionColor,
                      width - 2 * m_fMargin);
    Append(caption, (*order)++);
    vqTopicObject* question = item->getFirstItem();
    if (question)
        AddQuestion(question, kCompactMode, (*order)++);
    auto* forms = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pAnswerForms));
    auto* first = FindChildAs<CLCBase>(forms, "Image_20");
    auto* caption2 = FindChildAs<CLCBase>(forms, "Label_19_0_0_0");
    if (forms && first && caption2) {
        CLCLayout* holder = CLCLayout::create();
        // The holder keeps the template's full size, while the forms inside are narrowed by a
        // margin on both sides.
        holder->setContentSize(m_pAnswerForms->getContentSize());
        const CCSize size = forms->getContentSize();
        forms->setContentSize(CCSize(size.width - 2 * m_fMargin, size.height));
        forms->setPosition(CCPoint(m_fMargin, 0));
        const float iconWidth = first->getContentSize().width;
        // Spreads five icons over the narrowed row: what remains after the first icon's offset,
        // the five icons and a right inset equal to the caption's x is split into four gaps. A
        // 700-wide panel with margin 16 leaves 668; with the first icon at 100, icons 60 wide and
        // the caption at 20, the gap is (668 - 100 - 300 - 20) / 4 = 62 and the step 122.
        const float gap = (forms->getContentSize().width - first->getPositionX() - 5 * iconWidth -
                           caption2->getPositionX()) /
                          4;
        PackIcons(forms, item->submitType, iconWidth + gap);
        holder->addChild(forms);
        Append(holder, (*order)++);
    }
    BuildExplanation(question, order);
}

void vqHWPreviewer::AddQuestions(vqHomework* source, int mode, bool numbered, int* order) {
    for (size_t i = 0; i < source->items.size(); ++i) {
        vqTopicObject* question = source->items[i];
        if (question->GetItemType() == kNoticeItem)
            continue;
        if (numbered) {
            question->number = static_cast<int>(i) + 1;
            question->textInset = kNumberInset * designScaleX;
        }
        AddQuestion(question, mode, (*order)++);
    }
}

void vqHWPreviewer::AddQuestion(vqTopicObject* question, int mode, int order) {
    question->AddToListView(m_pList, order, mode);
}

void vqHWPreviewer::AddGap(int order) {
    CLCLayout* gap = CLCLayout::create();
    gap->setContentSize(CCSize(m_pList->GetViewSize().width, kGapHeight * designScaleY));
    gap->setOpacity(0);
    Append(gap, order);
}

void vqHWPreviewer::AddSectionTitle(int n, const char* key, int order) {
    CLCText* title = CLCText::create();
    title->InitText(SectionTitle(n, Rsc(key)).c_str(), m_fTitleSize, 0, kTitleColor,
                    m_pList->GetViewSize().width);
    title->setColor(kTitleBackground);
    title->setOpacity(255);
    title->layerColor = kTitleBackground;
    Append(title, order);
}

void vqHWPreviewer::Append(CCNode* node, int order) {
    if (auto* control = CLCBase::AsControl(node))
        control->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(node, -1);
}

bool vqHWPreviewer::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (userData) {
        event.Fire(kEventSend, this, nullptr);
        return true;
    }
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this preview's scene is on top, so a repeated click cannot close the scene
    // beneath it.
    if (getParent() && director->getSceneStackTopScene() == getParent())
        director->popScene();
    return true;
}
