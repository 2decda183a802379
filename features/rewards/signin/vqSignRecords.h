#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One sign of a pupil: for which day, by whom, when, and whether on the day itself (type 1) or afterwards.
struct vqSignRecord {
    int pupil = 0;
    int signer = 0;
    int64_t day = 0;
    int64_t time = 0;
    int type = 0;

    // A retroactive sign: its type says so, or it was made on another local date than the day it signs.
    bool IsRetroactive() const;
    // The objects of the array, at most kMaxRecords of them.
    static std::vector<vqSignRecord> ListFromArray(vqJson* holder, const char* arrayKey);
};

// A sign-in task: sign on task days within start and end, then collect the reward once.
struct vqSignTask {
    std::string taskId;
    std::string taskName;
    std::string rewardName;
    int rewardNumber = 0;
    int taskDays = 0;
    int qualifiedDays = 0;
    int64_t start = 0;
    int64_t end = 0;
    bool received = false;

    bool IsComplete() const { return qualifiedDays >= taskDays; }
    int MissingDays() const { return IsComplete() ? 0 : taskDays - qualifiedDays; }
    // The progress bar's percent: 100 once complete or received, else the share of days signed.
    int Percent() const;
    static std::vector<vqSignTask> ListFromArray(vqJson* holder, const char* arrayKey);
};

// The counters of the sign-in screen's top.
struct vqSignSummary {
    int total = 0;
    int month = 0;
    int continuous = 0;
    int redStars = 0;
    int sing = 0;
    int retroactiveLeft = 0;

    static vqSignSummary FromJson(vqJson* data);
};

namespace vqSignRecords {

// More records or tasks than these in one reply are left out; texts are cut at kMaxTextBytes.
constexpr size_t kMaxRecords = 2000;
constexpr size_t kMaxTasks = 200;
constexpr size_t kMaxTextBytes = 1024;

// The seconds of a "/Date(<ms>+0800)/" text; 0 for any other text.
int64_t ReadDate(const char* text);
// "yyyy-mm-dd" of the local date.
std::string DayText(int64_t time);
// "yyyy-mm-dd hh:mm:ss" of the local time.
std::string TimeText(int64_t time);
// A sign's time as the records show it: "today", "yesterday" or "the day before" with the part of the day
// and the time, else the full time.
std::string RecordTimeText(int64_t time);
// "This month", "Last month" or the year and month of the shown month against today's.
std::string MonthLabel(int year, int month, int todayYear, int todayMonth);

}  // namespace vqSignRecords
