#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class CTouchLayerColor;
class vqHttpResponse;
class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's detail screen of a course or meeting: title, cover with the price and counts, the
// info row counting down to the start by the server's clock, fixed tabs with the introductions, the
// courseware and the comments, and the bottom bar that signs up for a free course or buys a ticket, then
// enters the room. A record with no id known yet cannot be shown; one opened by id is loaded first.
class CLCVideo;

class vqLiveDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLive/course_details.json";
    // The tab ids, in the order of their widgets.
    enum Tab {
        kCourseIntroduction,
        kTeacherIntroduction,
        kCourseCourseware,
        kComments,
        kMeetingIntroduction,
        kMeetingCourseware,
        kTabs
    };

    static constexpr int kNormal = 0;
    // The lesson being made, as it will show, with its draft and publish buttons.
    static constexpr int kPreview = 1;

    // Null for another mode, or for a normal screen of a lesson with no id.
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item, int mode);
    // Makes the detail screens the first design's home, cells and entries open.
    static void Register();
    ~vqLiveDetailScene() override;

    bool init() override;
    void onEnter() override;
    void update(float delta) override;
    void keyBackClicked() override;

    int currentTab() const { return m_nTab; }
    // The recording an ended lesson plays in its video block; null while none plays.
    CLCVideo* player() const { return m_pPlayer; }
    int64_t serverClock() const { return m_nServerClock; }
    // The window was wider than high when the layout was loaded: the cover and the info row stand in
    // the side list, the tabs above the content.
    bool landscape() const { return m_bLandscape; }
    void selectTab(int tab);
    // A tap on the info row's text.
    void onInfoRowTapped();
    // A long press on the title.
    void onTitleLongPress();

private:
    vqLiveDetailScene(vqLiveData* hub, vqLiveItemInfo* item, int mode);
    bool isPreview() const { return m_nMode == kPreview; }
    void setUpTopButtons();
    bool bindWidgets();
    void bindTabs();
    void load();
    void onLiveInfo(int status, vqHttpResponse* response, void* userData);
    void onNotFoundClosed(int boxId, int buttonId, void* box, void* userData);
    void refresh();
    void showCover();
    void showRecording();
    bool onVideoEvent(int id, void* sender, void* data, void* userData);
    void showPrice(CLCBase* bottom);
    void showCount(CLCBase* cost);
    void showInfoRow();
    void showBottomBar();
    void showTabContent();
    void showIntroduction(const std::string& content);
    void showComments();
    void removeComments();
    void addNote(const char* key);
    void fitList(float bottom);
    void buildCoursewareRows();
    void enterRoom();

    bool onTabClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onActionClicked(int id, void* sender, void* data, void* userData);
    bool onDownloadClicked(int id, void* sender, void* data, void* userData);
    void onBuyReply(int status, vqHttpResponse* response, void* userData);
    bool onDeleteClicked(int id, void* sender, void* data, void* userData);
    void onDeleteAnswered(int boxId, int buttonId, void* box, void* userData);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeletedClosed(int boxId, int buttonId, void* box, void* userData);
    void onRowTouched(cocos2d::CCNode* node, int phase);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pItem;
    int m_nMode;
    int m_nTab;
    // The default picture shown for a lesson without a cover, which publishing gives it.
    std::string m_defaultCover;
    bool m_bFirstEntry = true;
    int64_t m_nServerClock = 0;
    float m_fClockFraction = 0;
    CLCListView* m_pList = nullptr;
    CLCListView* m_pSideList = nullptr;  // landscape only
    bool m_bLandscape = false;
    CLCBase* m_pBottomBar = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    // Blocks taken out of the layout (retained).
    CLCBase* m_pTitleBlock = nullptr;
    CLCBase* m_pVideoBlock = nullptr;
    CLCBase* m_pInfoRow = nullptr;
    CLCBase* m_pTabPanel = nullptr;
    CLCBase* m_pAttachRowTemplate = nullptr;
    CLCBase* m_pNotePanel = nullptr;
    CLCBase* m_pCommentView = nullptr;
    CLCVideo* m_pPlayer = nullptr;  // a child of the video block
    CLCCheckButton* m_tabs[kTabs] = {};
    std::vector<CLCBase*> m_attachRows;  // retained
    cocos2d::ccColor3B m_selectedTabColour = {64, 140, 230};
    cocos2d::ccColor3B m_otherTabColour = {102, 102, 102};
    cocos2d::CCPoint m_listOrigin;
    cocos2d::CCSize m_listSize;
};
