/*
 * Builds a vqDateWords by looking up one text-table key for each word or numbered list entry.
 */
#include "runtime/vqDateTextWords.h"

#include "runtime/vqTextTables.h"

#include <array>
#include <string>

namespace {

// The word is both fallback and result, so it must hold its default before the call.
void take(const std::string& key, std::string* word) {
    *word = GetRscString(("@" + key).c_str(), word->c_str());
}

// N comes from the array, so a list of three asks for the prefix followed by 0, 1 and 2.
template <size_t N>
void takeNumbered(const char* prefix, std::array<std::string, N>* words) {
    for (size_t i = 0; i < N; ++i)
        take(prefix + std::to_string(i), &(*words)[i]);
}

}  // namespace

vqDateWords vqDateWordsFromTextTables() {
    vqDateWords words;
    take("vqdate_word_year", &words.year);
    take("vqdate_word_month", &words.month);
    take("vqdate_word_day", &words.day);
    take("vqdate_today", &words.today);
    take("vqdate_yesterday", &words.yesterday);
    take("vqdate_day_before_yesterday", &words.dayBeforeYesterday);
    takeNumbered("vqdate_period_", &words.periods);
    takeNumbered("vqdate_weekday_", &words.weekdays);
    takeNumbered("vqdate_unit_", &words.units);
    return words;
}
