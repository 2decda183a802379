/*
 * Turns a reader's event text into presses by wrapping the array in an object, parsing it and
 * mapping each entry. Text that is null, too long or unparsable gives an empty list, while a bad
 * entry is dropped without losing the others.
 */
#include "features/classroom/keypad/CCTReaderAnswer.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "os/CodePage.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kMaxText = 1 << 20;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The marks are compared after trimming but before inner spaces go. With two blanks, " A C " and
// SmallNum "2" give "AC:2"; with one blank, "AC".
std::string AnswerOf(vqJson& press, int blankCount) {
    std::string answer = Trimmed(press.getString("Answer", ""));
    if (answer == "\xE2\x88\x9A")  // the check mark
        answer = "A";
    else if (answer == "\xC3\x97")  // the multiplication sign
        answer = "B";
    answer.erase(std::remove(answer.begin(), answer.end(), ' '), answer.end());
    const std::string small = press.getString("SmallNum", "");
    if (blankCount >= 2 && !small.empty())
        answer += ":" + small;
    return answer;
}

}  // namespace

std::vector<CCTReaderPress> ReadReaderPresses(int type, const char* text, int blankCount) {
    std::vector<CCTReaderPress> presses;
    if ((type != 2 && type != 8) || text == nullptr)
        return presses;
    // Reading one byte past the limit tells a text of exactly kMaxText bytes, which is accepted,
    // from a longer one, which is refused whole rather than cut.
    const std::string_view raw(text, ::strnlen(text, kMaxText + 1));
    if (raw.size() > kMaxText)
        return presses;
    const std::string wrapped = "{\"list\":" + os::CodePage::gbkToUtf8(raw) + "}";
    auto json = std::make_unique<vqJson>();
    if (!json->parse(wrapped.c_str()))
        return presses;
    std::vector<vqJsonNode*>* list = json->getArray("list");
    if (!list)
        return presses;
    for (vqJsonNode* node : *list) {
        vqJson* press = node ? node->getObject() : nullptr;
        if (!press)
            continue;
        CCTReaderPress read;
        read.cardId = press->getString("CardID", "");
        read.repeatFlag = press->getString("RepeatFlag", "");
        read.data = type == 2 ? AnswerOf(*press, blankCount) : "rush";
        // A press without a card cannot be matched to a keypad.
        if (!read.cardId.empty())
            presses.push_back(std::move(read));
    }
    return presses;
}
