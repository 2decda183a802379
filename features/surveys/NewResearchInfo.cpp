/*
 * Carries one questionnaire between JSON and memory. FromJson takes in a survey object through
 * ReadQuestions, ReadOptions and ReadDescribe, and ToJson writes the same keys back, so a key
 * added on one side needs its partner on the other. CopyFrom assigns the plain fields directly but
 * sends the questions through their own JSON form. The id lists are handled by one table that
 * reading, writing and copying share.
 */
#include "features/surveys/NewResearchInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"

namespace {

// Both bits share the number "submittype": 3 is anonymous with submitOption set, 2 is anonymous
// alone, 0 is neither. ReadOptions splits the number and ToJson puts it together again.
constexpr int kAnonymousBit = 2;
constexpr int kSubmitOptionBit = 1;

std::string LoggedInUserName() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_strUserName : std::string();
}

// Ties a JSON key to the member that holds its list. The pointer to member lets one loop serve
// reading, writing and copying, so a new list needs just one more row in the table.
struct IdList {
    const char* key;
    std::vector<int> NewResearchInfo::*list;
};

// In the order the draft form writes them.
constexpr IdList kIdLists[] = {
    {"lstarea", &NewResearchInfo::areaIds},         {"lstzone", &NewResearchInfo::zoneIds},
    {"lstclassreal", &NewResearchInfo::classIds},   {"lstzonereal", &NewResearchInfo::groupIds},
    {"lstschoolreal", &NewResearchInfo::schoolIds}, {"lsteduprovince", &NewResearchInfo::eduProvinceCodes},
    {"lsteducity", &NewResearchInfo::eduCityCodes}, {"lsteducounty", &NewResearchInfo::eduCountyCodes},
};

}  // namespace

NewResearchInfo::NewResearchInfo() : creatorName(LoggedInUserName()) {}

NewResearchInfo::~NewResearchInfo() = default;

// Without an object the record stays as it is. Questions come first because both modes want them;
// kQuestionsOnly stops right after, leaving even questionCount alone. In the whole mode a missing
// plain key resets its field to empty or 0, while a missing "option" or "typequest" object leaves
// its fields untouched.
bool NewResearchInfo::FromJson(vqJson* json, int mode) {
    if (!json)
        return true;
    ReadQuestions(json);
    if (mode == kQuestionsOnly)
        return true;
    questid = json->getString("questid", "");
    name = json->getString("name", "");
    cover = json->getString("cover", "");
    creatorName = json->getString("creatorname", "");
    creator = json->getInt("creator", 0);
    ReadDescribe(json->getString("describe", ""));
    schoolCount = json->getInt("schoolcount", 0);
    gradeFilter = json->getInt("gradefilter", 0);
    joinFilter = json->getInt("joinfilter", 0);
    for (const IdList& ids : kIdLists)
        json->getIntVector(ids.key, &(this->*ids.list));
    ReadOptions(json->getObject("option", false));
    userSubmitted = json->getChildInt("status", "usersubmit", 0) > 0;
    questionCount = json->getInt("questioncount", 0);
    submitCount = json->getInt("submitcount", 0);
    if (vqJson* figures = json->getObject("typequest", false)) {
        useCount = figures->getInt("usecount", 0);
        templateTime = figures->getInt64("time", 0);
        readCount = static_cast<int>(figures->getInt64("readcount", 0));
    }
    return true;
}

// An object without an array of questions leaves the held ones in place; otherwise they are
// replaced, not added to.
void NewResearchInfo::ReadQuestions(vqJson* json) {
    const std::vector<vqJsonNode*>* elements = json->getArray("questions");
    if (!elements)
        return;
    questions.clear();
    for (size_t i = 0; i < elements->size() && questions.size() < kMaxQuestions; ++i) {
        vqJson* object = (*elements)[i]->getObject();
        if (!object)
            continue;
        auto question = std::make_unique<NewResearchProblemInfo>();
        question->FromJson(object);
        // The number is the place in the array, not in the list: of three elements with the second
        // no object, the questions get 1 and 3.
        question->number = static_cast<int>(i) + 1;
        questions.push_back(std::move(question));
    }
}

void NewResearchInfo::ReadOptions(vqJson* option) {
    if (!option)
        return;
    // Drafts of older clients hold the times as 32-bit numbers, newer ones as 64-bit; both read alike.
    startTime = option->getInt64("starttime", 0);
    endTime = option->getInt64("endtime", 0);
    visibleType = option->getInt("visibletype", 0);
    const int submitType = option->getInt("submittype", 0);
    anonymous = (submitType & kAnonymousBit) != 0;
    submitOption = (submitType & kSubmitOptionBit) != 0;
    prizeCoin = option->getInt("prizecoin", 0);
    prizeTotal = option->getInt("prizetotal", 0);
    // Not stored in the form but worked out from it: 5 coins with a total of 0 is no prize.
    hasPrize = prizeCoin >= 1 && prizeTotal >= 1;
    prizeCount = option->getInt("prizecount", 0);
}

// Text is taken as it is unless it starts with '<'; then it goes through an edit control, whose
// saved item is wrapped in an object with a "list".
void NewResearchInfo::ReadDescribe(const std::string& text) {
    if (text.empty() || text[0] != '<') {
        describe = text;
        return;
    }
    // Older clients sent inline markup; it becomes the one edit item of a content object.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    CLCEdit* edit = CLCEdit::create();
    edit->SetContent(text.c_str());
    edit->Build();
    vqJson content;
    vqJson* item = new vqJson();
    edit->SaveToJson(item, nullptr);
    content.appendObjectToArray("list", item, true);
    describe.clear();
    // The result is JSON text and no longer starts with '<', so a later read of it takes the plain
    // path.
    content.toString(&describe);
}

bool NewResearchInfo::ToJson(vqJson* json) const {
    if (!json)
        return false;
    json->setStdString("questid", questid);
    json->setStdString("name", name);
    json->setStdString("cover", cover);
    json->setStdString("creatorname", creatorName);
    json->setInt("creator", creator);
    json->setStdString("describe", describe);
    json->setInt("questioncount", questionCount);
    json->setInt("submitcount", submitCount);
    json->setInt("schoolcount", schoolCount);
    json->setInt("gradefilter", gradeFilter);
    json->setInt("joinfilter", joinFilter);
    for (const IdList& ids : kIdLists)
        json->addIntVector(ids.key, &(this->*ids.list));
    json->setChildInt("status", "usersubmit", userSubmitted ? 1 : 0);
    vqJson* option = json->getObject("option", true);
    // 64-bit, so that dates after 2038 survive a draft.
    option->setInt64("starttime", startTime);
    option->setInt64("endtime", endTime);
    option->setInt("visibletype", visibleType);
    option->setInt("submittype", (anonymous ? kAnonymousBit : 0) + (submitOption ? kSubmitOptionBit : 0));
    option->setInt("prizecoin", prizeCoin);
    option->setInt("prizetotal", prizeTotal);
    option->setInt("prizecount", prizeCount);
    vqJson* figures = json->getObject("typequest", true);
    figures->setInt("usecount", useCount);
    figures->setInt64("time", templateTime);
    figures->setInt("readcount", readCount);
    WriteQuestions(json);
    return true;
}

void NewResearchInfo::WriteQuestions(vqJson* json) const {
    for (const auto& question : questions) {
        vqJson* object = new vqJson();
        question->ToJson(object);
        json->appendObjectToArray("questions", object, true);
    }
}

// The source must be a different record, since this list of questions is cleared before the
// source's list is walked. Id lists are replaced here, where FromJson adds to them.
bool NewResearchInfo::CopyFrom(const NewResearchInfo* source) {
    if (!source)
        return false;
    questid = source->questid;
    name = source->name;
    cover = source->cover;
    describe = source->describe;
    creator = source->creator;
    questionCount = source->questionCount;
    submitCount = source->submitCount;
    useCount = source->useCount;
    templateTime = source->templateTime;
    startTime = source->startTime;
    endTime = source->endTime;
    visibleType = source->visibleType;
    hasPrize = source->hasPrize;
    prizeCoin = source->prizeCoin;
    prizeTotal = source->prizeTotal;
    prizeCount = source->prizeCount;
    submitOption = source->submitOption;
    anonymous = source->anonymous;
    schoolCount = source->schoolCount;
    gradeFilter = source->gradeFilter;
    joinFilter = source->joinFilter;
    for (const IdList& ids : kIdLists)
        this->*ids.list = source->*ids.list;
    creatorName = source->creatorName.empty() ? LoggedInUserName() : source->creatorName;
    questions.clear();
    for (const auto& from : source->questions) {
        // Going through JSON gives the copy questions of its own; what a question's form leaves
        // out does not reach the copy. Numbers restart at 1 without gaps, so 1 and 3 become 1 and
        // 2.
        vqJson form;
        from->ToJson(&form);
        auto question = std::make_unique<NewResearchProblemInfo>();
        question->FromJson(&form);
        question->number = static_cast<int>(questions.size()) + 1;
        questions.push_back(std::move(question));
    }
    return true;
}

// Division is done in float, since 3 / 8 in whole numbers would be 0; the cast then cuts 37.5 to
// 37. A prizeCount above the total gives more than 100.
int NewResearchInfo::PrizePercent() const {
    if (prizeTotal <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(prizeCount) / static_cast<float>(prizeTotal) * 100);
}
