/*
 * Keeps the book's filter choices as drop-down indexes and translates them into what the requests
 * need: a day range, a highest rate and a mastery state. Load brings stored indexes into range
 * before use, and Save writes them back under the same keys. The text lists follow the same index
 * order as the translations, so a choice added or moved must change in both.
 */
#include "features/homework/wrongbook/vqWrongFilters.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"

namespace {

// The date object's periods for the first four date choices.
constexpr int kPeriods[] = {2, 4, 7, 9};
constexpr int64_t kFirstDay = 19700101;
constexpr int64_t kLastDay = 29700101;

// Accepts whole numbers from 0 to 999999 and falls back for a missing key, another node type or a
// value outside that range. The range is checked in 64 bits before the cast, so a huge number
// cannot wrap into a valid choice.
int ReadChoice(vqJson* filters, const char* key, int fallback) {
    vqJsonNode* node = filters ? filters->findNode(key, false) : nullptr;
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return fallback;
    const int64_t value = node->getNumberAsInt64();
    return value >= 0 && value < 1000000 ? static_cast<int>(value) : fallback;
}

// 5 March 2024 becomes 20240305, so later days compare as larger numbers.
int64_t DayOf(const vqDateObject& date) {
    return static_cast<int64_t>(date.year) * 10000 + date.month * 100 + date.day;
}

}  // namespace

void vqWrongFilters::Load(vqJson* settings) {
    vqJson* filters = settings ? settings->getObject(kSettingsKey, false) : nullptr;
    dateFilter = ReadChoice(filters, "DateFilter", 0);
    subjectFilter = ReadChoice(filters, "SubjectFilter", 0);
    wrongFilter = ReadChoice(filters, "WrongFilter", 0);
    correctFilter = ReadChoice(filters, "CorrectFilter", kDefaultRate);
    // Shown as what the requests make of them.
    if (dateFilter >= kDateChoices)
        dateFilter = kAllDates;
    // The subject has no such check, as no count of subjects is known here.
    if (wrongFilter >= kMasteryChoices)
        wrongFilter = 0;
    if (correctFilter >= kRateChoices)
        correctFilter = kDefaultRate;
}

void vqWrongFilters::Save(vqJson* settings) const {
    if (!settings)
        return;
    auto* filters = new vqJson();
    filters->setInt("DateFilter", dateFilter);
    filters->setInt("SubjectFilter", subjectFilter);
    filters->setInt("WrongFilter", wrongFilter);
    filters->setInt("CorrectFilter", correctFilter);
    settings->setObject(kSettingsKey, filters, true);
}

void vqWrongFilters::DateRange(int64_t* beginDay, int64_t* endDay) const {
    *beginDay = kFirstDay;
    *endDay = kLastDay;
    // Choice 4, all dates, keeps the widest range set above. The test also keeps the index within
    // the four entries of kPeriods.
    if (dateFilter < 0 || dateFilter >= kAllDates)
        return;
    vqDateObject today;
    today.setNow();
    vqDateObject start;
    vqDateObject end;
    today.getPeriodRange(kPeriods[dateFilter], &start, &end);
    // A period without both ends leaves the widest range in place.
    if (start.isEmpty() || end.isEmpty())
        return;
    *beginDay = DayOf(start);
    *endDay = DayOf(end);
}

int vqWrongFilters::MasterState() const {
    // Indexed by choice, not by state: choice 0 (not mastered) sends 1, choice 1 (mastered) sends
    // 2 and choice 2 (all) sends 0.
    static constexpr int kStates[] = {1, 2, 0};
    return wrongFilter >= 0 && wrongFilter < kMasteryChoices ? kStates[wrongFilter] : 1;
}

std::vector<std::string> vqWrongFilters::DateTexts() {
    std::vector<std::string> texts;
    for (const char* key : {"@hw_menu_latest_7_day", "@hw_menu_latest_30_day", "@hw_menu_this_semester",
                            "@hw_menu_this_school_year", "@hw_menu_all_date"})
        texts.emplace_back(GetRscString(key, ""));
    return texts;
}

std::vector<std::string> vqWrongFilters::RateTexts() {
    std::vector<std::string> texts{GetRscString("@hw_menu_all_down", "")};
    // Adds five texts after the first, making kRateChoices in all. Each index times 20 is its
    // rate, matching MaxRate: index 2 shows 40.
    for (int rate = 20; rate <= 100; rate += 20) {
        std::string text;
        texts.emplace_back(FormatRscString(&text, "@hw_menu_correct", rate));
    }
    return texts;
}

std::vector<std::string> vqWrongFilters::MasteryTexts() {
    std::vector<std::string> texts;
    for (const char* key : {"@hw_menu_not_master", "@hw_menu_master", "@hw_menu_all_wrongs"})
        texts.emplace_back(GetRscString(key, ""));
    return texts;
}
