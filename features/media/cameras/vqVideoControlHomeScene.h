#pragma once

#include "features/media/cameras/vqVideoControlBar.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class CLCVideo;
class CVideoControlCameraInfo;
class vqHttpResponse;
struct vqAppEntry;

namespace media {

// The video-monitoring app: an area's schools, a school's or the user's cameras, and the chosen camera
// playing live under the list in normal or high quality, also full screen. Each scene keeps its mode,
// except that a camera list becomes the camera view once its list has cameras. (In a namespace of its
// own: the platform layer's forwarder to this screen carries the same class name.)
class vqVideoControlHomeScene : public CEasyScene, public vqVideoControlBar::Listener {
public:
    static constexpr int kAppId = 1242;
    enum Mode { kDecide = 0, kCameraList = 1, kCameraView = 2, kSchoolList = 3 };
    // Cameras in portrait beyond which the list is split into the two area tabs.
    static constexpr int kTabsAbove = 20;
    static constexpr int kAreaManagerRole = 4;

    static vqVideoControlHomeScene* create(CVideoControlCameraInfo* camera, cocos2d::CCArray* cameraList,
                                           int mode, int schoolId);
    static cocos2d::CCScene* scene(CVideoControlCameraInfo* camera, cocos2d::CCArray* cameraList, int mode,
                                   int schoolId);
    // The app's entry: no camera, no list, decided on entry, no school.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~vqVideoControlHomeScene() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void OnFullScreenToggled() override;
    void OnQualityChosen(int quality) override;

    int GetMode() const { return m_nMode; }
    int GetAreaFilter() const { return m_nAreaFilter; }
    int GetQuality() const { return m_nQuality; }
    CVideoControlCameraInfo* GetCurrentCamera() const { return m_pCamera; }
    CLCVideo* GetVideo() const { return m_pVideo; }
    vqVideoControlBar* GetControlBar() const { return m_pBar; }
    CLCBase* GetMessagePanel() const { return m_pMessagePanel; }
    CLCListView* GetList() const { return m_pList; }
    // The rows the scene added to its list (cells and message cell; not the video panel or the tabs).
    const std::vector<CLCBase*>& GetCells() const { return m_cells; }
    CLCBase* GetTabs() const { return m_pTabs; }
    bool IsInFullScreen() const { return m_bInFullScreen; }
    // The video was scrolled out of the list's view: stopped and hidden until it comes back.
    bool IsParkedOffScreen() const { return m_bParkedOffScreen; }

private:
    vqVideoControlHomeScene() = default;
    bool Init(CVideoControlCameraInfo* camera, cocos2d::CCArray* cameraList, int mode, int schoolId);
    bool BindLayout();
    bool LoadTemplates();
    void FirstEntry();
    void SendRequest(const std::string& path, SEL_HttpResponse handler);
    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);
    void OnCameraListReply(int status, vqHttpResponse* response, void* userData);
    void OnDeviceReply(int status, vqHttpResponse* response, void* userData);
    void ShowSchools();
    void ShowMessageCell(const char* key);
    void RequestCamera(CVideoControlCameraInfo* camera);
    void BuildCameraView();
    void AddCameraCells();
    void ClearCells();
    void AddCell(CLCBase* cell, cocos2d::CCObject* record);
    CLCBase* MakeCell(const char* icon, const std::string& text, const char* buttonKey);
    void AddTabs();
    void ShowTabs();
    void ShowCamera();
    const std::string& CurrentAddress() const;
    bool CreateVideo();
    void StopVideo();
    void LayoutList();
    // A playing video scrolled out of view stops and hides; back in view it plays again.
    void FollowVisibility();
    bool VideoInView();
    void LayoutAndScrollUp(float dt);
    void ReturnFromFullScreen();
    bool OnReturnClicked(int id, void*, void*, void*);
    bool OnButton13Clicked(int id, void*, void*, void*);
    bool OnTabClicked(int id, void*, void*, void* userData);
    bool OnListEvent(int id, void* p1, void*, void*);
    bool OnCellButton(int id, void*, void*, void* userData);
    bool OnVideoEvent(int id, void*, void*, void*);
    bool OnMessagePanelEvent(int id, void*, void*, void*);
    void OnRecordTapped(cocos2d::CCObject* record);

    CVideoControlCameraInfo* m_pCamera = nullptr;  // not owned: an entry of the camera list
    cocos2d::CCArray* m_pCameraList = nullptr;     // retained
    cocos2d::CCArray* m_pSchoolList = nullptr;     // retained
    int m_nMode = kDecide;
    int m_nSchoolId = 0;
    int m_nAreaFilter = 0;
    int m_nQuality = vqVideoControlBar::kNormalQuality;
    bool m_bInFullScreen = false;
    bool m_bLandscape = false;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pVideoPanel = nullptr;     // retained
    CLCBase* m_pVideoArea = nullptr;      // retained
    CLCBase* m_pMessagePanel = nullptr;   // retained
    vqVideoControlBar* m_pBar = nullptr;  // retained
    CLCVideo* m_pVideo = nullptr;         // retained
    CLCBase* m_pTabs = nullptr;           // retained
    CLCBase* m_pCellTemplate = nullptr;   // retained
    std::vector<CLCBase*> m_cells;
    bool m_bVideoPanelShown = false;
    bool m_bParkedOffScreen = false;
};

}  // namespace media
