/*
 * Handles fill-in questions, whose correct answers and student answers are stored as text with one
 * piece per blank, joined by "|". A piece's position is its blank's number, so empty pieces have
 * to be kept. CreateView makes one row with an edit field per shown blank and fills it from the
 * stored answers; while answering, OnBlankEdited copies each change back and refreshes the
 * answered state. Marking can arrive per blank through SetBlankResults, after which the result
 * field is a bit mask that should be read through IsBlankCorrect and GetResult.
 */
#include "features/homework/topics/vqTopicFill.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/homework/topics/vqTopicSavedMembers.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kBlankPicture = "ui/widgets/topiceditor/tiankongti.png";
constexpr const char* kWrongBlankPicture = "ui/widgets/topiceditor/tiankongti_ct.png";
constexpr int kPictureTag = 2;
constexpr int kEditTag = 10;
constexpr int kBlankEditFlags = 65;
constexpr int kBlankMaxLength = 100;
// The number sits on the picture's first pixels.
constexpr float kNumberPixels = 90;
const ccColor3B kWrongText = {200, 55, 70};

// Keeps empty pieces so that positions survive: "a||b" gives {"a", "", "b"}. Empty text gives one
// empty piece, so the list is never empty.
std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

std::string Join(const std::vector<std::string>& pieces, const char* separator) {
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
    return joined;
}

}  // namespace

bool vqTopicFill::SaveMembers(vqTopicSavedMembers* out) {
    if (!vqTopicObject::SaveMembers(out))
        return false;
    const std::string joined = Join(correctBlanks, "|");
    // A question without blanks or without any answer text isn't saved.
    if (blankCount <= 0 || joined.empty())
        return false;
    out->Int("options_count", blankCount);
    out->Text("correct_answer", joined);
    return true;
}

bool vqTopicFill::LoadFromJson(vqJson* item) {
    if (!vqTopicObject::LoadFromJson(item))
        return false;
    blankCount = std::max(item->getInt("options_count", 0), 0);
    correctBlanks = SplitAtBars(item->getString("correct_answer", ""));
    // The count can't exceed the pieces in the answer text: a count of 3 with "a|b" becomes 2.
    blankCount = std::min(blankCount, static_cast<int>(correctBlanks.size()));
    return true;
}

void vqTopicFill::WriteAnswerJson(std::string* out) {
    WriteAnswer(out, "answer_body", GetAnswerText(false));
}

void vqTopicFill::LoadAnswer(const char* text) {
    answers.clear();
    // Without this return, empty text would be split into one empty piece and create an entry for
    // blank 0.
    if (!text || !*text)
        return;
    const std::vector<std::string> pieces = SplitAtBars(text);
    for (size_t k = 0; k < pieces.size(); ++k)
        answers[static_cast<int>(k)] = pieces[k];
}

std::string vqTopicFill::GetAnswerText(bool forDisplay) {
    std::vector<std::string> present;
    // Blank numbers aren't written, only the order of the pieces, so entries have to come out in
    // blank order and empty ones must be included. LoadAnswer numbers the pieces from 0 again.
    for (const auto& [blank, answer] : answers)
        present.push_back(answer);
    return Join(present, forDisplay ? " " : "|");
}

std::string vqTopicFill::GetCorrectAnswerText() {
    return Join(correctBlanks, " ");
}

std::string vqTopicFill::GetKindName() {
    return GetRscString("@hw_topic_fill");
}

// Answers true when nothing is known about the blank: no per-blank results, an index out of range,
// or one past the 32 bits of the mask. The limit also keeps the shift below the width of the
// integer.
bool vqTopicFill::IsBlankCorrect(int blank) {
    if (!blankResultsKnown || blank < 0 || blank >= blankCount || blank >= 32)
        return true;
    return (static_cast<unsigned>(result) >> blank) & 1u;
}

// Without per-blank results the stored value is returned as it is. With them it is a mask, reduced
// here to 1 when no blank is wrong and 0 otherwise: for three blanks, mask 7 gives 1 and mask 5
// gives 0 because bit 1 is clear.
int vqTopicFill::GetResult() {
    if (!blankResultsKnown)
        return result;
    for (int i = 0; i < blankCount; ++i) {
        if (!IsBlankCorrect(i))
            return 0;
    }
    return 1;
}

// Character k sets bit k when it is '1', so "101" gives mask 5. Blanks beyond the end of a short
// text count as wrong, and null marks the first 32 blanks wrong, since the results are flagged as
// known either way.
void vqTopicFill::SetBlankResults(const char* flags) {
    unsigned mask = 0;
    for (int k = 0; flags && flags[k] && k < 32; ++k) {
        if (flags[k] == '1')
            mask |= 1u << k;
    }
    result = static_cast<int>(mask);
    blankResultsKnown = true;
}

void vqTopicFill::RefreshAnswerState() {
    // Entries alone don't prove an answer, because CreateView adds empty ones for untouched
    // blanks; at least one must hold text.
    const bool answered =
        std::any_of(answers.begin(), answers.end(), [](const auto& entry) { return !entry.second.empty(); });
    SetAnswerStateFor(answered);
}

CLCLayout* vqTopicFill::CreateView(float width, int mode) {
    blankRows.clear();
    std::string line = std::string(GetRscString("@hw_topic_answer")) + ":" + GetCorrectAnswerText();
    // The limit counts bytes, so the cut may fall inside a multi-byte UTF-8 character; the
    // shortened text is therefore passed through the sanitizer.
    if (line.size() > kMaxAnswerLineBytes)
        line = vq_utf8_sanitize(line.substr(0, kMaxAnswerLineBytes));
    CLCLayout* view = CreateViewWithAnswerLine(width, mode, line);
    if (!view)
        return nullptr;
    if (ShowsAnswerControls(mode)) {
        CLCLayout* area = CLCLayout::create();
        if (!area || !area->InitWithSize(CCSize(width - 2 * margin, 0), CCPointZero, ccc3(255, 255, 255)))
            return nullptr;
        area->setOpacity(0);
        area->setTag(kAnswerRow);
        const int shown = std::min(static_cast<int>(correctBlanks.size()), kMaxShownBlanks);
        for (int i = 0; i < shown; ++i) {
            // Indexing creates an empty entry for a blank not answered yet. This holds its place
            // in the joined text: with three blanks and only the first and last filled, the result
            // is "x||z".
            const std::string& answer = answers[i];
            CLCLayout* row = CreateBlankRow(i, mode, mode == kModeChecked && !IsBlankCorrect(i));
            auto* edit = row ? dynamic_cast<CLCEdit*>(row->getChildByTag(kEditTag)) : nullptr;
            if (!edit)
                return nullptr;
            if (mode == kModeAnswer || mode == kModePreview || answer.empty())
                edit->SetHint("@hw_topic_ph_answer");
            if (mode != kModePreview && !answer.empty())
                edit->SetText(answer.c_str());
            // CreateBlankRow attaches the change handler in every mode; it stays only while
            // answering, so other views don't write into the answers.
            if (mode != kModeAnswer)
                edit->event.ClearHandler();
            edit->Build();
            row->SetLayoutOrder(i + 1, 0, 0);
            // Rows are appended in blank order and a failed row ends the whole build, so
            // blankRows[i] is the row of blank i, as OnBlankEdited expects.
            blankRows.push_back(row);
            area->addChild(row);
        }
        area->LayoutChildren(false);
        AddAnswerRow(view, area);
    }
    FinishView(view);
    return view;
}

CLCLayout* vqTopicFill::CreateBlankRow(int blank, int mode, bool wrong) {
    // This width is the object's own, not a parameter, so it must be set before rows are made.
    const float rowWidth = width - 2 * margin;
    CLCLayout* row = CLCLayout::create();
    if (!row || !row->InitWithSize(CCSize(rowWidth, 140 * DesignScaleY()), CCPointZero, ccc3(255, 255, 255)))
        return nullptr;
    row->setOpacity(0);
    row->setTag(1);
    const float side = 40 * DesignScaleX();
    CCSprite* picture = CCSprite::create(wrong ? kWrongBlankPicture : kBlankPicture);
    // The natural size is a divisor below, so a picture with no width or height is refused.
    if (!picture || picture->getContentSize().height <= 0 || picture->getContentSize().width <= 0)
        return nullptr;
    const CCSize natural = picture->getContentSize();
    const float shownHeight = 90 * DesignScaleY();
    // The width follows the picture's proportions but stops at the row's side margins. With both
    // design scales 1, a 1000 by 100 picture in an 800 wide row would be 900 wide and is capped to
    // 720, so it is scaled by 0.72 across and 0.9 down.
    const float shownWidth = std::min(natural.width / natural.height * shownHeight, rowWidth - 2 * side);
    const float rowHeight = row->getContentSize().height;
    picture->setAnchorPoint(CCPointZero);
    picture->setScaleX(shownWidth / natural.width);
    picture->setScaleY(shownHeight / natural.height);
    picture->setPosition(ccp(side, (rowHeight - shownHeight) / 2));
    picture->setTag(kPictureTag);
    row->addChild(picture);
    // The number area shrinks with the picture: 90 of 1000 pixels shown at 720 wide take 64.8.
    const float numberWidth = shownWidth * kNumberPixels / natural.width;
    const float inset = 6 * DesignScaleX();
    CLCEdit* edit = CLCEdit::create();
    if (!edit)
        return nullptr;
    // The field gets what is left after the number area and the insets, in the same example 643.2
    // by 78. The lower bound keeps a very narrow row from giving a negative width.
    const CCSize editSize(std::max(0.0f, shownWidth - numberWidth - 2 * inset), shownHeight - 2 * inset);
    edit->editable = edit->inputEnabled = mode == kModeAnswer;
    edit->editFlags = kBlankEditFlags;
    edit->SetMaxLength(kBlankMaxLength);
    edit->fontSize = 40 * DesignScaleY();
    edit->gap = edit->borderGap = edit->lrBorderGap = edit->tbBorderGap = 0;
    edit->frameMargin = 0;
    edit->height = edit->minHeight = edit->maxHeight = editSize.height;
    edit->SetLayoutWidth(editSize.width);
    edit->SetTouchPriority(-200);
    edit->setTag(kEditTag);
    if (wrong)
        edit->SetTextColor(kWrongText);
    // The blank's index travels inside the pointer-sized user value, not as an address;
    // OnBlankEdited casts it back.
    edit->event.SetHandler(this, event_selector(vqTopicFill::OnBlankEdited),
                           reinterpret_cast<void*>(static_cast<intptr_t>(blank)));
    // With the anchor at zero and in use, the position below is the field's lower left corner.
    edit->ignoreAnchorPointForPosition(false);
    edit->setAnchorPoint(CCPointZero);
    edit->setPosition(ccp(side + numberWidth + inset, (rowHeight - editSize.height) / 2));
    row->addChild(edit);
    const std::string number = std::to_string(blank + 1);
    CCLabelTTF* label = CCLabelTTF::create(number.c_str(), "宋体", 40 * DesignScaleY(), false, false, 700);
    if (!label)
        return nullptr;
    label->setColor(ccc3(255, 255, 255));
    label->setPosition(ccp(side + numberWidth / 2, rowHeight / 2));
    row->addChild(label);
    return row;
}

bool vqTopicFill::OnBlankEdited(int id, void*, void*, void* userValue) {
    if (id != CLCEdit::kEventChanged)
        return false;
    const int blank = static_cast<int>(reinterpret_cast<intptr_t>(userValue));
    // The index is checked against the rows of the latest view before use, and a missing field
    // leaves the answers unchanged.
    auto* edit = blank >= 0 && blank < static_cast<int>(blankRows.size())
                     ? dynamic_cast<CLCEdit*>(blankRows[blank]->getChildByTag(kEditTag))
                     : nullptr;
    if (!edit)
        return true;
    // The stored answer joins the blanks with "|": one inside an answer would shift every later blank.
    std::string text = edit->GetText();
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    // Clearing a field stores an empty string and keeps the entry, so later blanks don't move up.
    answers[blank] = text;
    RefreshAnswerState();
    return true;
}
