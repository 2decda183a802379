#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class vqHWHomePanel;
class vqHttpResponse;
class vqStudentInfo;
struct vqAppEntry;

// The homework app's entry: decides who is looking (a pupil, a parent, a teacher, or a teacher who is also
// a parent), loads the matching layout and hands the screen to the student and parent list or to the
// teacher's panel. It holds the children whose homework is shown and asks the server how much homework
// each has. For teachers it loads two layouts ahead that the teacher panels clone rows from.
class vqHomeworkScene : public CEasyScene, public vqChildrenStateNotifier {
public:
    static constexpr int kAppId = 1146;
    static constexpr const char* kStudentLayout = "ui/NewHomeWork/home_ing.json";
    static constexpr const char* kTeacherLayout = "ui/NewHomeWork/zy.json";
    static constexpr const char* kEditorLayout = "ui/NewHomeWork/zy_zuoye.json";
    static constexpr const char* kDetailLayout = "ui/NewHomeWork/zy_xiangqing.json";
    static constexpr float kPreloadSeconds = 0.2f;

    // A scene holding a new home; null when it cannot be made. A child with uid, class and school above 0
    // shows that child's homework alone.
    static cocos2d::CCScene* scene(vqStudentInfo* child, int schoolId, int userId);
    static vqHomeworkScene* create(vqStudentInfo* child, int schoolId, int userId);
    // The app dispatch's entry; tells the user when there is nothing to show.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~vqHomeworkScene() override;

    bool init() override;
    void onEnter() override;
    // The back key goes where the panel's back button goes (a parent's list first returns to the chooser).
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    bool OnChildrenStateChanged() override;
    void RequestChildrenHomeworkCounts();
    void OnChildrenCountsReply(int status, vqHttpResponse* response, void* userData);
    // The panel's events: 1000 closes the home, 1001 counts the children's homework again.
    bool OnPanelEvent(int id, void* p1, void* p2, void* userData);
    void PreloadLayouts(float dt);

    int GetMode() const { return mode; }
    int GetSchoolId() const { return schoolId; }
    int GetUserId() const { return userId; }
    cocos2d::CCArray* GetChildren() const { return children; }
    vqHWHomePanel* GetPanel() const { return panel; }

private:
    vqHomeworkScene(vqStudentInfo* child, int schoolId, int userId);
    bool DecideMode();
    void ReadSpecialParams();
    bool MakePanel();

    int mode = 0;
    int loginUid = 0;
    int schoolId = 0;
    int userId = 0;
    cocos2d::CCArray* children = nullptr;  // retained, of vqStudentInfo
    vqStudentInfoDelgate* childInfoDelegate = nullptr;
    vqHWHomePanel* panel = nullptr;  // a child
    bool preloadMissLogged = false;
};
