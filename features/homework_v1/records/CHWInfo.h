#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class vqJson;
class CListView;
class CHWItemInfo;

// The answers of one pupil to a homework's items.
class CUserAnswer : public cocos2d::CCObject {
public:
    static CUserAnswer* create(int userId);
    ~CUserAnswer() override;

    int user_id = 0;
    // CHWItemAnswer entries, owned.
    cocos2d::CCArray* answers = nullptr;

protected:
    CUserAnswer();
};

// What a first-design homework's sent and received forms share: its heading, behaviour bits, times,
// items, class progress and pupils' answers.
class CHWInfo : public cocos2d::CCObject {
public:
    // Class progress comes in six lists; the detail names which one it fills.
    static constexpr int kListTypes = 6;

    ~CHWInfo() override;

    virtual bool IsSent() const { return false; }
    virtual bool IsReceived() const { return false; }

    // Replaces the user's answers with a new entry holding every element of answers.
    void SetUserAnswers(int userId, cocos2d::CCArray* answers);
    // Links the user's answers to their items; false without answers of that user.
    bool AttachUserAnswers(int userId);
    bool HasAnyCorrectAnswer() const;
    int CountKeyedItems() const;
    // The class rows of list type 1 to 6; null for any other type.
    cocos2d::CCArray* ClassStatsOf(int type) const;

    std::string hw_id;
    std::string hw_name;
    int course = 0;
    int hw_type = 0;
    int owner = 0;
    // 1 parents confirm, 8 pupils hand in, 0x40 urgent.
    int tag_behf = 0;
    int64_t in_time = 0;
    int64_t start_time = 0;
    int64_t expire_time = 0;
    int duration_limit = 0;
    int tag_comment = 0;
    int cnt_comment = 0;
    // CHWItemInfo entries, owned.
    cocos2d::CCArray* items = nullptr;
    // CHWItemShowInfo entries, owned.
    cocos2d::CCArray* itemShows = nullptr;
    // CHWClassStatInfo rows of list types 1 to 6 (index type - 1), owned.
    cocos2d::CCArray* classStats[kListTypes] = {};
    // CUserAnswer entries, owned.
    cocos2d::CCArray* userAnswers = nullptr;
    int listType = 1;
    int schId = 0;
    int hwRecvRange = 2;
    CListView* listView = nullptr;
    int selectedClass = 0;
    int selectedPupil = 0;
    // CHWItemAnswer entries of the received pupil, owned.
    cocos2d::CCArray* myAnswers = nullptr;
    // The order records were made in, over the whole run: rows of homework with equal keys keep to it.
    const int creationOrder;

protected:
    CHWInfo();
    // The detail's receiver range, class rows (only those of keepClass when one is named) and items.
    // False when the detail is not usable: no kept class row (unless allowNoClassRows), an unknown list
    // type, an empty or unreadable item list.
    bool ParseDetailOf(vqJson* reply, bool withSchool, std::optional<int> keepClass, bool allowNoClassRows,
                       int statClass);
    void ClearItems();
};
