#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"

#include <string>

class CLCBase;
class CLCClickText;
class CListView;
class CUploadFiles;
class vqHttpResponse;
class vqJson;

// One work a receiver hands in to a notice topic: its control and, once stored, its server id.
class CKeyValuesWorksInfo : public cocos2d::CCObject {
public:
    static CKeyValuesWorksInfo* create(CLCBase* control);
    bool IsSaved() const { return !id.empty(); }

    std::string id;
    std::string value;
    CLCBase* control = nullptr;  // the list owns it
};

// The hand-in area of a notice topic in the display's list: for a receiver his works (texts, pictures,
// voices) with a header that adds a new one, each saved to or removed from the collection service under
// "<notice_id>_<order>"; for the sender (and receivers who may see the others' works) the count of works
// handed in. A work's local files are uploaded before its content is stored.
class CKeyValuesInfo : public cocos2d::CCObject {
public:
    enum UploadKind { kText = 1, kImage = 2, kImageList = 4, kVoice = 8 };
    static constexpr int kAppId = 1005;
    // The sender's count covers every zone.
    static constexpr int kAllZones = -2;

    static CKeyValuesInfo* create();
    ~CKeyValuesInfo() override;

    bool LoadOwnWorks();
    void OnOwnWorksReply(int status, vqHttpResponse* response, void* userData);
    void ParseOwnWorks(vqJson* json);
    void RefreshOwnHeader();
    void NewUpload();
    void AddTextWork();
    void AddImageWork();
    void AddImageListWork();
    void AddVoiceWork();
    CKeyValuesWorksInfo* AddWork(CLCBase* control);
    CKeyValuesWorksInfo* FindWork(CLCBase* control);
    void ShowWorkMenu(CLCBase* control);
    bool OnWorkControlEvent(int id, void* p1, void* p2, void* userData);
    bool SaveWork(CLCBase* control);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void RemoveWork(CLCBase* control);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    bool LoadStat();
    void OnStatReply(int status, vqHttpResponse* response, void* userData);
    void ShowStat(vqJson* json);
    bool OnHeaderEvent(int id, void* p1, void* p2, void* userData);

    cocos2d::CCObject* scene = nullptr;
    CListView* list = nullptr;
    int orderKey = 0;
    int nextSubKey = 0;
    int appId = kAppId;
    std::string key;
    int zone = 0;
    int owner = 0;
    bool viewOther = false;
    bool multi = false;
    bool modify = false;
    int uploadKinds = 0;
    CLCClickText* countRow = nullptr;
    CLCClickText* ownHeader = nullptr;
    cocos2d::CCArray* works = nullptr;  // retained
    float scale = 1;
    float fontSize = 35;

private:
    CKeyValuesInfo();
    void PlaceWork(CLCBase* control);
    void SendWork(CKeyValuesWorksInfo* work);
    void OnWorkUploads(int code, void* userData);
    void OnMenuText(cocos2d::CCObject* sender, int type);
    void OnMenuImage(cocos2d::CCObject* sender, int type);
    void OnMenuImageList(cocos2d::CCObject* sender, int type);
    void OnMenuVoice(cocos2d::CCObject* sender, int type);
    void OnMenuSave(cocos2d::CCObject* sender, int type);
    void OnMenuRemove(cocos2d::CCObject* sender, int type);
    void OnMenuCancel(cocos2d::CCObject* sender, int type);
    void DropWork(CKeyValuesWorksInfo* work);
    void Relayout();

    CUploadFiles* uploads = nullptr;           // retained while a work's files go up
    CKeyValuesWorksInfo* uploading = nullptr;  // retained: the work whose files go up
    CLCBase* menuControl = nullptr;            // the work the open menu is about
};
