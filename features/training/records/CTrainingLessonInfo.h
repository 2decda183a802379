#pragma once

#include "engine/core/CCObject.h"
#include "features/training/records/CTrainingScoreInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}
class CLCClickList;
class vqJson;

// The price text of an amount in hundredths: the free text for 0, "12" for 1200, "12.50" for 1250.
std::string FormatTrainingPrice(int price);

// One lesson (a course offer with its price) of an institution, read from a sub-record element.
class CTrainingLessonInfo : public cocos2d::CCObject {
public:
    static constexpr int kNewLessonTag = 12;
    // Lessons name at most this many teachers.
    static constexpr size_t kMaxTeachers = 100;

    static CTrainingLessonInfo* create();
    ~CTrainingLessonInfo() override;

    // True when the detail names a lesson with an order and a name; the id is read in any case.
    virtual bool InitFromJson(vqJson* json);
    // The draft form the editors keep, or the upload form the publish request sends (posters as the
    // picture list writes them for upload, the introduction as a cleaned content object).
    virtual bool SaveToJson(vqJson* json, bool draftForm);
    // The posters' local pictures and the introduction's media; false when one cannot go up.
    virtual bool CollectUploads(cocos2d::CCObject* batch);
    void Copy(const CTrainingLessonInfo& other);

    // The currency sign and the charged price in red; beside it the list price crossed out when it differs.
    static cocos2d::CCNode* CreatePriceNode(const CTrainingLessonInfo* lesson, float fontSize);
    // The lesson's type, base, duration and class size as tags on one row of that width; the trailing
    // ones that do not fit are left out. Null without any.
    static CLCClickList* CreateTagList(const CTrainingLessonInfo* lesson, float width, float fontSize);

    int id = 0;
    int order = 0;
    int tag = kNewLessonTag;
    std::string name;
    std::string abstract;
    std::string type;
    std::string base;
    std::string duration;
    std::string classSize;
    std::string targetGroup;
    std::unique_ptr<vqJson> posters;
    std::vector<int> teachers;
    int price = 0;
    int discountPrice = 0;
    std::string priceNote;
    CTrainingScoreInfo score;
    std::string intro;
    int commentCount = 0;
    // Raised by screens that change the record; its detail page builds again at its next entry.
    int changeCounter = 0;
};
