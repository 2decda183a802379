#pragma once

#include "engine/core/ccMacros.h"
#include "ui/widgets/CListView.h"

#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCClickList;
class CLCText;
class CHWClassStatInfo;
class CHWInfo;
class CHWStudentStatInfo;
class HWPupilAnswersLoader;
class vqHttpResponse;

// One page of a class's pupils for the sender: grouped by state (confirmed, handed in, read, not read) or,
// for automatically marked homework, by correct rate. A row opens the pupil's answers (a pupil who has not
// read: his person page); the headings remind the class and give red flowers to a whole group.
class CHWUserListView : public CListView {
public:
    enum Kind { kByState = 0, kByRate = 1 };

    CREATE_FUNC(CHWUserListView);
    ~CHWUserListView() override;

    virtual bool InitPage(cocos2d::CCSize viewSize, CHWInfo* record, int kind);
    void onEnter() override;

    void BuildStatePage();
    void BuildRatePage();
    void AddRateGroup(cocos2d::CCArray* controls, int min, int max, const char* headingKey);

    bool OnPupilRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnRemindClicked(int id, void* p1, void* p2, void* userData);
    bool OnNotifyConfirmed(int id, void* p1, void* p2, void* userData);
    void OnNotifyReply(int status, vqHttpResponse* response, void* userData);
    bool OnFlowerIconEvent(int id, void* p1, void* p2, void* userData);
    void OnGiftConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnGiftReply(int status, vqHttpResponse* response, void* userData);
    void OnRedFlowerSaved(int status, vqHttpResponse* response, void* userData);
    // The ids of the group's rows whose pupil has no flower (nor got one from this page).
    void CollectFlowerPupils(CLCClickList* list, std::vector<int>* ids) const;

    // The pupil's display name, else his id (the name is asked for and the rows are named again then).
    std::string PupilName(int id);
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    void RenameRows(float);
    // The share of the class's pupils in whole percent; 0 for a class without pupils.
    static int Percent(int count, int classPupils);

    CHWInfo* hwRecord = nullptr;  // retained
    int pageKind = kByState;
    int classId = 0;
    CHWClassStatInfo* classStat = nullptr;
    float scale = 1;
    float contentFontSize = 35;

protected:
    CHWUserListView() = default;

private:
    // A row's text: the pupil's name, the other user's name (0: none) and the rate (below 0: none).
    struct RowName {
        int pupil;
        int other;
        int rate;
    };
    struct NamedRow {
        CLCClickList* list;
        int row;
        RowName text;
    };
    struct Group {
        std::vector<CHWStudentStatInfo*> pupils;
        std::vector<RowName> texts;
        bool negated = false;
    };
    CHWStudentStatInfo* FindPupil(int userId) const;
    CLCText* AddHeading(cocos2d::CCArray* controls, const char* key, int count);
    CLCClickList* AddGroupList(cocos2d::CCArray* controls, const Group& group, bool flowers);
    void AddSpacer(cocos2d::CCArray* controls);
    void AddFlowerAction(CLCText* heading, CLCClickList* list);
    void AddStateGroup(cocos2d::CCArray* controls, const char* key, const Group& group, bool flowers);
    void Finish(cocos2d::CCArray* controls);
    std::string RowText(const RowName& text);

    HWPupilAnswersLoader* answers = nullptr;  // retained
    CLCClickList* flowerList = nullptr;       // retained while a flower run lasts
    std::vector<int> flowerBatch;
    // Pupils a gift of this page gave a flower, whatever their record on the homework became.
    std::set<int> given;
    std::set<int> askedNames;
    std::vector<NamedRow> namedRows;
    bool namesChanged = false;
};
