/*
 * Holds one question read from JSON, writes it back, and builds its read-only controls for the
 * viewer. The content and the explanation are JSON texts themselves, whose "list" ControlsOf turns
 * into controls; the answer is a coded text that GetAnswerText makes readable. BuildControls puts
 * out content, answer and explanation in that order, and Place numbers them through the caller's
 * counter. The font size and row width must be set before building.
 */
#include "features/teaching_resources/show/CNewTestItemInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

const ccColor3B kReadOnlyText = {80, 80, 80};
const ccColor3B kAnswerText = {33, 33, 33};
const ccColor3B kCaptionGrey = {128, 128, 128};
const ccColor3B kCaptionRed = {255, 0, 0};

// Only digits name options: '0' is A, '9' is J; anything else in a server's answer is skipped.
std::vector<char> OptionLetters(const std::string& answer) {
    // Order and repeats are kept: "20" gives C and A, and "1,3" gives B and D because the comma is
    // skipped.
    std::vector<char> letters;
    for (char c : answer) {
        if (c >= '0' && c <= '9')
            letters.push_back(static_cast<char>('A' + (c - '0')));
    }
    return letters;
}

// The caller's counter moves on with each control, so groups built one after another continue the
// same numbering: two controls starting at 1 get 1 and 2 and leave the counter at 3.
void Place(CLCBase* control, int groupTag, int* counter, std::vector<CLCBase*>* rows) {
    control->setTag(groupTag);
    control->SetLayoutOrder(0, *counter, 0);
    ++*counter;
    rows->push_back(control);
}

}  // namespace

CNewTestItemInfo* CNewTestItemInfo::create() {
    auto* item = new CNewTestItemInfo();
    item->autorelease();
    return item;
}

// A missing member falls back to 0 or an empty text, and the result is true whatever the object
// holds.
bool CNewTestItemInfo::ReadJson(vqJson& json) {
    item_type = json.getInt("item_type", 0);
    sub_type = json.getInt("sub_type", 0);
    priority = json.getInt("priority", 0);
    item_context = json.getString("item_context", "");
    options_count = json.getInt("options_count", 0);
    correct_answer = json.getString("correct_answer", "");
    explain = json.getString("explain", "");
    return true;
}

bool CNewTestItemInfo::WriteJson(vqJson* json, const char* key) {
    // With a key the members go into that child object, without one straight into json, as
    // AddToReference does. A null json ends in a null target either way.
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    target->setInt("item_type", item_type);
    target->setInt("sub_type", sub_type);
    target->setInt("priority", priority);
    target->setStdString("item_context", item_context);
    target->setInt("options_count", options_count);
    target->setStdString("correct_answer", correct_answer);
    target->setStdString("explain", explain);
    return true;
}

bool CNewTestItemInfo::HasAnswer() const {
    if (correct_answer.empty())
        return false;
    switch (item_type) {
        case kFill:
            // '|' separates the blanks, so "||" counts as unanswered while "a||" has an answer.
            return correct_answer.find_first_not_of('|') != std::string::npos;
        case kJudge:
        case kSingleChoice:
        case kMultiChoice:
            return true;
        default:
            return false;
    }
}

// Judge questions look at the first character alone: '0' is wrong, anything else is right. A
// single choice shows its first letter, a multiple choice "02" shows "A, C", and a fill answer
// "x|y" shows "x y".
std::string CNewTestItemInfo::GetAnswerText() const {
    std::string text;
    const std::vector<char> letters = OptionLetters(correct_answer);
    if (item_type == kJudge && !correct_answer.empty()) {
        text = GetRscString(correct_answer[0] == '0' ? "@hw_edit_judge_wrong" : "@hw_edit_judge_right", "");
    } else if (item_type == kSingleChoice && !letters.empty()) {
        text = std::string(1, letters[0]);
    } else if (item_type == kMultiChoice) {
        for (char letter : letters)
            text += (text.empty() ? "" : ", ") + std::string(1, letter);
    } else if (item_type == kFill && HasAnswer()) {
        text = correct_answer;
        for (char& c : text) {
            if (c == '|')
                c = ' ';
        }
    }
    // A choice answer without a digit leaves the text empty as well, and so shows the text for no
    // answer.
    return text.empty() ? GetRscString("@hw_info_answer_none", "") : text;
}

std::vector<CLCBase*> CNewTestItemInfo::ControlsOf(const std::string& text) const {
    std::vector<CLCBase*> controls;
    vqJson parsed;
    // An empty text, one that does not parse and one without a "list" give no controls, which
    // callers treat as nothing to show.
    std::vector<vqJsonNode*>* list =
        !text.empty() && parsed.parse(text.c_str()) ? parsed.getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element =
            (*list)[i] && (*list)[i]->kind == vqJsonNode::kObject ? (*list)[i]->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, row_width) : nullptr;
        if (!control)
            continue;
        // Edits are locked here and take the question's font size and colour; other controls stay
        // as their JSON made them.
        if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
            edit->editable = false;
            edit->inputEnabled = false;
            edit->fontSize = font_size;
            edit->textColor = kReadOnlyText;
        }
        controls.push_back(control);
    }
    return controls;
}

bool CNewTestItemInfo::BuildContentControls(std::vector<CLCBase*>* rows, int groupTag, int* counter) {
    const std::vector<CLCBase*> controls = ControlsOf(item_context);
    for (CLCBase* control : controls)
        Place(control, groupTag, counter, rows);
    return !controls.empty();
}

bool CNewTestItemInfo::BuildControls(std::vector<CLCBase*>* rows, int groupTag, int* counter) {
    // Without readable content there is no answer or explanation either, and the counter stays
    // where it was. AddItemRows has added the title row by then, so the title stands alone.
    if (!BuildContentControls(rows, groupTag, counter))
        return false;
    // Both range checks depend on the numeric order of the type constants, so a new type placed
    // between kJudge and kFill gets an answer row as well.
    if (item_type >= kJudge && item_type <= kFill) {
        CLCText* answer = CLCText::create();
        const std::string text = std::string(GetRscString("@hw_info_answer", "")) + GetAnswerText();
        answer->InitText(text.c_str(), font_size, 0, kAnswerText, row_width);
        answer->multiLine = true;
        Place(answer, groupTag, counter, rows);
    }
    if (item_type >= kSubjective && item_type <= kFill)
        BuildExplainControls(rows, groupTag, counter);
    return true;
}

void CNewTestItemInfo::BuildExplainControls(std::vector<CLCBase*>* rows, int groupTag, int* counter) {
    bool first = true;
    for (CLCBase* control : ControlsOf(explain)) {
        // Only the first control is captioned, so the heading appears once however many controls
        // the explanation has. If the first list element gives no control, the next one that does
        // takes the caption.
        if (first) {
            control->SetCaption("@hw_info_explain", true, font_size, kCaptionGrey);
            // Set after SetCaption, so the caption colour ends up red and not the grey passed
            // above.
            control->captionColor = kCaptionRed;
            first = false;
        }
        Place(control, groupTag, counter, rows);
    }
}
