/*
 * Creates, mends and translates the JSON filter of the exam list. MakeDefault and Repair both take
 * their dates from CurrentSemester, which divides the year at the Spring Festival eve and at the
 * start of September. AppendParams leaves the filter as it is and adds to the request what
 * ChosenIds and AppendDate let through, so an unusable criterion is left out of the request.
 */
#include "features/scores/vqExamFilter.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kFirstSemesterMonth = 9;

// The ids of a member that is an int array of at least one element, none of them 0.
bool ChosenIds(vqJson* filter, const char* key, std::vector<int>* ids) {
    vqJsonNode* node = filter->findNode(key, false);
    if (!node || node->kind != vqJsonNode::kArray || !node->getIntVector(ids) || ids->empty())
        return false;
    // One 0 anywhere rejects the whole list: [0, 3] sends no ids at all, not just the 3.
    return std::find(ids->begin(), ids->end(), 0) == ids->end();
}

void AppendDate(vqJson* filter, const char* key, const char* param, vqJson* params) {
    vqJsonNode* node = filter->findNode(key, false);
    if (!node || node->kind != vqJsonNode::kString)
        return;
    // The parsed date serves as a test only; the request gets the filter's own text, not a
    // rewritten one.
    vqCalendarDate date;
    date.FromString(node->text);
    if (date.IsSet())
        params->setString(param, node->text);
}

std::string Ymd(int year, int month, int day) {
    return vqCalendarDate{year, month, day}.ToString();
}

}  // namespace

void vqExamFilter::CurrentSemester(std::string* begin, std::string* end) {
    vqCalendarDate today;
    today.SetToday();
    // Without a current date no semester can be worked out, so both ends get the text of an unset
    // date.
    if (!today.IsSet()) {
        *begin = *end = vqCalendarDate{}.ToString();
        return;
    }
    const int y = today.year;
    const int eveMonth = vqCalendarDate::GetSpringEveMonth(y);
    const int eveDay = vqCalendarDate::GetSpringEveDay(y);
    // With the eve on 9 February 2024, a day in March 2024 gives 2024-02-10 to 2024-08-31. A day
    // in October 2024 gives 2024-09-01 up to the eve of 2025, and 15 January 2024 gives 2023-09-01
    // to 2024-02-09. The eve itself still counts to the older semester.
    if (today.month < kFirstSemesterMonth &&
        (today.month > eveMonth || (today.month == eveMonth && today.day > eveDay))) {
        // The eve closes the previous semester, so this one starts a day later and the two share
        // no day.
        vqCalendarDate after{y, eveMonth, eveDay};
        after.NextDay();
        *begin = after.ToString();
        *end = Ymd(y, 8, 31);
    } else if (today.month >= kFirstSemesterMonth) {
        *begin = Ymd(y, kFirstSemesterMonth, 1);
        *end = Ymd(y + 1, vqCalendarDate::GetSpringEveMonth(y + 1), vqCalendarDate::GetSpringEveDay(y + 1));
    } else {
        *begin = Ymd(y - 1, kFirstSemesterMonth, 1);
        *end = Ymd(y, eveMonth, eveDay);
    }
}

std::unique_ptr<vqJson> vqExamFilter::MakeDefault(const std::string& pid) {
    auto filter = std::make_unique<vqJson>();
    filter->setStdString("pid", pid);
    filter->setInt("date", kSemester);
    std::string begin;
    std::string end;
    CurrentSemester(&begin, &end);
    filter->setStdString("begin", begin);
    filter->setStdString("end", end);
    return filter;
}

void vqExamFilter::Repair(vqJson* filter) {
    vqJsonNode* kind = filter->findNode("date", false);
    vqJsonNode* begin = filter->findNode("begin", false);
    vqJsonNode* end = filter->findNode("end", false);
    // The range test relies on the period kinds being consecutive numbers from kWeek to kCustom.
    const bool kindGood = kind && kind->kind == vqJsonNode::kInt && kind->getNumberAsInt64() >= kWeek &&
                          kind->getNumberAsInt64() <= kCustom;
    const bool datesGood = begin && end && begin->kind == vqJsonNode::kString && end->kind == vqJsonNode::kString;
    // A fault in any one of the three members replaces all three, so that the period kind and the
    // dates still belong together.
    if (!kindGood || !datesGood) {
        std::string first;
        std::string last;
        CurrentSemester(&first, &last);
        filter->setInt("date", kSemester);
        filter->setStdString("begin", first);
        filter->setStdString("end", last);
    }
    for (const char* key : {"subject", "examtype"}) {
        vqJsonNode* ids = filter->findNode(key, false);
        std::vector<int> values;
        // A missing list stays missing and an empty array is kept; AppendParams sends nothing for
        // either.
        if (ids && (ids->kind != vqJsonNode::kArray || !ids->getIntVector(&values)))
            filter->remove(key, true);
    }
}

void vqExamFilter::AppendParams(vqJson* filter, vqJson* params) {
    if (!filter || !params)
        return;
    std::vector<int> ids;
    if (ChosenIds(filter, "subject", &ids))
        params->addIntVector("subject_id", &ids);
    // The vector may still hold the subject ids, which must not mix with the exam types.
    ids.clear();
    if (ChosenIds(filter, "examtype", &ids))
        params->addIntVector("exam_type_id", &ids);
    AppendDate(filter, "begin", "date_begin", params);
    AppendDate(filter, "end", "date_end", params);
}
