/*
 * Fills a homework item from JSON records, answers questions about its kind and key, and keeps its
 * counts per class. ParseJson and ReadJson fill mostly the same fields, but ReadJson keeps the id
 * as text in questionId and leaves item_id alone. The text getters choose a formatter by item_type
 * and fall back to a "none" text when it yields nothing. SetClassItemStat and FindClassItemStat
 * share the classItemStats array, which lives from constructor to destructor.
 */
#include "features/homework_v1/public/CHWItemInfo.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWAnswerText.h"
#include "features/homework_v1/public/CHWClassItemStatInfo.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Titles of kind 1, indexed by sub_type. KindTitleKey accepts 0 to 7, so that bound must change
// together with this table.
const char* const kNoticeTitles[] = {
    "@hw_notice_title",      "@hw_notice_doc_title", "@hw_notice_weike_title", "@hw_notice_offlinewk_title",
    "@hw_notice_note_title", "@hw_notice_exam",      "@hw_notice_exam_weike",  "@hw_notice_fansi"};

const char* KindTitleKey(int item_type, int sub_type) {
    switch (item_type) {
        case 1:
            return sub_type >= 0 && sub_type < 8 ? kNoticeTitles[sub_type] : nullptr;
        case 2:
            return sub_type == 1 ? "@hw_upload_record_title" : "@hw_upload_title";
        case 3:
            return "@hw_judge_title";
        case 4:
            return "@hw_select_title";
        case 5:
            return "@hw_multiselect_title";
        case 6:
            return "@hw_fill_title";
        case 9:
            return "@hw_vote_title";
        default:
            return nullptr;
    }
}

// Ids come as text or as numbers depending on the service; both read as text.
std::string TextOrNumber(vqJson* json, const char* key) {
    // The node's kind decides how it is read: the number 42 gives "42", while an absent node or
    // one of another kind gives an empty text.
    vqJsonNode* node = json->findNode(key, false);
    if (node == nullptr)
        return "";
    if (node->kind == vqJsonNode::kString)
        return node->text ? node->text : "";
    if (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
        return std::to_string(node->getNumberAsInt64());
    return "";
}

}  // namespace

CHWItemInfo::CHWItemInfo() {
    classItemStats = cocos2d::CCArray::create();
    // create() returns an autoreleased array; without this retain it would be gone once the
    // current pool is drained.
    classItemStats->retain();
    vqScreenStateServices& screen = GetScreenStateServices();
    designScale = screen.GetDesignScale();
    fontSize = 35 * screen.GetFontScale();
}

CHWItemInfo::~CHWItemInfo() {
    // A late reply of the marking request must not reach a freed item.
    vqApp::CancelRequestsOf(this);
    ReleaseControls();
    CC_SAFE_RELEASE(classItemStats);
}

CHWItemInfo* CHWItemInfo::create() {
    auto* item = new CHWItemInfo();
    item->autorelease();
    return item;
}

bool CHWItemInfo::ParseJson(vqJson* item) {
    if (item == nullptr)
        return true;
    hw_id = TextOrNumber(item, "hw_id");
    item_md5 = item->getString("item_md5", "");
    item_id = item->getInt("item_id", 0);
    item_type = item->getInt("item_type", 0);
    sub_type = item->getInt("sub_type", 0);
    item_score = item->getInt("item_score", 0);
    priority = item->getInt("priority", 0);
    item_context = item->getString("item_context", "");
    options_count = item->getInt("options_count", 0);
    correct_answer = item->getString("correct_answer", "");
    explain = item->getString("explain", "");
    if (item_type == 9) {
        // A vote's explanation holds its settings: several choices, then when its result is shown.
        voteMulti = explain.size() >= 2 && explain[0] == '1';
        // For "12" voteMulti becomes true and the mode 2. A text shorter than two characters means
        // a single choice, also with mode 2.
        voteResultMode = explain.size() >= 2 ? explain[1] - '0' : 2;
        // Emptied so that the settings are not taken for explanation content later.
        explain.clear();
    }
    return true;
}

bool CHWItemInfo::SaveJson(vqJson* out) {
    out->setInt("item_type", item_type);
    out->setInt("sub_type", sub_type);
    out->setStdString("item_context", item_context);
    out->setInt("options_count", options_count);
    // An empty explanation or key is left out of the record rather than written as an empty text.
    if (!explain.empty())
        out->setStdString("explain", explain);
    if (!correct_answer.empty())
        out->setStdString("correct_answer", correct_answer);
    return true;
}

std::string CHWItemInfo::GetKindTitle(int item_type, int sub_type, bool shortForm) {
    const char* key = KindTitleKey(item_type, sub_type);
    std::string title = key ? GetRscString(key, "") : "";
    if (shortForm) {
        // Cuts "AB(C)" to "AB" but leaves "(C)" whole, as nothing would remain of it.
        const size_t open = title.find('(');
        if (open != std::string::npos && open > 0)
            title.erase(open);
    }
    return title;
}

bool CHWItemInfo::IsAnswerable() const {
    return (item_type >= 2 && item_type <= 6) || item_type == 9;
}

bool CHWItemInfo::HasCorrectAnswer() const {
    if (correct_answer.empty())
        return false;
    if (item_type >= 3 && item_type <= 5)
        return true;
    // A fill-in key of bars alone, such as "||", gives no answer for any of its blanks and does
    // not count as a key; "|b" does.
    if (item_type == 6)
        return correct_answer.find_first_not_of('|') != std::string::npos;
    return false;
}

// The bars separate the blanks: "a|b|c" has two bars and gives 3, and an empty key still gives 1.
int CHWItemInfo::GetBlankCount() const {
    const auto bars = std::count(correct_answer.begin(), correct_answer.end(), '|');
    return static_cast<int>(std::min<long>(1 + bars, CHWAnswerText::kMaxBlanks));
}

int CHWItemInfo::GetOptionCount() const {
    // Clamped here so that a count from the record cannot make AddInputs go past the last letter.
    return std::clamp(options_count, 0, CHWAnswerText::kMaxOptions);
}

std::string CHWItemInfo::GetCorrectAnswerText() const {
    std::string shown;
    switch (item_type) {
        case 3:
            shown = CHWAnswerText::JudgeText(correct_answer);
            break;
        case 4:
            shown = CHWAnswerText::OptionLetters(correct_answer, true);
            break;
        case 5:
            shown = CHWAnswerText::OptionLetters(correct_answer, false);
            break;
        case 6:
            if (HasCorrectAnswer())
                shown = CHWAnswerText::BlanksText(correct_answer);
            break;
        default:
            break;
    }
    return shown.empty() ? GetRscString("@hw_info_answer_none", "") : shown;
}

std::string CHWItemInfo::GetMyAnswerText() const {
    if (myAnswer != nullptr)
        return myAnswer->GetDisplayText(item_type);
    // Without an answer object the locally kept text goes through a temporary one, so both sources
    // are formatted alike. It lives on the stack and must not be retained or autoreleased.
    CHWItemAnswer kept;
    kept.answer_body = answerText;
    return kept.GetDisplayText(item_type);
}

const char* CHWItemInfo::GetAnswerStateText() const {
    if (answerState == 1)
        return "@hw_item_answerstatus_yes";
    if (answerState == 2)
        return "@hw_item_answerstatus_no";
    return "@hw_item_answerstatus_unknown";
}

bool CHWItemInfo::SetClassItemStat(int classId, vqJson* stat) {
    CHWClassItemStatInfo* entry = nullptr;
    for (cocos2d::CCObject* object : *classItemStats) {
        auto* held = static_cast<CHWClassItemStatInfo*>(object);
        if (held->classId == classId) {
            entry = held;
            break;
        }
    }
    if (entry == nullptr) {
        entry = CHWClassItemStatInfo::create(classId);
        // The array's own reference keeps the autoreleased entry alive.
        classItemStats->addObject(entry);
    }
    // From here on the entry exists even without counts; one that was already there keeps its old
    // counts.
    if (stat == nullptr)
        return true;
    entry->cnt_stu = stat->getInt("cnt_stu", 0);
    entry->cnt_correct = stat->getInt("cnt_correct", 0);
    entry->sum_score = stat->getInt("sum_score", 0);
    // Cleared first so that no count of an earlier reply can stay.
    entry->options_stat.clear();
    stat->getIntVector("options_stat", &entry->options_stat);
    // Counts beyond the options shown are of no use and only cost memory.
    if (entry->options_stat.size() > static_cast<size_t>(CHWAnswerText::kMaxOptions))
        entry->options_stat.resize(CHWAnswerText::kMaxOptions);
    return true;
}

CHWClassItemStatInfo* CHWItemInfo::FindClassItemStat(int classId) const {
    CHWClassItemStatInfo* allClasses = nullptr;
    for (cocos2d::CCObject* object : *classItemStats) {
        auto* held = static_cast<CHWClassItemStatInfo*>(object);
        if (held->classId == classId)
            return held;
        // The entry of class 0 is only remembered, as the one for the wanted class may still come
        // later in the array.
        if (held->classId == 0 && allClasses == nullptr)
            allClasses = held;
    }
    return allClasses;
}

bool CHWItemInfo::ReadJson(vqJson* json) {
    if (json == nullptr)
        return false;
    hw_id = TextOrNumber(json, "hw_id");
    questionId = json->getString("item_id", "");
    item_type = json->getInt("item_type", 0);
    item_md5 = json->getString("item_md5", "");
    item_context = json->getString("item_context", "");
    options_count = json->getInt("options_count", 0);
    correct_answer = json->getString("correct_answer", "");
    explain = json->getString("explain", "");
    // The fields above are already overwritten when this returns false, so false does not mean
    // that the item is unchanged.
    return !questionId.empty();
}

int CHWItemInfo::CreateShowControls(cocos2d::CCArray* out) const {
    vqJson content;
    if (item_context.empty() || !content.parse(item_context.c_str()))
        return 0;
    std::vector<vqJsonNode*>* list = content.getArray("list");
    if (list == nullptr)
        return 0;
    // Marks the controls made below as content from outside, so it must stand before the first
    // CreateFromJson.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    int made = 0;
    for (vqJsonNode* element : *list) {
        vqJson* item = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        // An element that is no object or yields no control is skipped and not counted, so the
        // result can be less than the list's length.
        CLCBase* control = item ? CLCBase::CreateFromJson(item, 0) : nullptr;
        if (control == nullptr)
            continue;
        auto* text = dynamic_cast<CLCText*>(control);
        if (text != nullptr && fontSize > 0 && item->getInt("fontsize", 0) <= 0)
            text->fontSize = fontSize;
        out->addObject(control);
        ++made;
    }
    return made;
}
