#pragma once

#include "ui/scene/CMultiViewScene.h"

#include <cstdint>
#include <memory>
#include <string>

class CNoticeListView;
class vqJson;

// The notices app in its older design: tabs of the received and the sent notices and, for managers, the
// notices of their school, area and bureau. The inbox is kept in "noticeinboxlist.json" of the user's
// share folder. While it lives it takes the notice lists' reload marks (any marks make the inbox and
// outbox reload on return) and publishes the caches of statistics and replies the display reads.
class CNoticeListScene : public CMultiViewScene {
public:
    static constexpr int kAppId = 1005;
    static constexpr const char* kInboxCacheFile = "noticeinboxlist.json";
    // A larger cache file is not read.
    static constexpr int64_t kMaxCacheBytes = 8 << 20;
    enum PageType { kInboxPage = 1, kOutboxPage = 2, kSchoolPage = 3, kAreaPage = 4, kBureauPage = 5 };

    CREATE_FUNC(CNoticeListScene);
    static cocos2d::CCScene* scene();
    ~CNoticeListScene() override;

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    // Pushes a new composer.
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void OnNoticesChanged(int id, void* marks, void* p2, void* userData);

    // Reads the cache file into cache; a file that does not parse or is too large is kept beside it as
    // ".bad" and the cache stays empty.
    static bool LoadCache(const std::string& path, vqJson* cache);
    static std::string InboxCachePath();

    CNoticeListView* GetInboxPage() const { return inboxPage; }
    CNoticeListView* GetOutboxPage() const { return outboxPage; }
    unsigned char GetUpdateFlag() const { return updateFlag; }

private:
    CNoticeListScene();
    void DeclarePages();
    bool MaySend() const;

    std::unique_ptr<vqJson> inboxCache;
    std::unique_ptr<vqJson> outboxCache;
    std::unique_ptr<vqJson> schoolCache;
    // The area and the bureau pages keep apart, so that their lists never mix.
    std::unique_ptr<vqJson> areaCache;
    std::unique_ptr<vqJson> bureauCache;
    std::unique_ptr<vqJson> statCache;
    std::unique_ptr<vqJson> replyCache;
    unsigned char updateFlag = 0;
    CNoticeListView* inboxPage = nullptr;
    CNoticeListView* outboxPage = nullptr;
    int schoolId = 0;
    int areaId = 0;
    bool pagesBuilt = false;
};
