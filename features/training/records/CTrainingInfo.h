#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/training/records/CGPSPosInfo.h"
#include "features/training/records/CTrainingScoreInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class vqJson;

// Appends the blank-separated words of text to words as CCStrings while it holds fewer than five.
void SplitTagWords(const std::string& text, cocos2d::CCArray* words);

// One institution of the training directory, shared by every list, cell and screen that shows it.
class CTrainingInfo : public cocos2d::CCObject {
public:
    static constexpr int kTagPublic = 0x01;
    static constexpr int kTagWaiting = 0x02;
    static constexpr int kTagDeleted = 0x10;
    static constexpr int kTagAuditFailed = 0x20;
    static constexpr int kAppId = 1187;
    // No record keeps more types, teachers or lessons than these.
    static constexpr size_t kMaxTypes = 64;
    static constexpr size_t kMaxSubRecords = 200;

    static CTrainingInfo* create();
    ~CTrainingInfo() override;

    // The server form; true when the record has an id and a name.
    virtual bool InitFromJson(vqJson* json);
    // The editor and draft form.
    bool InitFromEditorJson(vqJson* json);
    bool SaveToEditorJson(vqJson* json);
    void ReadLessons(vqJson* json, const char* key = "lessons_list");
    void ReadTeachers(vqJson* json);
    void WriteLessons(vqJson* json, bool draftForm);
    void WriteTeachers(vqJson* json, bool draftForm);
    // Every field but the change counter; teachers and lessons are the other's objects, shared.
    void Copy(const CTrainingInfo& other);
    // Copy, with teachers and lessons of its own: what an editor changes stays out of the other record.
    void CopyWithOwnSubRecords(const CTrainingInfo& other);

    // The user manages the institution: the app's power over its county, or its user, owner or seller.
    bool CanManage() const;
    // None of those: the user's views are logged.
    bool IsVisitor() const;
    // The hash over every field a list cell shows.
    unsigned ContentHash() const;

    int id = 0;
    int userId = 0;
    int ownerId = 0;
    int sellerId = 0;
    std::vector<int> types;
    int tag = 0;
    int gradeCode = 0;
    int province = 0;
    int city = 0;
    int county = 0;
    CGPSPosInfo position;
    std::string name;
    std::string abstract;
    std::string poster;
    int posterWidth = 0;
    int posterHeight = 0;
    std::string block;
    std::string keyWords;
    std::string gift;
    std::string phoneCallGift;
    CTrainingScoreInfo starScore;
    CTrainingScoreInfo effectScore;
    CTrainingScoreInfo teacherScore;
    CTrainingScoreInfo environmentScore;
    std::string address;
    std::string addressNote;
    std::string phone;
    std::string openTime;
    std::unique_ptr<vqJson> posters;
    cocos2d::CCRetainedList<CTrainingTeacherInfo> teachers;
    cocos2d::CCRetainedList<CTrainingLessonInfo> lessons;
    std::string intro;
    int distance = -1;
    int commentCount = 0;
    int nextTeacherNumber = 1;
    int nextLessonNumber = 1;
    int changeCounter = 0;
    // The detail request has answered for this record: its address, lessons and teachers are known, even
    // when they are empty.
    bool detailRead = false;

private:
    void readArea(vqJson* json);
    void readTexts(vqJson* json, const char* nameKey);
    void readTypes(vqJson* json);
};
