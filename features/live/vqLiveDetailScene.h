#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CHorMenuBar;
class CLCVideo;
class CLCBase;
class CLCListView;
class CTouchLayerColor;
class vqHttpResponse;
struct vqCommentBlockSettings;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The detail screen of one lesson, meeting or series: title, cover, time and status rows, the tabs with
// introductions, courseware, comments or the directory, the bottom bar that buys a ticket or a series,
// and the host's menu to edit or delete it. A record with no kind yet (opened by id) is loaded first.
// Mode 0 normal, 1 the preview of a lesson being made.
class vqLiveDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/course_details.json";
    static constexpr float kStatusCheckSeconds = 10;
    static constexpr float kWatchReportSeconds = 10;
    static constexpr size_t kMaxExportBytes = 64u << 20;
    // Courseware beyond this many files is not listed (a server list of thousands is no lesson's).
    static constexpr size_t kMaxCoursewareRows = 500;
    static constexpr const char* kExportPath = "/statistic/statistic/ExportLiveUser?live_id=";

    vqLiveDetailScene(vqLiveData* hub, vqLiveItemInfo* item, int mode, int requestedTab);
    ~vqLiveDetailScene() override;
    // The screen in a new scene; mode below 0 asks for that tab of a lesson opened by id.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item, int mode);
    // Makes the detail screens of the live lessons' cards and entries.
    static void Register();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int currentTab() const { return m_nTab; }
    vqLiveItemInfo* item() const { return m_pItem; }
    CLCBase* statusRow() const { return m_pStatusRow; }
    CLCBase* rangeRow() const { return m_pRangeRow; }
    CLCListView* mainList() const { return m_pMainList; }
    CHorMenuBar* tabBar() const { return m_pTabBar; }
    const std::vector<CLCBase*>& coursewareRows() const { return m_attachRows; }
    bool loadedOnce() const { return m_bLoadedOnce; }
    CLCBase* exportButton() const { return m_pExportButton; }
    CLCBase* commentBlock() const { return m_pCommentView; }

    CLCVideo* player() const { return m_pPlayer; }
    // A recording's address as the player may open it: a network stream, never a local path.
    static bool IsReplayAddress(const std::string& url);
    // The attendee list's file name: the lesson's name without characters no file name may hold.
    static std::string ExportFileName(const std::string& lessonName);

    void selectTab(int tab);
    void onDirectoryItem(int index);
    void onSetReplayPosClicked();
    void onTitleLongPress();
    void onEnterRoomClicked();
    void updateStatusRow();

private:
    void buildTopBar();
    bool bindListWidgets();
    bool buildTabBar();
    void load();
    void onFilterKeys(int status, vqHttpResponse* response, void* userData);
    void onLiveInfo(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    void refresh();
    void showCover();
    void addInfoRows(std::vector<CLCBase*>* rows);
    CLCBase* makeInfoRow(const std::string& text);
    void showTabContent();
    void showIntroduction(const std::string& content);
    void applyCommentConfig(vqCommentBlockSettings* settings) const;
    void addNote(const char* key);
    void fitListHeight(bool commentShown);
    void buildAttachmentRows();
    void updateBottomBar();
    void showSeriesPrice(CLCBase* panel, int total, int each);
    void updateMoreButton();
    void checkStatusLater(float dt);
    void rebuildRangeRow(float dt);
    std::string getPlayableRecording() const;
    bool openPlayer(const std::string& url, const std::string& title);
    void removePlayer();
    bool onVideoEvent(int id, void* sender, void* data, void* userData);
    void countPlayed(float dt);
    void reportWatchTime(float dt);
    bool onPlayClicked(int id, void* sender, void* data, void* userData);
    void onReplayPosReply(int status, vqHttpResponse* response, void* userData);
    void closeScreen();

    bool onTabBarEvent(int id, void* item, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onEnterClicked(int id, void* sender, void* data, void* userData);
    bool onDownloadClicked(int id, void* sender, void* data, void* userData);
    bool onBuyClicked(int id, void* sender, void* data, void* userData);
    bool onChooseLessonsClicked(int id, void* sender, void* data, void* userData);
    void onBuyReply(int status, vqHttpResponse* response, void* userData);
    bool onMoreClicked(int id, void* sender, void* data, void* userData);
    bool onEditClicked(int id, void* sender, void* data, void* userData);
    bool onDeleteClicked(int id, void* sender, void* data, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeletedClosed(int eventId, int buttonId, void* box, void* sender);
    void onRowTouched(cocos2d::CCNode* node, int phase);
    void updateExportButton(CLCBase* more);
    bool onExportUsers(int id, void* sender, void* data, void* userData);
    void onExportReply(int status, vqHttpResponse* response, void* userData);
    bool refusesChangeOnAir(const char* message);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pItem;
    int m_nMode;
    int m_nTab;
    bool m_bLandscape = false;
    bool m_bBound = false;
    bool m_bFirstEntry = true;
    bool m_bLoadedOnce = true;
    bool m_bReloading = false;
    bool m_bBottomBarShown = false;
    bool m_bClosing = false;
    std::string m_defaultCover;
    CHorMenuBar* m_pTabBar = nullptr;
    CLCListView* m_pMainList = nullptr;
    CLCListView* m_pSideList = nullptr;
    CLCBase* m_pBottomBar = nullptr;
    CLCBase* m_pMenuPanel = nullptr;
    CLCBase* m_pExportButton = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    // Templates and blocks taken out of the layout (retained).
    CLCBase* m_pTitleBlock = nullptr;
    CLCBase* m_pVideoBlock = nullptr;
    CLCBase* m_pInfoRowTemplate = nullptr;
    CLCBase* m_pFooterRow = nullptr;
    CLCBase* m_pDirHeader = nullptr;
    CLCBase* m_pSubRowTemplate = nullptr;
    CLCBase* m_pSubRowTemplatePlain = nullptr;
    CLCBase* m_pAttachRowTemplate = nullptr;
    CLCBase* m_pNotePanel = nullptr;
    CLCBase* m_pStatusRow = nullptr;
    CLCBase* m_pRangeRow = nullptr;
    CLCBase* m_pCommentView = nullptr;
    CLCVideo* m_pPlayer = nullptr;
    CLCBase* m_pPlayerBlock = nullptr;
    float m_fPlannedVideoHeight = 0;
    float m_fPictureHeight = 0;
    // Seconds the player played since the last watch report.
    float m_fPlayed = 0;
    std::vector<CLCBase*> m_attachRows;          // retained
    std::vector<cocos2d::CCNode*> m_headerRows;  // retained
    cocos2d::CCPoint m_listOrigin;
    cocos2d::CCSize m_listSize;
};

}  // namespace vqLiveVideoV2
