#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class vqHttpParams;
class vqJson;

// One answer filter of the result screens: only the respondents who chose option `option` of a
// single-choice question. Option 0 filters nothing.
class CSelectCond : public cocos2d::CCObject {
public:
    static CSelectCond* create();

    int questionIdx = 0;  // its place among the single-choice questions, from 1
    int questionId = 0;
    int option = 0;
    // A copy of the question for the option menu and the label; copies of a condition share it.
    std::shared_ptr<vqJson> question;
};

// The filter and the place in the drill-down the result screens hand to one another through "RshCond".
class CRshCond : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxConditions = 5;

    static CRshCond* create();
    CRshCond() = default;
    CRshCond(const CRshCond&) = delete;
    CRshCond& operator=(const CRshCond&) = delete;
    ~CRshCond() override;

    void Reset();
    // A null source leaves the record reset; the entries are new, their question objects shared.
    void CopyFrom(const CRshCond* other);
    // "[{"question_idx":1,"option_idx":2},...]" of the entries that filter; "[]" when none does.
    std::string BuildSelectCondJson() const;
    // The area fields that are set, in the service's order, and the condition under `condKey` when
    // one filters (or always).
    void AddRequestFields(vqHttpParams* form, const char* condKey, bool alwaysCond = false) const;
    // A new entry the record holds.
    CSelectCond* AddCondition();
    void RemoveCondition(size_t index);
    const std::vector<CSelectCond*>& GetConditions() const { return conditions; }

    int zoneId = 0;
    int province = 0;
    int city = 0;
    int county = 0;
    int school = 0;
    int classId = 0;
    vqJson* detail = nullptr;  // not owned
    int snNo = 0;
    cocos2d::CCArray* users = nullptr;  // not owned
    int index = 0;
    int seekUser = 0;
    int questionId = 0;
    int tag = 0;

private:
    void ClearConditions();
    std::vector<CSelectCond*> conditions;  // retained
};
