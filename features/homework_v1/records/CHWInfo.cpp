/*
 * Holds a homework's items, class rows and pupils' answers in retained arrays and fills them from
 * a detail reply. ParseDetailOf reads class rows, then items, then item statistics, since the
 * statistics are matched to items already in the array. Answers are stored per pupil by
 * SetUserAnswers and reach the items only through AttachUserAnswers, which links one pupil at a
 * time.
 */
#include "features/homework_v1/records/CHWInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"

namespace {

// create returns an autoreleased array; the added retain is the reference that the owner's
// destructor gives back.
cocos2d::CCArray* NewArray() {
    cocos2d::CCArray* array = cocos2d::CCArray::create();
    array->retain();
    return array;
}

// A missing key acts like an empty array, and elements that are not objects are skipped: an
// object, a 5 and a null lead to one visit.
template <class Visit>
void ForEachObject(vqJson* reply, const char* key, Visit visit) {
    std::vector<vqJsonNode*>* elements = reply->getArray(key);
    if (elements == nullptr)
        return;
    for (vqJsonNode* element : *elements)
        if (element != nullptr && element->kind == vqJsonNode::kObject && element->getObject() != nullptr)
            visit(element->getObject());
}

// UI thread only, as the records are.
int NextOrder() {
    static int next = 0;
    return ++next;
}

}  // namespace

CUserAnswer::CUserAnswer() : answers(NewArray()) {}

CUserAnswer::~CUserAnswer() {
    CC_SAFE_RELEASE(answers);
}

CUserAnswer* CUserAnswer::create(int userId) {
    auto* entry = new CUserAnswer();
    entry->user_id = userId;
    entry->autorelease();
    return entry;
}

CHWInfo::CHWInfo()
    : items(NewArray()), itemShows(NewArray()), userAnswers(NewArray()), myAnswers(NewArray()), creationOrder(NextOrder()) {
    // The loop variable is a reference, so the member slots themselves receive the arrays and not
    // copies of their null pointers.
    for (cocos2d::CCArray*& rows : classStats)
        rows = NewArray();
}

CHWInfo::~CHWInfo() {
    CC_SAFE_RELEASE(items);
    CC_SAFE_RELEASE(itemShows);
    CC_SAFE_RELEASE(userAnswers);
    CC_SAFE_RELEASE(myAnswers);
    for (cocos2d::CCArray* rows : classStats)
        CC_SAFE_RELEASE(rows);
}

// Types count from 1: type 1 is index 0, type 6 is index 5, while 0 and 7 give null.
cocos2d::CCArray* CHWInfo::ClassStatsOf(int type) const {
    return type >= 1 && type <= kListTypes ? classStats[type - 1] : nullptr;
}

void CHWInfo::ClearItems() {
    // Items a view shows keep their controls until the view lets them go; the record only drops them.
    items->removeAllObjects();
}

// A false result does not restore the former content: receiver range, list type and rows may
// already have been replaced. statClass is the class under which the item statistics are filed.
bool CHWInfo::ParseDetailOf(vqJson* reply, bool withSchool, std::optional<int> keepClass,
                            bool allowNoClassRows, int statClass) {
    if (reply == nullptr)
        return false;
    if (vqJson* recv = reply->getObject("hw_recv", false)) {
        hwRecvRange = recv->getInt("recv_range", 2);
        if (withSchool)
            schId = recv->getInt("sch_id", 0);
    }
    const int type = reply->getInt("hw_list_type", 1);
    cocos2d::CCArray* rows = ClassStatsOf(type);
    if (rows == nullptr) {
        // No class list of that type exists: nothing of this detail can be shown.
        ClearItems();
        return false;
    }
    listType = type;
    // Only the list of this reply's type is replaced; the other five keep their rows.
    rows->removeAllObjects();
    ForEachObject(reply, "hw_class_array", [&](vqJson* row) {
        CHWClassStatInfo* stat = CHWClassStatInfo::create();
        stat->ParseJson(row);
        // An absent keepClass keeps each row, whereas a keepClass of 0 still filters and keeps
        // only rows of class 0.
        if (!keepClass || stat->class_id == *keepClass)
            rows->addObject(stat);
    });
    if (rows->count() == 0 && !allowNoClassRows) {
        ClearItems();
        return false;
    }
    // A reply without item_array leaves the earlier items in place. An array that is there but
    // yields no item empties both items and rows and fails.
    if (reply->getArray("item_array") != nullptr) {
        ClearItems();
        ForEachObject(reply, "item_array", [&](vqJson* json) {
            CHWItemInfo* item = CHWItemInfo::create();
            item->ParseJson(json);
            items->addObject(item);
        });
        if (items->count() == 0) {
            rows->removeAllObjects();
            return false;
        }
    }
    if (listType == 1) {
        ForEachObject(reply, "item_stat_array", [&](vqJson* stat) {
            const int itemId = stat->getInt("item_id", 0);
            for (cocos2d::CCObject* object : *items) {
                auto* item = static_cast<CHWItemInfo*>(object);
                // Statistics for an id that no item has are dropped; with equal ids the first item
                // gets them.
                if (item->item_id == itemId) {
                    item->SetClassItemStat(statClass, stat);
                    break;
                }
            }
        });
    }
    return true;
}

// Null answers still make an entry, an empty one, so AttachUserAnswers then succeeds for this
// user. Links already set on items are not touched here; they change at the next attach.
void CHWInfo::SetUserAnswers(int userId, cocos2d::CCArray* answers) {
    for (cocos2d::CCObject* object : *userAnswers) {
        if (static_cast<CUserAnswer*>(object)->user_id == userId) {
            // The loop has to end after the removal, as the array it walks has changed. One match
            // is enough because each user has at most one entry.
            userAnswers->removeObject(object);
            break;
        }
    }
    CUserAnswer* entry = CUserAnswer::create(userId);
    if (answers != nullptr)
        entry->answers->addObjectsFromArray(answers);
    userAnswers->addObject(entry);
}

bool CHWInfo::AttachUserAnswers(int userId) {
    // Links are cleared before the lookup, so items show no other pupil's answers even when this
    // user has none and the result is false.
    for (cocos2d::CCObject* object : *items) {
        auto* item = static_cast<CHWItemInfo*>(object);
        item->myAnswer = nullptr;
        item->answerUserId = 0;
    }
    CUserAnswer* entry = nullptr;
    for (cocos2d::CCObject* object : *userAnswers)
        if (static_cast<CUserAnswer*>(object)->user_id == userId) {
            entry = static_cast<CUserAnswer*>(object);
            break;
        }
    if (entry == nullptr)
        return false;
    for (cocos2d::CCObject* object : *entry->answers) {
        auto* answer = static_cast<CHWItemAnswer*>(object);
        for (cocos2d::CCObject* held : *items) {
            auto* item = static_cast<CHWItemInfo*>(held);
            if (item->item_id == answer->item_id) {
                // With items 11 and 12 and an answer for 12 alone, 11 keeps null. Of two answers
                // to the same item the later one stays.
                item->myAnswer = answer;
                item->answerUserId = userId;
                break;
            }
        }
    }
    return true;
}

bool CHWInfo::HasAnyCorrectAnswer() const {
    return CountKeyedItems() > 0;
}

int CHWInfo::CountKeyedItems() const {
    int keyed = 0;
    for (cocos2d::CCObject* object : *items)
        keyed += static_cast<CHWItemInfo*>(object)->HasCorrectAnswer() ? 1 : 0;
    return keyed;
}
