/*
 * Adds a fill-in answer key to the problem editor: a count the user can tap and one edit field per
 * blank. The count, the fields and their texts change together through MakeRows, which rebuilds
 * the fields from blankCount; callers set the count first and pass in the texts to keep. In JSON
 * the key is one string with the blanks joined by "|", split on loading and joined again on
 * saving.
 */
#include "features/homework_v1/public/CHWCFill.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCountBlue{64, 64, 255};
constexpr ccColor3B kCaptionGrey{128, 128, 128};
constexpr ccColor3B kMenuFill{15, 132, 126};
constexpr int kRowsPerLine = 4;
constexpr size_t kMostBlanks = 100;
constexpr float kGap = 10;

std::string CountText(int count) {
    return std::to_string(count) + GetRscString("@common_xiang", "");
}

}  // namespace

CHWCFill* CHWCFill::create() {
    auto* editor = new CHWCFill();
    editor->autorelease();
    return editor;
}

bool CHWCFill::Build() {
    if (!CHWCProblem::Build())
        return false;
    countText = CLCClickText::create();
    countText->InitText("", fontSize, 0, kCountBlue, RowWidth());
    countText->SetCaption("@hw_edit_fill_count", false, fontSize, kCaptionGrey);
    countText->event.SetHandler(this, event_selector(CHWCFill::OnCountTapped), nullptr);
    AppendRow(countText);
    answerEdit = CLCMultiEdit::create();
    answerEdit->fontSize = fontSize;
    answerEdit->maxLength = kAnswerChars;
    answerEdit->SetCaption("@hw_edit_fill_answer", false, fontSize, kCaptionGrey);
    answerEdit->SetLayoutWidth(RowWidth());
    // Keyed without AppendRow, because MakeRows fills and builds the edit before it is added to
    // the list. Both controls must exist before MakeRows, which writes to each of them.
    KeyRow(answerEdit);
    MakeRows({}, false);
    container->AddNode(answerEdit);
    return true;
}

std::vector<std::string> CHWCFill::RowTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < answerEdit->GetItemCount(); ++i)
        texts.push_back(answerEdit->GetItemText(i));
    return texts;
}

void CHWCFill::MakeRows(const std::vector<std::string>& texts, bool relayout) {
    countText->SetText(CountText(blankCount).c_str());
    countText->Build();
    answerEdit->rows.clear();
    // At least 1, so a count of 0 can't divide by zero below.
    const int perLine = std::max(1, std::min(blankCount, kRowsPerLine));
    const float gap = kGap * designScale;
    // Each line leaves out 2 * perLine - 2 gaps. At a row width of 1000 and scale 1, four blanks
    // get (1000 - 60) / 4 = 235 each and two get (1000 - 20) / 2 = 490. More than four blanks keep
    // the width for four.
    const float width = (RowWidth() - (2 * perLine - 2) * gap) / perLine;
    // Blanks beyond the given texts start empty, and texts beyond the count are dropped.
    for (int i = 0; i < blankCount; ++i)
        answerEdit->AddItem(nullptr, i < static_cast<int>(texts.size()) ? texts[i].c_str() : "", width);
    answerEdit->Build();
    if (relayout)
        container->Relayout(0);
}

void CHWCFill::SetBlankCount(int count) {
    if (count < 1 || count == blankCount)
        return;
    // The texts are copied first, since MakeRows clears the fields. Going from 3 blanks to 2 loses
    // the third text, and going back to 3 gives an empty field.
    const std::vector<std::string> texts = RowTexts();
    blankCount = count;
    MakeRows(texts, true);
}

bool CHWCFill::OnCountTapped(int id, void*, void*, void*) {
    if (id != 2001)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    // Each label carries its count as its value, which OnCountChosen reads back from the chosen
    // node.
    for (int count = 1; count <= kMostFromMenu; ++count)
        menu->AddLabel(CountText(count).c_str(), count);
    menu->SetHandlerRetained(this, event_selector(CHWCFill::OnCountChosen), nullptr);
    menu->Show(countText, kMenuFill, 255);
    return true;
}

bool CHWCFill::OnCountChosen(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    SetBlankCount(static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData())));
    return true;
}

// Spreads the words of the first field over separate blanks: "red green blue" gives three fields,
// and whatever the other fields held is replaced. With fewer than two words nothing changes, and
// the result is still true.
bool CHWCFill::SplitFirstAnswer(bool relayout) {
    std::istringstream first(answerEdit->GetItemText(0));
    std::vector<std::string> words;
    for (std::string word; first >> word;)
        words.push_back(word);
    if (words.size() < 2)
        return true;
    blankCount = static_cast<int>(words.size());
    MakeRows(words, relayout);
    return true;
}

bool CHWCFill::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    const std::string key = item->getString("correct_answer", "");
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t bar = key.find('|'); bar != std::string::npos; bar = key.find('|', start)) {
        pieces.push_back(key.substr(start, bar - start));
        start = bar + 1;
    }
    // The piece after the last bar is always added, so an empty key gives one empty blank and
    // "a||c" gives "a", an empty blank and "c".
    pieces.push_back(key.substr(start));
    // A stored key of any length is read, up to what a row can be made for.
    if (pieces.size() > kMostBlanks)
        pieces.resize(kMostBlanks);
    blankCount = static_cast<int>(pieces.size());
    MakeRows(pieces, false);
    return true;
}

bool CHWCFill::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCProblem::SaveToJson(item, uploadForm))
        return false;
    std::string key;
    const std::vector<std::string> texts = RowTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string text = texts[i];
        // A bar typed by the user would read as a separator on loading, so it becomes a space: "a"
        // and "b|c" are saved as "a|b c".
        std::replace(text.begin(), text.end(), '|', ' ');
        key += (i ? "|" : "") + text;
    }
    // Two empty blanks still save as "|", which preserves their number. A single empty blank gives
    // an empty key, and "correct_answer" is not written.
    if (!key.empty())
        item->setStdString("correct_answer", key);
    return true;
}
