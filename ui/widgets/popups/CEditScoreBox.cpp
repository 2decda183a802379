/*
 * Puts a row of tappable stars into a popup list, together with a score and a comment that are
 * each shown as an edit field or as plain text. InitScoreBox must succeed first, since it stores
 * the values and creates the list that Show fills. Show builds the controls from top to bottom,
 * hands over to the base class and then sets their touch priorities. A tap on a star changes score
 * and rebuilds the star row in place, so score is always what the stars display.
 */
#include "ui/widgets/popups/CEditScoreBox.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColor = {33, 33, 33};
constexpr ccColor3B kHintColor = {166, 166, 166};
constexpr int kStarButtons = CPopListView::kFlagOk | CPopListView::kFlagNext;

}  // namespace

CEditScoreBox::CEditScoreBox() : fontSize(static_cast<float>(StdFontSize(45))) {}

// The score is stored unchecked. PlaceStars copes with odd values: 0 or less shows five empty
// stars, and anything above 5 shows five full ones.
bool CEditScoreBox::InitScoreBox(int value, const char* scoreValue, const char* comment) {
    score = value;
    const char* shown = scoreValue ? GetRscString(scoreValue, "") : "";
    scoreText = shown ? shown : "";
    commentText = comment ? comment : "";
    return InitList(kStarButtons, 90);
}

bool CEditScoreBox::Show() {
    if (!GetList())
        return false;
    const float width = listWidth;
    // The pointers are cleared first, so that after Show a null one means this control was not
    // built this time.
    scoreLabel = nullptr;
    scoreEdit = nullptr;
    commentLabel = nullptr;
    commentEdit = nullptr;
    // With the edit switched on, the score text becomes the edit's content below the stars;
    // otherwise it is a label above them, left out when empty.
    if (!withScoreEdit && !scoreText.empty())
        scoreLabel = AddText(scoreText, width);
    starHolder = BuildStarHolder(width);
    AddItem(starHolder);
    if (withScoreEdit)
        scoreEdit = AddEdit(width, 2 * fontSize, 64, "@editscorebox_title", scoreText);
    if (withComment)
        commentEdit = AddEdit(width, 6 * fontSize, 1, "@editscorebox_comment", commentText);
    else if (!commentText.empty())
        commentLabel = AddText(commentText, width);
    if (!CPopListView::Show())
        return false;
    for (CLCEdit* edit : {scoreEdit, commentEdit})
        if (edit)
            edit->SetTouchPriority(kContentPriority);
    for (CLCText* text : {scoreLabel, commentLabel})
        if (text)
            text->EnsureTouchPriority(kContentPriority);
    starHolder->EnsureTouchPriority(kContentPriority);
    return true;
}

// Heights add up from the top. With designScale 1 and a hint 30 high the holder is 40 + 50 + 10 +
// 30 + 40 = 170. The stars' bottom is at 170 - 40 - 50 = 80, and the hint hangs from 70 down to
// 40. Without a hint the same sum is made with 0 for its height.
CTouchLayerColor* CEditScoreBox::BuildStarHolder(float width) {
    const float b = 20 * designScale;
    const float starHeight = 50 * designScale;
    CTouchLayerColor* holder = CTouchLayerColor::create();
    holder->setColor({255, 255, 255});
    holder->setOpacity(255);
    CCLabelTTF* hint =
        CCLabelTTF::create(GetRscString("@editscorebox_hints", ""), CLCBase::kControlFont, static_cast<float>(StdFontSize(30)));
    const float hintHeight = hint ? hint->getContentSize().height : 0;
    const float height = 2 * b + starHeight + b / 2 + hintHeight + 2 * b;
    holder->setContentSize(CCSize(width, height));
    // PlaceStars works on the member, so it must be set before the call below.
    starHolder = holder;
    PlaceStars(height - 2 * b - starHeight);
    if (hint) {
        hint->setColor(kHintColor);
        hint->setAnchorPoint(ccp(0.5f, 1));
        // Needs starRow, so the hint is placed after PlaceStars has run.
        hint->setPosition(ccp(width / 2, starRow->getPositionY() - b / 2));
        holder->addChild(hint);
    }
    return holder;
}

void CEditScoreBox::PlaceStars(float y) {
    // On a rebuild the old stars are taken off the touch list before they are removed, so the
    // holder keeps no entry for a star that is gone.
    if (starRow) {
        for (unsigned i = 0; i < starRow->getChildrenCount(); ++i)
            starHolder->RemoveTouchNode(starRow->getChildren()->objectAtIndex(i));
        starRow->removeFromParentAndCleanup(true);
    }
    int kinds[kMaxScore];
    // A score of 3 gives three full stars and then two empty ones.
    for (int i = 0; i < kMaxScore; ++i)
        kinds[i] = i < score ? kStarFull : kStarEmpty;
    starRow = CreateStarRow(kinds, 50 * designScale);
    starRow->ignoreAnchorPointForPosition(false);
    starRow->setAnchorPoint(CCPointZero);
    starRow->setPosition(ccp((starHolder->getContentSize().width - starRow->getContentSize().width) / 2, y));
    starHolder->addChild(starRow);
    for (unsigned i = 0; i < starRow->getChildrenCount(); ++i)
        starHolder->AddTouchNode(static_cast<CCNode*>(starRow->getChildren()->objectAtIndex(i)), this,
                                 touchnode_selector(CEditScoreBox::OnStarTouch), false);
}

void CEditScoreBox::OnStarTouch(CCNode* star, int phase) {
    if (phase != 2)
        return;
    // The stars' tags are taken to count from 0, so the star tagged 2 means a score of 3. Tapping
    // the star that already marks the score changes nothing visible.
    score = star->getTag() + 1;
    // The new row reuses the old row's height in the holder, so the stars do not jump.
    PlaceStars(starRow->getPositionY());
}

CLCText* CEditScoreBox::AddText(const std::string& value, float width) {
    const float b = 20 * designScale;
    CLCText* text = CLCText::create();
    text->gap = text->borderGap = text->lrBorderGap = 2 * b;
    // The top and bottom gap follows the control's own ratio, while the sides get the full 2 * b.
    // The gaps are set before the text is laid out in Build.
    text->tbBorderGap = 2 * b * text->borderRatio;
    text->InitText(value.c_str(), fontSize, 1, kTextColor, width);
    text->Build();
    AddItem(text);
    return text;
}

CLCEdit* CEditScoreBox::AddEdit(float width, float editHeight, int flags, const char* hint, const std::string& value) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->SetLayoutWidth(width);
    edit->fontSize = fontSize;
    edit->textColor = kTextColor;
    edit->frameColor = {250, 250, 250};
    edit->squareFrame = true;
    edit->minHeight = 0;
    edit->height = editHeight;
    edit->editFlags = flags;
    edit->SetHint(hint);
    // An empty value is not set, which leaves the field to its hint.
    if (!value.empty())
        edit->SetText(value.c_str());
    edit->Build();
    AddItem(edit);
    return edit;
}
