/*
 * Carries the answer filter and the place in the drill-down, copies them between records and turns
 * them into request fields. A record owns one reference to each condition entry, from its creation
 * until removal, reset or destruction. A copy gets entries of its own, so changing a filter on one
 * screen leaves the source alone, while the question objects and the unowned pointers stay shared.
 */
#include "features/surveys/first/CRshCond.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"

#include <new>

using namespace cocos2d;

CSelectCond* CSelectCond::create() {
    auto* condition = new (std::nothrow) CSelectCond();
    if (condition)
        condition->autorelease();
    return condition;
}

CRshCond* CRshCond::create() {
    auto* record = new (std::nothrow) CRshCond();
    if (record)
        record->autorelease();
    return record;
}

CRshCond::~CRshCond() {
    ClearConditions();
}

void CRshCond::ClearConditions() {
    for (CSelectCond* condition : conditions)
        condition->release();
    conditions.clear();
}

void CRshCond::Reset() {
    zoneId = province = city = county = school = classId = 0;
    detail = nullptr;
    snNo = 0;
    users = nullptr;
    index = seekUser = questionId = tag = 0;
    ClearConditions();
}

void CRshCond::CopyFrom(const CRshCond* other) {
    // The reset comes first, so `other` must be a different record: copying a record onto itself
    // would leave it empty.
    Reset();
    if (!other)
        return;
    zoneId = other->zoneId;
    province = other->province;
    city = other->city;
    county = other->county;
    school = other->school;
    classId = other->classId;
    detail = other->detail;
    snNo = other->snNo;
    users = other->users;
    index = other->index;
    seekUser = other->seekUser;
    questionId = other->questionId;
    tag = other->tag;
    for (const CSelectCond* source : other->conditions) {
        CSelectCond* condition = AddCondition();
        condition->questionIdx = source->questionIdx;
        condition->questionId = source->questionId;
        condition->option = source->option;
        condition->question = source->question;
    }
}

CSelectCond* CRshCond::AddCondition() {
    // Not autoreleased, unlike create(): the reference from `new` is the one the record keeps
    // until it releases the entry.
    auto* condition = new CSelectCond();
    conditions.push_back(condition);
    return condition;
}

void CRshCond::RemoveCondition(size_t position) {
    if (position >= conditions.size())
        return;
    conditions[position]->release();
    conditions.erase(conditions.begin() + static_cast<std::ptrdiff_t>(position));
}

std::string CRshCond::BuildSelectCondJson() const {
    std::string text = "[";
    for (const CSelectCond* condition : conditions) {
        if (condition->option == 0)
            continue;
        // Testing the text written so far, not the loop position, keeps the commas right after
        // skipped entries: options 0 and 2 give one object with no comma before it.
        if (text.size() > 1)
            text += ",";
        text += "{\"question_idx\":" + std::to_string(condition->questionIdx) +
                ",\"option_idx\":" + std::to_string(condition->option) + "}";
    }
    return text + "]";
}

void CRshCond::AddRequestFields(vqHttpParams* form, const char* condKey, bool alwaysCond) const {
    const std::pair<const char*, int> areas[] = {{"zone_id", zoneId}, {"province", province},
                                                 {"city", city},      {"county", county},
                                                 {"school", school},  {"class_id", classId}};
    for (const auto& [name, value] : areas) {
        // Zero means the level is not set; -1 passes this test and is sent.
        if (value != 0)
            form->addInt(name, value);
    }
    const std::string selected = BuildSelectCondJson();
    // An empty selection is "[]", two characters long, so a longer text holds at least one entry.
    if (alwaysCond || selected.size() > 2)
        form->add(condKey, selected.c_str());
}
