#pragma once

#include "ui/scene/CCommonScene.h"

#include <vector>

class CLCSwitchs;
class CListView;
class CTextSmsZone;
class vqHttpResponse;

// The teacher chooses, class by class, the pupils whose parents receive homework by text message; a class
// may have at most the "TextSms" share of its listed pupils chosen. The choice lives on the server.
class CHWTextSmsUserSelect : public CCommonScene {
public:
    static CHWTextSmsUserSelect* create();
    // A new scene holding a new picker as child and user data; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~CHWTextSmsUserSelect() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;
    void OnSendButton(cocos2d::CCObject* sender, int touchPhase) override;

    void OnMembersRead(int result, int userData);
    void OnRecipientsReply(int status, vqHttpResponse* response, void* userData);
    void OnLoadStepDone();
    void OnLoadFailed();
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);

    CListView* listView = nullptr;
    float scale = 1;
    float contentFontSize = 35;
    int pendingLoads = 0;
    int nextSortGroup = 0;
    int limitPercent = 0;
    cocos2d::CCArray* zoneRecords = nullptr;  // of CTextSmsZone
    cocos2d::CCArray* classLists = nullptr;   // of CLCSwitchs, tagged with their zone ids

private:
    enum class Stage { Loading, Choosing, Saving, Failed, Done };

    void StartLoading();
    // Reads or joins the read of a zone's members; false when neither can be had.
    bool ReadZoneMembers(class CGroupInfo* zone);
    bool RequestRecipients(const std::vector<int>& zoneIds);
    void BuildPage();
    void AddRow(class CLCBase* row);
    void AddClassList(class CGroupInfo* zone);
    CTextSmsZone* RecordOf(int zoneId, bool create);
    // Collects each class list's checks into its record; the first class over the limit, or null.
    CLCSwitchs* CollectChoices();
    void SaveChangedClasses();

    Stage stage = Stage::Loading;
    std::vector<int> zoneIds;
    bool saveFailed = false;
};
