#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CHWStudentStatInfo;
class CHWInfo;
class vqHttpResponse;
class vqJson;

// Red flowers from the item results view: the chosen pupils lose those who have one for this homework
// (or got one earlier in this view) and those of no loaded class, are confirmed, get the platform's gift
// in one call and are recorded on the homework class by class.
class HWRedFlowers : public cocos2d::CCObject {
public:
    static constexpr int kHomeworkApp = 1044;
    static constexpr size_t kNamesShown = 10;

    static HWRedFlowers* create(CHWInfo* record);
    ~HWRedFlowers() override;

    // A new flower tap: the pupils chosen, in order; the run starts over.
    void Give(const std::vector<int>& pupils);
    // The pupil's statistics in the loaded class rows and his class; null when no class row holds him.
    CHWStudentStatInfo* FindPupilStat(int userId, int* classId) const;
    // The confirmation's text for the pupils chosen (at most the first 10 names are read).
    static std::string ConfirmationText(const std::vector<std::string>& names);
    // The homework's gift of one flower to each pupil ("give_gifts"); false when it was not queued.
    static bool CallGift(cocos2d::CCObject* target, SEL_HttpResponse callback, const CHWInfo& record,
                         const char* reason, const std::vector<int>& pupils);
    // True when a checked gift reply says the flowers were given.
    static bool GiftGiven(vqJson* reply);
    // Records the pupils of one class who got the homework's flower; false when it was not sent.
    static bool PostRecord(cocos2d::CCObject* target, SEL_HttpResponse callback, const CHWInfo& record,
                           int classId, const std::vector<int>& pupils);

    void OnPupilStatReply(int status, vqHttpResponse* response, void* userData);
    void OnGiftConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnGiftReply(int status, vqHttpResponse* response, void* userData);
    void OnRedFlowerSaved(int status, vqHttpResponse* response, void* userData);

    const std::vector<int>& Selection() const { return selection; }

private:
    struct Found {
        CHWStudentStatInfo* stat;
        int classId;
    };
    explicit HWRedFlowers(CHWInfo* record);
    // Every loaded pupil's statistics and class, the first class row holding him.
    std::map<int, Found> PupilIndex() const;
    // True when every receiving class with readers has its pupils (each asked at most once per tap).
    bool LoadPupilStats();
    void AddRedFlowers();
    void SaveRedFlowerBatch();

    CHWInfo* record;  // retained
    std::vector<int> selection;
    std::vector<int> pending;
    std::vector<int> batch;
    std::set<int> askedClasses;
    // Pupils a gift call of this view gave a flower, whatever their record on the homework became.
    std::set<int> given;
};
