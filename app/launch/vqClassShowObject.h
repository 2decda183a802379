#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

class CVQHttpClient;
class vqClassShowWaitingScene;
class vqJson;

// The state of a class-display board for the whole run: the device record, the class it is bound to,
// its own client on the class-board API, the class's home web page and the idle re-login.
class vqClassShowObject : public cocos2d::CCObject {
public:
    // The board's home page is this app of the app list.
    static constexpr int kHomeAppId = 1222;
    // The setting ("setting" section) that holds the class-board API's base URL: https unless it names
    // http; without it the board sends nothing.
    static constexpr const char* kApiSetting = "ClassBoardApi";
    static constexpr int kWorkerCount = 5;
    static constexpr int kTimeoutSeconds = 20;

    static vqClassShowObject* create();
    ~vqClassShowObject() override;

    // The device record: false (nothing changed) when the text is not a JSON object.
    bool ParseDeviceInfo(const char* text);
    // The members the vendor-configuration query sends.
    void FillDeviceRecord(vqJson* json);
    // The members the class query sends; an empty serial becomes the client's device id first.
    void FillDeviceIdentity(vqJson* json);
    // The class of a class-info reply; false (nothing changed) while no class is bound.
    bool ParseClassInfo(vqJson* reply);
    // The text of the binding QR code.
    std::string BuildBindUri() const;
    // The board's home page with the class, the device and the face grant.
    std::string BuildHomeUri() const;

    // Made on first use from the setting; null without one or when it cannot start.
    CVQHttpClient* GetHttpClient();
    // Posts the object as a JSON body to a path of the API (or to a full URL); false when nothing was sent.
    bool PostBoardRequest(const char* path, cocos2d::CCObject* target, SEL_HttpResponse callback, vqJson* json);
    void CancelRequestsOf(cocos2d::CCObject* target);
    void ReleaseHttpClient();
    void SetPaused(bool paused);

    // Signed in and loaded: the launch goes on and the home page follows at its end.
    void Start();
    void Tick(float dt);
    // Runs the home page when the app list has it; the page then takes the cards and faces.
    void OpenBoardHome();
    // The home page opens on the next frame when it is due; true.
    bool OnLaunchFinished();
    // The home page's window was closed: it is due again and the cards no longer go to it.
    void OnHomeWindowClosed();
    // The page switches the slideshow on or off; the idle time starts again.
    void EnableScreenSaver(bool enable);

    void SetWaitingScene(vqClassShowWaitingScene* scene) { m_pWaitingScene = scene; }
    vqClassShowWaitingScene* GetWaitingScene() const { return m_pWaitingScene; }
    void SetStarted(bool started) { m_bStarted = started; }
    bool IsStarted() const { return m_bStarted; }
    bool IsHomePending() const { return m_bHomePending; }
    bool IsCardRouting() const { return m_bCardRouting; }
    void SetIdleReloginEnabled(bool enabled) { m_bIdleReloginEnabled = enabled; }
    bool IsSlideshowEnabled() const { return m_bSlideshowEnabled; }

    int GetClassId() const { return m_nClassId; }
    int GetSchoolId() const { return m_nSchoolId; }
    int GetVendorId() const { return m_nVendorId; }
    int GetDeviceId() const { return m_nDeviceId; }
    int GetGrade() const { return m_nGrade; }
    int GetCardVendor() const { return m_nCardVendor; }
    bool IsFaceGranted() const { return m_bFaceGranted; }
    bool IsAutoUpgrade() const { return m_bAutoUpgrade; }
    const std::string& GetDeviceSerial() const { return m_strDeviceSerial; }
    const std::string& GetCityCode() const { return m_strCityCode; }
    const std::string& GetDisplay() const { return m_strDisplay; }

private:
    vqClassShowObject();
    // The idle re-login; true when it started one this frame.
    bool CheckIdleRelogin(int64_t now);
    void OpenBoardHomeOnce(float);
    std::string ApiBaseUrl();

    int m_nClassId = 0;
    int m_nSchoolId = 0;
    int m_nVendorId = 0;
    int m_nDeviceId = 0;
    int m_nGrade = 0;
    int m_nSchoolVersion = 0;
    std::string m_strCityCode;
    std::string m_strDeviceSerial;
    int m_nCardVendor = 0;
    bool m_bAutoUpgrade = false;
    std::string m_strDesc;
    int m_nAngle = 0;
    bool m_bLandscape = false;
    int m_nIdleReloginSeconds = 10;
    bool m_bFaceGranted = true;
    std::string m_strDisplay;
    std::string m_strBrand;
    std::string m_strFingerprint;
    std::string m_strManufacturer;
    std::string m_strSerial;
    int m_nSlideshowIdleSeconds = 10;
    bool m_bSlideshowEnabled = true;
    int64_t m_tLastIdleReloginCheck;
    int64_t m_tLastIdleSceneCheck;
    bool m_bIdleReloginEnabled = true;
    bool m_bHomePending = true;
    bool m_bCardRouting = false;
    bool m_bStarted = false;
    vqClassShowWaitingScene* m_pWaitingScene = nullptr;  // not owned: the scene forgets itself here
    CVQHttpClient* m_pHttpClient = nullptr;              // retained
};
