#pragma once

#include <array>
#include <memory>
#include <string>

// The words the date formats of vqDateTime.h write around their numbers. The defaults are the Chinese
// forms; the text tables give the client's language. Without date words (an empty year word) dates are
// written as numbers joined by "-", and without period words the clock is a 24-hour one.
struct vqDateWords {
    std::string year = "年";
    std::string month = "月";
    std::string day = "日";
    std::string today = "今天";
    std::string yesterday = "昨天";
    std::string dayBeforeYesterday = "前天";
    // Early morning, morning, noon, afternoon, evening.
    std::array<std::string, 5> periods{"凌晨", "上午", "中午", "下午", "晚上"};
    std::array<std::string, 7> weekdays{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Second, minute, hour, day, month, year.
    std::array<std::string, 6> units{"秒", "分", "小时", "天", "月", "年"};

    bool NumericDates() const { return year.empty(); }
    bool TwentyFourHourClock() const { return periods[0].empty(); }
};

// Safe from any thread: the formats of a log thread read a snapshot while the text tables change.
void vq_set_date_words(const vqDateWords& words);
std::shared_ptr<const vqDateWords> vq_date_words();
