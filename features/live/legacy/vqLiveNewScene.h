#pragma once

#include "features/live/vqLiveNewSceneBase.h"

#include <vector>

class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's screen where a lesson is made or edited: one row per part of the course or meeting,
// each opening its editor, and the preview and draft buttons. Without a lesson it is the menu of the user's
// own lesson lists. The editors change the record in place; the record is not owned.
class vqLiveNewScene : public vqLiveNewSceneOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLive/new_live.json";
    // The basic-information rows of a course and a meeting.
    static constexpr int kBasicInformation = 0;
    static constexpr int kMeetingInformation = 4;
    // The introductions of a course, its teacher and a meeting.
    static constexpr int kIntroduction = 1;
    static constexpr int kTeacherIntroduction = 2;
    static constexpr int kMeetingIntroduction = 5;
    // The courseware rows of a course and a meeting.
    static constexpr int kCourseware = 3;
    static constexpr int kMeetingCourseware = 6;
    // Rows of the own-lessons menu, opening home modes 1 to 4.
    static constexpr int kMyCourses = 7;
    static constexpr int kCreatedMeetings = 10;

    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* record);
    // Makes the new-lesson screens the first design's home, create menu and cells open.
    static void Register();

    bool init() override;

    std::vector<int> rowKinds() const override;
    void onRowClicked(int kind) override;

private:
    vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record);
    bool isMeeting() const override;
    void setUpBottomBar();
    bool passesChecks();
    bool onPreviewClicked(int id, void* sender, void* data, void* userData);
    bool onDraftClicked(int id, void* sender, void* data, void* userData);
};
