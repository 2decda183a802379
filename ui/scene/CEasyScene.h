#pragma once

#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqReturnRecord.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"
#include "ui/widgets/base/vqInsertTargetScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCImage;
class CCScene;
namespace ui {
class TouchGroup;
}
}  // namespace cocos2d

// The base of every native screen: a colour layer in its own scene that loads its layout for the
// window's shape, finds widgets by panel and name, publishes itself and its scales on every entry,
// counts the page's stay time and handles the back key.
//
// Between init and the first onEnter the director dispatches no touches, so a half-built screen is
// never touched; destroying a screen that never entered switches dispatching back on. A destroyed
// screen's server requests and global-event listeners are dropped with it.
class CHideNodeTool;
struct vqPickerRequest;
class CRichEdit;
class CSwitchNode;
class CTouchClearMsg;
class CImageClipScene;
class CMultiPictureThread;
class vqWebLinkCapture;

class CEasyScene : public cocos2d::CCLayerColor, public vqInsertTargetScene {
public:
    // The node type by which code walking up from a node finds its screen.
    static constexpr int kNodeType = 18347;

    CEasyScene();
    ~CEasyScene() override;
    CREATE_FUNC(CEasyScene);
    // A scene holding a new screen.
    static cocos2d::CCScene* scene();
    // A new scene holding the screen, which is also its user data and user object (null for no screen).
    static cocos2d::CCScene* SceneHolding(CEasyScene* screen);
    // Initialises a screen just made with new and gives a new scene holding it; null, the screen deleted,
    // when it does not initialise.
    static cocos2d::CCScene* SceneOfNew(CEasyScene* screen);
    // The screen whose onEnter ran last, or null.
    static CEasyScene* GetCurrentScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;
    void keyBackClicked() override;
    // Ignores the key while the waiting box or a message box is up, under a web view that takes it,
    // or when this screen's scene is not on top.
    void innerKeyBackClicked() override;

    // The layout as widgets under a touch group, in the variant for the window's shape, below an empty
    // root control that screens add controls to.
    virtual bool LoadLayout(const char* path);
    // The layout converted into controls, never in a variant.
    virtual bool LoadLayoutAsControls(const char* path);
    // The same from a tree loaded before (kept by its owner, which may convert it again).
    bool LoadLayoutTreeAsControls(cocos2d::ui::Widget* tree);
    // Clears the touch area switch so that touches reach the whole window; screens that keep touches
    // inside their content area set it here.
    virtual void UpdateContentRect();
    virtual int GetSceneMode() { return 0; }
    // What a user picker that this screen opened asks of it: the kind of pick, and the record of an index
    // (0 the preset choice, the kind the completion); null when the screen has none.
    virtual int GetPickerKind() { return 0; }
    virtual vqPickerRequest* GetPickerRequest(int /*index*/) { return nullptr; }
    virtual void* CreateSceneContext(int) { return nullptr; }
    virtual void OnBackClicked(cocos2d::CCObject* sender, int event);
    virtual bool GetStatusBarColor(int* argb, bool* flag);
    virtual bool OnGlobalEvent(int eventId, cocos2d::CCObject*, cocos2d::CCObject*, cocos2d::CCObject*);

    // The child named name of the panel (of the layout root itself for a null panel); null when missing.
    cocos2d::ui::Widget* GetWidget(const char* panel, const char* name);
    cocos2d::ui::Widget* GetWidgetIn(const char* panel, const char* subPanel, const char* name);
    // Binds a member of the screen as the widget's touch listener; nothing when it is missing.
    void SetTouchHandler(const char* panel, const char* name, cocos2d::ui::SEL_TouchEvent handler);
    // Position and size of a widget right under the layout root, in screen units.
    // The control of that name under the root control (the root control itself for null).
    cocos2d::CCNode* FindControl(const char* name);
    // Lets the tool hold the widget and its present parent; false when the widget is missing.
    bool BindHideNode(const char* panel, const char* name, CHideNodeTool* tool);
    bool GetWidgetRect(void*, const char* name, cocos2d::CCPoint* pos, cocos2d::CCSize* size);
    bool DisableBottomButton(void*, const char* name);
    // Replaces a layout check box by a labelled switch in its place; null when the switch cannot be made.
    CSwitchNode* CreateSwitchFromWidget(cocos2d::ui::Widget* checkBox, bool rightSide);
    // Replaces a layout text field by a rich-text editor of its place and size, its text the placeholder;
    // with a border, a rounded frame holds the editor and is its touch layer. Null when it cannot be made.
    CRichEdit* CreateRichEditFromWidget(cocos2d::ui::Widget* textWidget, int styleFlags, cocos2d::ccColor3B textColor,
                                        cocos2d::ccColor3B placeholderColor, int borderWidth, bool filled,
                                        cocos2d::ccColor3B fillColor);
    // The same for the widget of that name under the layout root, without a frame.
    CRichEdit* CreateRichEditByName(void*, const char* name, int styleFlags, cocos2d::ccColor3B textColor,
                                    cocos2d::ccColor3B placeholderColor, int, int);
    void PublishStatusBarColor();
    // Shows the page's floating advertisement picture, placed by its placement record.
    void UpdatePageAdImage();
    cocos2d::CCNode* GetPageAdImage() const { return m_pPageAdImage; }
    // The spinner beside the "top"/"title" label while busyCount is above 0.
    void UpdateTitleBusyIcon();
    // Counts a load of the current screen in (1) or out (-1) and updates its spinner; never below 0.
    static void ChangeCurrentBusyCount(int delta);
    void PlaceTitleBusyIcon();
    cocos2d::CCNode* GetBusyIcon() const { return m_pBusyIcon; }

    // Picking: a source is chosen (the add-content menu, a control or a derived screen), a permission
    // asked, the platform answers with a request id and its result is polled every kPickPollSeconds
    // until it comes, then dispatched by kind. Results go to the insert delegate when it offers the
    // matching capability, else to the screen's own operation of the same meaning.
    static constexpr float kPickPollSeconds = 0.1f;
    // Sources of the add-content menu (bits in the menu's order) and the never-crop bit.
    enum : int {
        kPickTakePhoto = 0x1,
        kPickPhoto = 0x2,
        kPickTakePhotoCut = 0x4,
        kPickPhotoCut = 0x8,
        kPickVoice = 0x10,
        kPickDocument = 0x20,
        kPickShareLink = 0x40,
        kPickVideo = 0x80,
        kPickScreenCopy = 0x100,
        kPickScreenCopyOwned = 0x200,
        kPickNeverClip = 0x1000,
        kDefaultPickFlags = 0x173,
    };
    // False while another request is awaited.
    bool WaitForPickResult(int requestId);
    virtual void OnReturnBuf(const vqReturnRecord& result);
    // A scanned text (kind 8); false leaves it to be opened as a link. Without a text there is nothing to
    // open (a permission answer under the same id).
    virtual bool OnScanResult(int requestId, const char* text);
    // Kind 31: a status only.
    virtual void OnReturnCode(int /*status*/) {}
    int GetPendingRequestId() const { return m_nPendingRequestId; }

    // The add-content menu, opened 0.1 s after the tap once the active rich-text editor let go.
    static constexpr float kMenuDelaySeconds = 0.1f;
    virtual void OnAddContentClicked(cocos2d::CCObject* sender, int event);
    void ShowAddContentMenu(float dt);
    // The sources; each acts on a touch that ended.
    virtual void OnTakePhotoClicked(cocos2d::CCObject* sender, int event);
    virtual void OnTakePhotoAltClicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickVideoClicked(cocos2d::CCObject* sender, int event);
    virtual void OnRecordVideoClicked(cocos2d::CCObject* sender, int event);
    // A copy of a screen region; the forwarder's copy tool belongs to the main window.
    virtual void OnPickImageClicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickImageForwarder(cocos2d::CCObject* sender, int event);
    virtual void CopyFromScreen(int attach);
    virtual void OnInsertImageClicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickFileStorageClicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickLocalVideoClicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickImageStorageClicked2(cocos2d::CCObject* sender, int event);
    virtual void OnPickMp3Clicked(cocos2d::CCObject* sender, int event);
    virtual void OnPickAnyFileClicked(cocos2d::CCObject* sender, int event);
    // A tap (2001) on a button: one file of any kind from the platform picker, for the screen itself (no
    // insert target); it comes back through OnReturnDocument.
    virtual bool OnPickFileClicked(int id, void* p1, void* p2, void* userData);
    virtual void OnDelegateAction(cocos2d::CCObject* sender, int event);
    // Voice: a prompt, then the recorder (1 channel, 8000 Hz, 16 bits) with a box that shows the seconds
    // and stops it; recordings shorter than minRecordSeconds are refused.
    virtual void OnRecordVoiceClicked(cocos2d::CCObject* sender, int event);
    virtual bool StartRecordVoice(int eventId, void*, void*, void*);
    virtual void ShowRecordingBox(float dt);
    virtual void UpdateRecordingTime();
    virtual bool OnStopRecordVoice(int button, void*, void*, void*);
    // A recorder level (0..10000) as one of the steps 0..6.
    static int MapRecordLevel(int level);
    bool IsRecording() const { return m_bRecording; }
    int GetRecordLevel() const { return m_nRecordLevel; }
    CTouchClearMsg* GetRecordingBox() const { return m_pRecordingBox; }
    // An MP3 (".mp3") or document pick (the file filter without an extension); no permission is asked.
    void PickFile(const char* extension);
    // Pushes the platform's multi-picture picker on a picture-list buffer; nothing for a null one.
    virtual void OpenMultiImagePicker(void* fileListBuffer);

    // Whether the next single picture is cropped: never with the never-crop bit of the delegate's caps
    // (of pickFlags without a delegate), else when the setting "ClipImage" is not 0.
    bool NeedClip();
    virtual float GetClipAspectRatio();
    virtual void GetClipSize(cocos2d::CCSize* out) { *out = cocos2d::CCSize(0, 0); }

    // Delivery: the delegate's operation when it offers the capability, else the screen's own.
    void DeliverReturnFile(const char* path, int width, int height);
    void DeliverReturnVideo(const char* path);
    virtual void OnReturnFile(const char* /*path*/, int /*width*/, int /*height*/) {}
    // After the last picture of a pick.
    virtual void OnPickFinished();
    virtual void OnReturnVoiceFile(float /*seconds*/, const char* /*path*/) {}
    // Kinds 7 and 13: a video file.
    virtual void OnReturnVideoFile(const char* /*path*/) {}
    // Pictures: prepared on a worker and delivered one by one, the waiting box hidden around each; a
    // picture that cannot be read is skipped and reported once at the end. False for an empty list.
    virtual bool ProcessPickedImages(const std::string& list);
    virtual bool OnMultiPictureEvent(int code, void* data, void* sender, void*);
    // The crop screen's answer: a confirmed crop becomes the pending file, delivered at the next entry.
    virtual bool SaveReturnedImage(int result, void* image, void*, void* asPng);
    // A local picture (a resource reference) handed in as if the platform had returned it; false when
    // its file is missing.
    virtual bool ReturnPathBuf(const char* reference, int width, int height);
    void OpenCropScreen(const char* path, int mode, const cocos2d::CCSize& clipSize);
    void OpenCropScreenWithImage(cocos2d::CCImage* image, float ratio, int mode, const cocos2d::CCSize& clipSize,
                                 bool asPng);
    // The receiver of a returned picture (kind 4100), called as (1, image, null, userValue); retained.
    void SetImageResultReceiver(cocos2d::CCObject* receiver, SEL_EventHandler callback, intptr_t userValue);
    void OnImageResult(const char* path);
    const std::string& GetPendingFile() const { return m_pendingFile; }
    // Prepares one picked document for delivery 0.1 s later; false when the path names no file or the
    // copy into the upload folder fails.
    virtual bool SetReturnFileName(const char* path);
    virtual void OnReturnDocument(const char* /*uploadPath*/, const char* /*fileName*/) {}
    virtual void OnReturnDocumentsDone() {}

    // The content-editing face the controls reach their screen by.
    void OnInsertAction(Action action, cocos2d::CCObject* sender, CLCBase* owner) override;
    // Held weakly: a delegate that goes away is never called.
    void SetInsertDelegate(CInsertObjectDelegate* delegate) override;
    CInsertObjectDelegate* GetInsertDelegate() const;
    void SetPickMode(int mode) override { pickCount = mode; }
    void SetFileFilter(const std::string& filter) override { fileFilter = filter; }
    void SetRecordOption(int option) override { recordFormat = option; }

    // Web links: the address typed into a content control becomes a link item (thumbnail, key, title).
    // A new capture cancels a running one. False when the page cannot be asked for.
    bool FetchWebPageInfo(const char* url) override;
    // The add-content menu's entry only explains how a link is shared.
    virtual bool OnShareLinkClicked(cocos2d::CCObject* sender, int event);
    // The screen's own receiver of a captured link when its insert delegate takes no links.
    virtual void OnReturnLink(const char* /*picture*/, int /*width*/, int /*height*/, const char* /*key*/,
                              const char* /*title*/) {}

    cocos2d::ui::Widget* layoutRoot = nullptr;
    cocos2d::CCNode* rootControl = nullptr;
    float layoutScaleX = 1, layoutScaleY = 1;
    float designScaleX = 1, designScaleY = 1;
    int pageAppId = 0;
    int pageParam = 0;
    int pageSubId = 0;
    std::string pageDesc;
    bool stopMediaOnExit = true;
    int busyCount = 0;
    int pickFlags = kDefaultPickFlags;
    int pickCount = 1;
    bool clipRequired = false;
    int clipMode = 0;
    // Set when a screen copy is asked for, cleared when the add-content menu opens.
    bool screenCopyAsked = false;
    // The extensions of document picks that name none.
    std::string fileFilter;
    float minRecordSeconds = 5.0f;
    int recordFormat = 0;

protected:
    bool IsFirstEnter() const { return m_bFirstEnter; }
    bool IsLayoutLoaded() const { return m_bLayoutLoaded; }
    // A node going away must not come back as "curlistview" when the screen is entered again.
    void ForgetSavedListView(const void* node) {
        if (m_pSavedListView == node)
            m_pSavedListView = nullptr;
    }
    // Set by derived screens (a reply with data arrived, say); every entry clears it.
    bool m_bEntryCleared = false;
    // A temporary name of the application object owned by this screen, returned when it dies.
    std::string m_tempFileName;

private:
    void PublishEntry();
    void PollPickResult(float dt);
    // Asks for the permission and calls granted on this screen while it lives; refusals do nothing.
    void AskPermission(const char* permission, void (CEasyScene::*granted)(int), int userValue);
    void OnCameraPermission(int forceClip);
    void OnVideoPermission(int mode);
    void OnStoragePermission(int mode);
    void OnShareLinkEntry(cocos2d::CCObject* sender, int event);
    void DeliverReturnDocument(float dt);
    // A captured link to the insert delegate that takes links, else to OnReturnLink.
    void DeliverWebLink(const char* picture, int width, int height, const char* key, const char* title);
    void DeliverNextDocument(float dt);
    bool CopyIntoUploads(const std::string& path, std::string* copy);
    void ReportDocumentsDone();
    void OnRecordPermission(int);
    void SetRecordingBox(CTouchClearMsg* box);
    // While recording, at most every kRecordPollMs.
    void PollRecorder();
    void DiscardRecording();
    void OnReturnPicture(const vqReturnRecord& result);
    void DeliverAnimatedGif(const std::string& path);
    void OnReturnPicturesInMemory(const std::string& data);
    void CropPictureData(const void* bytes, int length);
    CImageClipScene* MakeCropScreen(bool asPng);
    void DeliverPendingFile();
    // True when a crop screen was pushed for the multi-picture picker's one picture.
    bool DeliverPendingPicks();
    void ShowDebugConsoleHere();
    void TakeLayoutScales(cocos2d::ui::Widget* tree);

    cocos2d::ui::TouchGroup* m_pTouchGroup = nullptr;
    bool m_bFirstEnter = true;
    void* m_pSavedListView = nullptr;
    bool m_bLayoutLoaded = false;
    bool m_bTouchSwitchedOff = false;
    int64_t m_lastEnterTime = 0;
    int64_t m_firstEnterTime = 0;
    float m_fVisibleSeconds = 0;
    cocos2d::CCNode* m_pBusyIcon = nullptr;     // a child
    cocos2d::CCNode* m_pPageAdImage = nullptr;  // a child
    cocos2d::CCSize m_titleSize;
    int m_nPendingRequestId = 0;
    vqWebLinkCapture* m_pWebLinkCapture = nullptr;  // retained
    std::weak_ptr<CInsertObjectDelegate*> m_delegate;
    // Permission answers and other late callbacks reach the screen only while this lives.
    std::shared_ptr<CEasyScene*> m_self = std::make_shared<CEasyScene*>(this);
    std::string m_uploadPath, m_uploadFileName;
    std::vector<std::string> m_fileList;
    static constexpr int64_t kRecordPollMs = 50;
    bool m_bRecording = false;
    float m_fRecordSeconds = 0;
    int m_nRecordLevel = 0, m_nPrevRecordLevel = 0;
    int m_nShownSeconds = 0;
    int64_t m_lastRecordPollMs = 0;
    CTouchClearMsg* m_pRecordingBox = nullptr;  // retained
    std::string m_pendingFile;
    int m_nPendingWidth = 0, m_nPendingHeight = 0;
    cocos2d::CCObject* m_pImageReceiver = nullptr;  // retained
    SEL_EventHandler m_imageCallback = nullptr;
    intptr_t m_nImageUserValue = 0;
    CMultiPictureThread* m_pPictureWorker = nullptr;  // one reference
    bool m_bPictureFailed = false;
};
