#pragma once

#include "base/vqHttpResponse.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDownloadTask;
class CHorMenuBar;
class CLCBase;
class CLCListView;

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;
class vqLiveMemberRows;

// The tab ids of the live room's pages.
enum vqLiveRoomTab {
    kRoomTabChat = 0,
    kRoomTabIntroduction = 1,
    kRoomTabTeacher = 2,
    kRoomTabCourseware = 3,
    kRoomTabMeetingIntroduction = 4,
    kRoomTabMeetingCourseware = 5,
    kRoomTabMembers = 6,
    kRoomTabDirectory = 7,
};

// The room's tabs for a lesson of that kind, in bar order: the chat always first.
std::vector<int> LiveRoomTabs(int liveType);

// The pages under the live room's video, one at a time in the room's list: the introductions, the
// courseware with its open and download buttons, a meeting's members split into those offline and those
// online, a series' directory. The chat page stays the room's own: a tab change tells the room, which
// takes its chat out of the list or puts it back and then has the other pages filled here. UI thread only.
class vqLiveRoomPages : public cocos2d::CCObject {
public:
    struct Hooks {
        // The user picked another tab.
        std::function<void()> tabChanged;
        // The members page was filled with a member list that is not empty.
        std::function<void()> membersShown;
    };

    // Takes the page templates out of the list and the sample tabs out of the tab area.
    // onlineIds are the room's, read each time the members page is built. Null without the note template.
    static vqLiveRoomPages* create(CLCListView* list, CLCBase* tabArea, vqLiveData* hub,
                                   vqLiveItemInfo* lesson, const std::vector<int32_t>* onlineIds,
                                   Hooks hooks);
    ~vqLiveRoomPages() override;

    int currentTab() const { return m_nTab; }
    CHorMenuBar* tabBar() const { return m_pTabBar; }
    // As a tap on that tab.
    void selectTab(int tab);
    // The tab bar by the lesson's kind and the courseware rows, once the lesson is read.
    void onLessonRead();
    const std::vector<CLCBase*>& coursewareRows() const { return m_coursewareRows; }
    // Empties the list and fills it with the current page; the chat page leaves it empty.
    void fill();
    bool onMembersPage() const;

    bool onTabBarEvent(int id, void* item, void* data, void* userData);
    bool onCoursewareButton(int id, void* sender, void* data, void* userData);
    bool onCoursewareDownloaded(int state, void* data, void* task, void* userData);
    void onMeetingMembersReply(int status, vqHttpResponse* response, void* userData);

private:
    vqLiveRoomPages(CLCListView* list, vqLiveData* hub, vqLiveItemInfo* lesson,
                    const std::vector<int32_t>* onlineIds, Hooks hooks);
    bool init(CLCBase* tabArea);
    void emptyTabArea(CLCBase* tabArea);
    void buildTabBar();
    void buildCourseware();
    void showCourseware();
    void showIntroduction(bool teacher);
    void showMembers();
    void addNote(const char* key);
    // The place of a courseware file's copy on this computer; empty when its reference is refused.
    std::string localCopyOf(size_t index) const;
    void relayout();

    CLCListView* m_pList;
    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pLesson;
    const std::vector<int32_t>* m_pOnlineIds;
    Hooks m_hooks;
    int m_nTab = kRoomTabChat;
    bool m_bMembersAsked = false;
    CHorMenuBar* m_pTabBar = nullptr;
    CLCBase* m_pTabArea = nullptr;
    // The layout's sample tabs, which give the bar its look.
    CLCBase* m_pSelectedSample = nullptr;
    CLCBase* m_pNormalSample = nullptr;
    cocos2d::CCSize m_tabSize;
    CLCBase* m_pNotePanel = nullptr;
    CLCBase* m_pCoursewareTemplate = nullptr;
    vqLiveMemberRows* m_pMemberRows = nullptr;
    CLCBase* m_pDirHeader = nullptr;
    CLCBase* m_pSubRowTemplate = nullptr;
    CLCBase* m_pSubRowTemplatePlain = nullptr;
    std::vector<CLCBase*> m_coursewareRows;
    CDownloadTask* m_pDownload = nullptr;
    intptr_t m_nDownloadRow = -1;
};

}  // namespace vqLiveVideoV2
