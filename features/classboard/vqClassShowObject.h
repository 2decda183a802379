#pragma once

#include "features/classboard/vqClassShowAttendance.h"
#include "features/classboard/vqClassShowCards.h"
#include "features/classboard/vqClassShowSlides.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <string>

class CReturnBuf;
class CVQHttpClient;
class vqClassShowIdleScene;
class vqClassShowPhotoUploads;
class vqClassShowUserCache;
struct vqClassShowUserItem;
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
    // Board requests go one at a time, at most every kPacingSeconds; one that has not answered after
    // kStuckSeconds is given up.
    static constexpr int64_t kPacingSeconds = 3;
    static constexpr int64_t kStuckSeconds = 20;
    // A card read waits this long for its lookup before the page gets it as it is.
    static constexpr int64_t kCardWaitMs = 999;
    // How long the last card user may be signed in from the page after the card was presented
    // (setting "cardusersecs" of the "classshow" section).
    static constexpr int kCardUserSeconds = 60;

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
    // A request that carries personal data or credentials is never traced.
    enum class Trace { Allowed, Hidden };
    bool PostBoardRequest(const char* path, cocos2d::CCObject* target, SEL_HttpResponse callback, vqJson* json,
                          void* userData = nullptr, Trace trace = Trace::Allowed);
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
    // The school's users, from the file and then the server; their faces when the board may use them.
    void StartUserCache();
    vqClassShowUserCache* GetUserCache() const { return m_pUserCache; }
    // A face engine record (kind 4300) for the face synchronisation; false for other records or when
    // there is none.
    bool HandleDeviceEvent(CReturnBuf* record);
    // The face engine recognised a user: the page gets the user with the picture taken, or the
    // signed-in user's face opens the page.
    void OnFaceRecognised(const vqClassShowUserItem& user, const std::string& picturePath);
    // The page switches the slideshow on or off; the idle time starts again.
    void EnableScreenSaver(bool enable);
    // The slideshow is switched on, the board has been left alone long enough and a slide is ready.
    bool CanShowIdleScene();
    // Picks the slide to show (see vqClassShowSlides::Select).
    bool SelectSlide(bool advance);
    // The current slide's picture reference when it is ready; null otherwise.
    const char* CurrentSlideImage() const { return m_slides.CurrentImage(); }
    vqClassShowSlides& GetSlides() { return m_slides; }
    void SetIdleScene(vqClassShowIdleScene* scene) { m_pIdleScene = scene; }
    vqClassShowIdleScene* GetIdleScene() const { return m_pIdleScene; }

    // A card reader read a card; false when a read is still waiting or the text is no card.
    bool OnCardScanned(const std::string& text);
    // The waiting read: the page gets the card's user, or a card of the signed-in user opens the page.
    void ProcessCard();
    // The page records a card for attendance (a negative type is 100); the record stays on disk until
    // the platform took it. Always true.
    bool QueueAttendance(const char* card, const char* image, int type);
    // The page signs the last card user into the ordinary client; false when it names another user or
    // the card was presented too long ago.
    bool EnterVqzo(int userId);
    // Nobody may be signed in from the page until a card is presented again.
    void ForgetCardUser();
    // Sends the next card lookup or attendance record when it is due; with resetOnly the next one is
    // due at once.
    void PumpRequests(bool resetOnly);
    vqClassShowCards& GetCards() { return m_cards; }
    vqClassShowAttendance& GetAttendance() { return m_attendance; }
    int GetLastCardUser() const { return m_nLastCardUser; }
    bool IsRequestInFlight() const { return m_bRequestInFlight; }
    bool IsUploadingPhoto() const;

    void OnCardQueryReply(int status, vqHttpResponse* response, void* userData);
    void OnAttendanceReply(int status, vqHttpResponse* response, void* userData);
    void OnGrantLoginReply(int status, vqHttpResponse* response, void* userData);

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
    void CheckIdleScene(int64_t now);
    void OpenBoardHomeOnce(float);
    std::string ApiBaseUrl();
    bool SendNextCardQuery();
    bool SendNextAttendance();
    // Marks a request in flight; its serial goes with it, so a late reply to a given-up one is known.
    void* StartRequest();
    // True when the reply answers the request in flight, which then ends.
    bool EndRequest(void* userData);
    void RememberCardUser(vqJson* user);
    void RememberCardUser(int userId, const std::string& phone);
    void OpenHomeForSignedInUser(int userId);
    std::string AttendanceFolder();
    void SaveAttendance();
    vqClassShowAttendanceRecord BoardRecord() const;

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
    std::string m_strLastCardPhone;
    int m_nLastCardUser = 0;
    int64_t m_tLastCardUser = 0;
    std::string m_strLastCard;
    std::string m_strCardInput;
    int64_t m_nCardInputMs = 0;
    vqClassShowCards m_cards;
    vqClassShowAttendance m_attendance;
    bool m_bAttendanceLoaded = false;
    bool m_bRequestInFlight = false;
    int64_t m_tLastRequest = 0;
    intptr_t m_nRequestSerial = 0;
    // What the request in flight is about: a card's text or an attendance record's serial.
    std::string m_strQueryCard;
    int64_t m_nQueryRecord = 0;
    // When both wait, card lookups and attendance records take turns.
    bool m_bAttendanceTurn = false;
    vqClassShowSlides m_slides;
    vqClassShowWaitingScene* m_pWaitingScene = nullptr;  // not owned: the scene forgets itself here
    vqClassShowIdleScene* m_pIdleScene = nullptr;        // not owned: the scene forgets itself here
    CVQHttpClient* m_pHttpClient = nullptr;              // retained
    vqClassShowUserCache* m_pUserCache = nullptr;        // retained
    vqClassShowPhotoUploads* m_pPhotos;                  // retained
};
