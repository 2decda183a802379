#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NewResearchProblemInfo;
class vqJson;

// One questionnaire: title, cover, description, audience, time window, answer options, prize, counters
// and its questions in order. It reads the server's survey object and writes the draft form, which also
// copies a record.
class NewResearchInfo : public cocos2d::CCObject {
public:
    // What FromJson reads: everything, or only the questions of a survey already held.
    enum Mode { kWhole = 0, kQuestionsOnly = 1 };
    // More questions than this are not read.
    static constexpr size_t kMaxQuestions = 2000;

    NewResearchInfo();
    ~NewResearchInfo() override;

    // Always true; the id lists are appended to.
    bool FromJson(vqJson* json, int mode);
    // The draft form; false only without a target.
    bool ToJson(vqJson* json) const;
    // A deep copy of another record; false without one.
    bool CopyFrom(const NewResearchInfo* source);
    // Percent of the prizes given out; 0 without a total.
    int PrizePercent() const;

    std::string questid;
    std::string name;
    std::vector<int> areaIds;
    std::vector<int> eduProvinceCodes;
    std::vector<int> eduCityCodes;
    std::vector<int> eduCountyCodes;
    std::vector<int> zoneIds;
    std::vector<int> groupIds;
    std::vector<int> classIds;
    std::vector<int> schoolIds;
    int schoolCount = 0;
    int gradeFilter = 0;
    int joinFilter = 0;
    int visibleType = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    std::string cover;
    std::string describe;
    bool submitOption = false;
    bool anonymous = false;
    bool hasPrize = false;
    int prizeCoin = 0;
    int prizeTotal = 0;
    int prizeCount = 0;
    bool userSubmitted = false;
    std::string creatorName;
    int creator = 0;
    std::vector<std::unique_ptr<NewResearchProblemInfo>> questions;
    int questionCount = 0;
    int submitCount = 0;
    std::vector<int> roles;
    std::vector<int> grades;
    int useCount = 0;
    int readCount = 0;
    int64_t templateTime = 0;

private:
    void ReadQuestions(vqJson* json);
    void ReadOptions(vqJson* option);
    void ReadDescribe(const std::string& text);
    void WriteQuestions(vqJson* json) const;
};
