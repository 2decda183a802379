#pragma once

#include "engine/core/CCObject.h"
#include "features/mooc/records/CMoocTeacherInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// One course as every course screen shares it, with the user's own flags and playing progress, and the
// small server calls that belong to one course and one user. UI thread only.
class CMoocInfo : public cocos2d::CCObject {
public:
    // State bits of tag.
    static constexpr int kTagPublic = 1;
    static constexpr int kTagUnaudited = 2;
    static constexpr int kTagPoster = 4;
    static constexpr int kTagRecommended = 8;
    static constexpr int kTagDeleted = 16;
    static constexpr int kTagAuditFailed = 32;

    // Kinds of GetPrice.
    static constexpr int kPriceList = 1;
    static constexpr int kPriceDiscount = 2;
    static constexpr int kPriceMember = 3;
    static constexpr int kPriceFreeForUser = 4;

    // No course has more lessons than this; longer progress lists are cut.
    static constexpr int kMaxLessons = 1000;

    static CMoocInfo* create();
    ~CMoocInfo() override;

    // A list item; true when it names a course with a title.
    virtual bool ParseJson(vqJson* json);
    // The editor's flat form; leaves the author, times, counters, user flags and progress alone.
    bool LoadEditJson(vqJson* json);
    bool SaveToEditJson(vqJson* json) const;
    // Every field but the lesson count, the modified flag and the progress.
    void CopyFrom(const CMoocInfo& other);

    // The price to show in cents, and its kind.
    int GetPrice(int* kind = nullptr) const;

    void RequestPlaySummary();
    // Records a lesson's progress (percent) and reports the course's progress when it grew.
    void SetLessonProgress(int lessonIndex, int percent);
    int GetLessonProgress(int lessonIndex) const;
    // One view of the course, counted in cntView when the server took it.
    void RequestView();
    // Replaces the progress by the "list" of a progress text, cut to the lesson count.
    void ReadProgressText(const char* text);
    // A byte-sum hash of every field a cell shows.
    unsigned GetFingerprint() const;

    void OnPlaySummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnProgressReply(int status, vqHttpResponse* response, void* userData);
    void OnViewReply(int status, vqHttpResponse* response, void* userData);

    int id = 0;
    int userId = 0;
    int64_t inTime = 0;
    int64_t upTime = 0;
    int type = 0;
    int tag = 0;
    int gradeCode = 0;
    std::string title;
    std::string abs;
    int cnt = 0;
    std::string posterImg;
    int posterW = 0;
    int posterH = 0;
    CMoocTeacherInfo teacher;
    int costPrice = 0;
    int sellPrice = 0;
    int vipPrice = 0;
    std::string content;
    int cntView = 0;
    int cntCollect = 0;
    int count4 = 0;
    int count16 = 0;
    int cntBuy = 0;
    bool isBuy = false;
    bool isCollect = false;
    bool isFree = false;
    bool modified = false;
    bool summaryLoaded = false;
    std::vector<int> lessonProgress;

private:
    void readHeader(const char* text);
    void reportProgress();
};
