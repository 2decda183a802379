/*
 * Turns stored survey records into inbox and outbox objects and back, draws them as list rows, and
 * puts a respondent's answers onto a survey's questions. FromJson goes through ReadBase, which
 * fills the shared fields and decides whether the record is usable; the subclass then adds its own
 * fields and derives the state from the times. That state sets the text and colours AddRows uses,
 * so a record has to be read before its rows are built. SetRowOrder later finds those rows again
 * through the user object AddRows gave them.
 */
#include "features/surveys/first/CResearchBaseInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CResearchListView.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCCreatorInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFontSize = 35;
constexpr float kSideGap = 40;
constexpr float kTopGap = 15;
constexpr float kSpacerHeight = 40;
constexpr int kFillIn = 3;
// Longer ids are no survey's: the record is dropped.
constexpr size_t kMaxIdBytes = 256;
constexpr ccColor3B kRed = {255, 0, 0};
constexpr ccColor3B kGrey = {166, 166, 166};
constexpr ccColor3B kBlack = {0, 0, 0};

// Zero means that no time is set and must stay zero: shifted by the offset it would pass the later
// tests against 0 as a real time.
int64_t FromServerTime(int64_t time) {
    return time == 0 ? 0 : vq_sub_local_offset(time);
}

// The inverse of FromServerTime, so a record written by ToJson and read again keeps its times.
int64_t ToServerTime(int64_t time) {
    return time == 0 ? 0 : vq_add_local_offset(time);
}

vqJson* ElementObject(vqJsonNode* node) {
    return node ? node->getObject() : nullptr;
}

vqJson* FindQuestion(std::vector<vqJsonNode*>* questions, int questionId) {
    for (vqJsonNode* node : *questions) {
        vqJson* question = ElementObject(node);
        if (question && question->getInt("question_id", 0) == questionId)
            return question;
    }
    return nullptr;
}

void ClearMarks(std::vector<vqJsonNode*>* options) {
    for (vqJsonNode* node : *options) {
        if (vqJson* option = ElementObject(node)) {
            option->remove("fill", true);
            option->remove("on", true);
        }
    }
}

// Options are matched by their stored "option_id", not by position. The question's type, not the
// answer's, decides whether text or a choice mark is written.
void MarkOption(vqJson* question, vqJson* answer) {
    std::vector<vqJsonNode*>* options = question->getArray("options_body");
    if (!options)
        return;
    const int optionId = answer->getInt("option_id", 0);
    for (vqJsonNode* node : *options) {
        vqJson* option = ElementObject(node);
        if (!option || option->getInt("option_id", 0) != optionId)
            continue;
        if (question->getInt("question_type", 0) == kFillIn)
            option->setString("fill", answer->getString("option_text", ""));
        else
            option->setInt("on", 1);
    }
}

}  // namespace

bool CResearchBaseInfo::ReadBase(vqJson* json) {
    if (!json)
        return false;
    surveyId = json->getString("survey_id", "");
    title = json->getString("title", "");
    tagOpen = json->getInt("tag_open", 0);
    pubTime = FromServerTime(json->getInt64("pub_time", 0));
    expireTime = FromServerTime(json->getInt64("expire_time", 0));
    publisher = json->getInt("publisher", 0);
    recvRange = json->getInt("recv_range", 0);
    // The fields are already filled when this is false, so the result has to be checked before the
    // object is used. An id of 256 bytes still passes, one of 257 does not.
    return pubTime != 0 && !surveyId.empty() && surveyId.size() <= kMaxIdBytes;
}

bool CResearchBaseInfo::FromJson(vqJson* json) {
    return ReadBase(json);
}

// A time of 0 counts as past, so a survey without an expire time is read as over. A time equal to
// the present second is not past yet.
bool CResearchBaseInfo::IsPast(int64_t time) const {
    return time == 0 || time < vq_now();
}

// The state is not written; the subclasses' FromJson works it out afresh from the times.
vqJson* CResearchBaseInfo::ToJson() const {
    auto* json = new vqJson();
    json->setStdString("survey_id", surveyId);
    json->setStdString("title", title);
    json->setInt64("pub_time", ToServerTime(pubTime));
    json->setInt64("expire_time", ToServerTime(expireTime));
    json->setInt("tag_open", tagOpen);
    json->setInt("publisher", publisher);
    json->setInt("recv_range", recvRange);
    return json;
}

CResearchUserSubmitInfo::~CResearchUserSubmitInfo() {
    delete answers;
}

int CResearchBaseInfo::LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Gives back the one reference held for each entry of the two lists. The detail, its cache and the
// list view belong to others and are left alone.
CResearchBaseInfo::~CResearchBaseInfo() {
    for (CResearchUserSubmitInfo* entry : submitters)
        entry->release();
    for (CResearchUserSubmitInfo* entry : nonSubmitters)
        entry->release();
}

void CResearchBaseInfo::ClearAnswers(vqJson* detail) {
    std::vector<vqJsonNode*>* questions = detail ? detail->getArray("detail") : nullptr;
    for (size_t i = 0; questions && i < questions->size(); ++i) {
        vqJson* question = ElementObject((*questions)[i]);
        if (std::vector<vqJsonNode*>* options = question ? question->getArray("options_body") : nullptr)
            ClearMarks(options);
    }
}

// False means that some answer named a question the detail lacks; the others are still merged.
// With answers for questions 1 and 9 and a detail holding only 1, question 1 is marked and the
// result is false. Having no answers at all is a success. Questions the answers don't name keep
// the marks they had, which ClearAnswers removes.
bool CResearchBaseInfo::MergeAnswers(vqJson* detail, vqJson* answers) {
    std::vector<vqJsonNode*>* answered = answers ? answers->getArray("detail") : nullptr;
    if (!answered)
        return true;
    std::vector<vqJsonNode*>* questions = detail ? detail->getArray("detail") : nullptr;
    if (!questions)
        return false;
    bool merged = true;
    for (vqJsonNode* node : *answered) {
        vqJson* answer = ElementObject(node);
        const int questionId = answer ? answer->getInt("question_id", 0) : 0;
        if (questionId == 0)
            continue;
        vqJson* question = FindQuestion(questions, questionId);
        std::vector<vqJsonNode*>* options = question ? question->getArray("options_body") : nullptr;
        if (!question) {
            merged = false;
            continue;
        }
        // Old marks go first, so merging again replaces an answer: if option 2 was marked and the
        // new answer is 3, only 3 stays marked.
        if (options)
            ClearMarks(options);
        std::vector<vqJsonNode*>* chosen = answer->getArray("options_body");
        for (size_t i = 0; options && chosen && i < chosen->size(); ++i) {
            if (vqJson* option = ElementObject((*chosen)[i]))
                MarkOption(question, option);
        }
    }
    return merged;
}

int CResearchBaseInfo::Compare(const CResearchBaseInfo* other) const {
    return surveyId.compare(other->surveyId);
}

std::string CResearchBaseInfo::GetStateText() const {
    switch (state) {
        case kToFill:
            return GetRscString("@labeltxt_research_notfill", "");
        case kFilled:
            return GetRscString("@labeltxt_research_filled", "");
        case kExpired:
            return GetRscString("@labeltxt_research_expired", "");
        case kRunning:
            return GetRscString("@labeltxt_research_doing", "");
        case kFinished:
            return GetRscString("@labeltxt_research_finished", "");
        default:
            return std::string();
    }
}

ccColor3B CResearchBaseInfo::GetStateColour() const {
    return state == kToFill || state == kRunning ? kRed : kGrey;
}

ccColor3B CResearchBaseInfo::GetTitleColour() const {
    return state == kExpired || state == kFinished ? kGrey : kBlack;
}

// The rows are added only after the creator line could be built, so a failure there leaves no
// partial set in the list. Sizes are design units times the screen's scale.
bool CResearchBaseInfo::AddRows(CListView* target) {
    if (!target)
        return false;
    list = target;
    const float scale = GetScreenStateServices().GetDesignScale();
    const float width = target->getViewSize().width;

    CLCCreatorInfo* creator = CLCCreatorInfo::create();
    if (!creator->Init(publisher, pubTime, GetStateText().c_str(), kFontSize * scale, GetStateColour(),
                       width))
        return false;
    creator->lrBorderGap = kSideGap * scale;
    creator->tbBorderGap = kTopGap * scale;

    CLCText* text = CLCText::create();
    text->multiLine = true;
    text->InitText(title.c_str(), kFontSize * scale, 0, GetTitleColour(), width);
    text->lrBorderGap = kSideGap * scale;

    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(kSpacerHeight * scale, width);

    // The creator line puts the unread dot back whenever it is built.
    if (auto* owner = dynamic_cast<CResearchListView*>(target))
        creator->event.SetHandler(owner, event_selector(CResearchListView::OnRowEvent), creator);
    CLCBase* rows[] = {creator, text, spacer};
    for (CLCBase* row : rows) {
        // The object keeps the record alive; the plain pointer lets the list remove its rows by record.
        row->setUserObject(this);
        row->setUserData(this);
        target->AddNode(row);
    }
    return true;
}

void CResearchBaseInfo::SaveDetailCache() const {
    if (detailCache && !NewResearchFiles::Save(NewResearchFiles::PathOf(kDetailCacheFile), *detailCache))
        CCLog("surveys: the detail cache could not be written");
}

// Only this record's rows advance the counter, whatever stands between them. At place 4 its three
// rows get the keys (4, 0), (4, 1) and (4, 2), which keeps them together and in their present
// order.
void CResearchBaseInfo::SetRowOrder(CListView* target, int place) const {
    int row = 0;
    for (int i = 0; i < target->GetCellCount(); ++i) {
        CCNode* node = target->GetNodeAt(i);
        auto* control = dynamic_cast<CLCBase*>(node);
        if (control && control->getUserObject() == this)
            control->SetLayoutOrder(place, row++, 0);
    }
}

bool CResearchInboxInfo::FromJson(vqJson* json) {
    if (!ReadBase(json))
        return false;
    recvZone = json->getInt("zone_id", 0);
    // Relies on ReadBase having set recvRange. For an area survey the area id takes the zone's
    // place: "zone_id" 3 with "area_id" 7 gives 7.
    if (recvRange == kAreaRange)
        recvZone = json->getInt("area_id", 0);
    zone = recvZone;
    submitTime = FromServerTime(json->getInt64("submit_time", 0));
    // A submit time outweighs expiry, so an answered survey stays filled after its end. The state
    // is fixed at reading and does not change by itself when the expire time passes.
    if (submitTime != 0)
        state = kFilled;
    else
        state = IsPast(expireTime) ? kExpired : kToFill;
    return true;
}

vqJson* CResearchInboxInfo::ToJson() const {
    vqJson* json = CResearchBaseInfo::ToJson();
    json->setInt("zone_id", recvZone);
    // Written under both keys, because FromJson takes "area_id" for this range and would read 0
    // without it.
    if (recvRange == kAreaRange)
        json->setInt("area_id", recvZone);
    json->setInt64("submit_time", ToServerTime(submitTime));
    return json;
}

int CResearchInboxInfo::Compare(const CResearchBaseInfo* other) const {
    const int byId = CResearchBaseInfo::Compare(other);
    if (byId != 0)
        return byId;
    // One survey received in zones 1 and 2 counts as two records: compared with the second, the
    // first gives -1. A record that is not an inbox one counts as zone 0.
    const auto* inbox = dynamic_cast<const CResearchInboxInfo*>(other);
    const int otherZone = inbox ? inbox->recvZone : 0;
    return recvZone < otherZone ? -1 : (recvZone > otherZone ? 1 : 0);
}

bool CResearchOutboxInfo::FromJson(vqJson* json) {
    if (!ReadBase(json))
        return false;
    // Emptied first, so that receivers from an earlier reading cannot remain when the record has
    // no "to".
    receivers.clear();
    json->getIntVector("to", &receivers);
    state = IsPast(expireTime) ? kFinished : kRunning;
    return true;
}

vqJson* CResearchOutboxInfo::ToJson() const {
    vqJson* json = CResearchBaseInfo::ToJson();
    json->addIntVector("to", &receivers);
    return json;
}
