#pragma once

#include <string>
#include <vector>

class CUserAnswerInfo;
class NewResearchInfo;

// The answer export's file: one row per respondent with number, time, name, role, region, school and class,
// then one column per question. UTF-8 with a byte-order mark, every field made safe for spreadsheets, each
// line ending in "," and CR LF. An anonymous survey's rows leave out who answered.
class NewResearchAnswerCsv {
public:
    static constexpr size_t kMostNameBytes = 255;
    static constexpr size_t kMostAnswerBytes = 64u << 10;

    // "<survey name>_detail.csv" with the characters no file name may hold as blanks, within 255 bytes.
    static std::string FileName(const std::string& surveyName);
    // Texts of users keep their columns: each "," becomes ".".
    static std::string ReplaceCommas(const std::string& text);
    static std::string Write(const NewResearchInfo& survey, const std::vector<CUserAnswerInfo*>& records);
};
