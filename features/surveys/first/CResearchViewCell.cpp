/*
 * Draws one survey question as a read-only list cell and builds the list that holds such cells.
 * ShowQuestions makes the list over the screen's "main" area and creates a cell for the questions
 * it can show. InitWithQuestion creates the labels, text and options, measuring the side column
 * first because it decides the width left for the text, and calls Layout last. Layout adds up the
 * heights, sets the cell size and places the parts downwards from the top, as y grows upwards
 * here.
 */
#include "features/surveys/first/CResearchViewCell.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/surveys/first/CResearchPageParts.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CFrameLabel.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextGround = {250, 235, 215};
constexpr ccColor3B kFrameColour = {211, 211, 211};
constexpr int kSideRows = 3;
constexpr int kListZOrder = 100;

}  // namespace

CResearchViewCell* CResearchViewCell::create() {
    auto* cell = new (std::nothrow) CResearchViewCell();
    if (!cell || !cell->initWithColor(ccc4(255, 255, 255, 255))) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CListView* CResearchViewCell::ShowQuestions(CEasyScene* screen, vqJson* document,
                                            const std::function<bool(vqJson*)>& hideAnswers,
                                            std::vector<CResearchViewCell*>* cells) {
    // Cleared before anything can fail, so a null result leaves the caller with no old cell
    // pointers.
    cells->clear();
    CCPoint position;
    CCSize size;
    CListView* list = CListView::create();
    if (!screen->GetWidgetRect(nullptr, "main", &position, &size) || !list ||
        !list->InitWithViewSize(size, CListView::kDirectionVertical, -1))
        return nullptr;
    list->setPosition(position);
    screen->addChild(list, kListZOrder);
    std::vector<vqJson*> questions = CRshStatistics::Objects(document, "detail");
    const size_t shown = std::min(questions.size(), static_cast<size_t>(kMaxQuestions));
    for (size_t i = 0; i < shown; ++i) {
        CResearchViewCell* cell = create();
        // A skipped question leaves a gap in the numbers, because they follow the document: if the
        // second has an unknown kind, the list shows 1., 3. and so on.
        if (!cell ||
            !cell->InitWithQuestion(static_cast<int>(i), questions[i], size.width, hideAnswers(questions[i])))
            continue;
        list->AddNode(cell);
        cells->push_back(cell);
    }
    list->Relayout(0);
    list->ScrollToBeginning(false);
    return list;
}

bool CResearchViewCell::InitWithQuestion(int position, vqJson* question, float width, bool hideAnswers) {
    if (position >= kMaxQuestions || !question)
        return false;
    questionType = question->getInt("question_type", 0);
    const float scale = GetScreenStateServices().GetDesignScale();
    margin = 40 * scale;
    gap = 20 * scale;
    fontSize = 35 * scale;
    CCLabelTTF* kind = CResearchPageParts::KindLabel(questionType, fontSize);
    // An unknown kind stops here, so Layout can rely on a first side label.
    if (!kind)
        return false;
    kind->setColor(CResearchPageParts::kGrey);
    sideLabels.push_back(kind);
    for (CCLabelTTF* flag : CResearchPageParts::FlagLabels(question, fontSize, CResearchPageParts::kGrey,
                                                           CResearchPageParts::kRed))
        sideLabels.push_back(flag);
    numberLabel =
        CResearchPageParts::Label(std::to_string(position + 1) + ".", fontSize, CResearchPageParts::kGrey);
    float sideWidth = 0;
    // The widest side label sets the width of the whole column.
    for (CCLabelTTF* label : sideLabels) {
        sideWidth = std::max(sideWidth, label->getContentSize().width);
        addChild(label);
    }
    addChild(numberLabel);
    // The four margins stand left of the number, between number and text, between text and side
    // column, and at the right edge. At scale 1, a width of 1000 with a number of 30 and a side
    // column of 100 leaves 710. The font size is the lower limit, so a narrow cell never gives a
    // negative width.
    contentWidth = std::max(fontSize, width - numberLabel->getContentSize().width - sideWidth - 4 * margin);

    text = CResearchPageParts::ContentText(question, "", contentWidth, fontSize * 2, fontSize);
    CResearchPageParts::FitToContent(text, fontSize);
    text->setTouchEnabled(false);
    textBackground = CCLayerColor::create(ccc4(kTextGround.r, kTextGround.g, kTextGround.b, 255));
    // Added before the text so that it is drawn behind it.
    addChild(textBackground);
    addChild(text);
    std::vector<vqJson*> options = CRshStatistics::Objects(question, "options_body");
    for (size_t i = 0; i < options.size(); ++i)
        AddOption(options[i], static_cast<int>(i), hideAnswers);
    // Needs the sizes of all parts, so it follows the last option.
    Layout(width);
    return true;
}

// Fill-in questions collect frames, the others check boxes, in step with the option labels. One of
// the two vectors is therefore empty, and Layout tells the kinds apart by their sizes.
void CResearchViewCell::AddOption(vqJson* option, int position, bool hideAnswers) {
    float indent = 0;
    if (questionType != CRshStatistics::kFillIn) {
        const bool on = !hideAnswers && option->getInt("on", 0) != 0;
        CCSprite* box = CResearchPageParts::CheckBox(questionType == CRshStatistics::kSingle, on, fontSize);
        checkBoxes.push_back(box);
        checked.push_back(on);
        addChild(box);
        indent = fontSize * 1.5f;
    }
    optionLabels.push_back(CResearchPageParts::Label(CRshStatistics::OptionLabel(position, option), fontSize,
                                                     CResearchPageParts::kBlack, contentWidth - indent));
    addChild(optionLabels.back());
    if (questionType == CRshStatistics::kFillIn) {
        auto* frame = CFrameLabel::create();
        const std::string fill = hideAnswers ? "" : option->getString("fill", "");
        frame->InitWithText(fill.c_str(), kFrameColour, CResearchPageParts::kBlack, 0, fontSize,
                            contentWidth);
        fillFrames.push_back(frame);
        addChild(frame);
    }
}

// The first loop measures and the second places, so a changed gap or part must be changed in both.
// At scale 1, a text 100 high and two options 40 high give a column of 140 + 2 * 60 = 260, and a
// height of 340 if the column is the tallest part.
void CResearchViewCell::Layout(float width) {
    const CCSize textSize = text->getViewSize();
    float column = textSize.height + 2 * gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        column += gap + optionLabels[i]->getContentSize().height;
        if (i < fillFrames.size())
            column += gap + fillFrames[i]->getContentSize().height;
    }
    const float sideRow = sideLabels.front()->getContentSize().height;
    // Room for three rows is counted even when a question has fewer labels, so the kind label sits
    // at the same offset from the middle in all cells of equal row height.
    const float side = kSideRows * sideRow + (kSideRows - 1) * gap;
    const float height = 2 * margin + std::max({numberLabel->getContentSize().height, column, side});
    setContentSize(CCSize(width, height));

    const float top = height - margin;
    numberLabel->setPosition(ccp(margin, top));
    const float left = 2 * margin + numberLabel->getContentSize().width;
    textBackground->setContentSize(CCSize(textSize.width + 2 * gap, textSize.height + 2 * gap));
    // The ground reaches one gap beyond the text on all four sides, and its upper edge lines up
    // with the cell's top margin.
    textBackground->setPosition(ccp(left - gap, top - textSize.height - 2 * gap));
    text->setPosition(ccp(left, top - textSize.height - gap));
    float y = top - textSize.height - 2 * gap;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        y -= gap;
        const float indent = i < checkBoxes.size() ? fontSize * 1.5f : 0;
        if (i < checkBoxes.size())
            checkBoxes[i]->setPosition(ccp(left, y - fontSize / 2));
        optionLabels[i]->setPosition(ccp(left + indent, y));
        y -= optionLabels[i]->getContentSize().height;
        if (i < fillFrames.size()) {
            // Option labels are placed by their top edge but frames by their bottom edge, so y
            // drops by the frame's height before the frame is placed.
            y -= gap + fillFrames[i]->getContentSize().height;
            fillFrames[i]->setPosition(ccp(left, y));
        }
    }
    const float sideLeft = left + contentWidth + margin;
    // Centres the three-row block: in a cell 340 high with a block of 160, the first label starts
    // at 250.
    float sideY = height / 2 + side / 2;
    for (CCLabelTTF* label : sideLabels) {
        label->setPosition(ccp(sideLeft, sideY));
        sideY -= sideRow + gap;
    }
}

// Also false for an option out of range, for fill-in questions and where the answers were hidden.
bool CResearchViewCell::IsChecked(int option) const {
    return option >= 0 && option < static_cast<int>(checked.size()) && checked[option];
}

// Null for an option out of range and for questions that are not fill-in.
CFrameLabel* CResearchViewCell::GetFillFrame(int option) const {
    return option >= 0 && option < static_cast<int>(fillFrames.size()) ? fillFrames[option] : nullptr;
}
