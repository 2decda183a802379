#pragma once

#include "features/news_channels/vqNewsChannelFieldEditor.h"
#include "features/news_channels/vqNewsPicturePopup.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCImage;
class CLCScrollView;
class CLCText;
class vqHttpResponse;
class vqNewsCoverUpload;
struct vqNewsChannelInfo;

// The settings of the channel the user manages: cover (saved as soon as it is up), name and synopsis (saved
// by their editors), the columns, the little reporters and the start picture per screen ratio. Every change
// goes to the server as one "updChannel" and into the news home's record, which this screen reads on every
// entry. UI thread only.
class vqNewsChannelEditScene : public CEasyScene {
public:
    class vqEditScene;
    class vqSynopsisScene;
    static constexpr const char* kLayout = "ui/NewsScene/bjpd.json";
    static constexpr const char* kRatios[] = {"16x9", "4x3", "3x2"};

    static vqNewsChannelEditScene* create(int channelId);
    static cocos2d::CCScene* scene(int channelId);
    ~vqNewsChannelEditScene() override;

    bool init() override;
    void onEnter() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void OnReturnFile(const char* path, int width, int height) override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;

    // Sends one setting of the channel ("cname", "csyno", "cimg" or "cfimg") for the target; false (nothing
    // sent) without an API client.
    static bool PostUpdate(cocos2d::CCObject* target, int channelId, const char* field,
                           const std::string& value, SEL_HttpResponse handler, void* userData);
    // The news home's record of the channel; null when the home or the record has gone.
    static vqNewsChannelInfo* Record(int channelId);

    int GetChannelId() const { return m_nChannelId; }
    CLCBase* GetPopup() const { return m_popup.Menu(); }
    bool IsPickingStartPicture() const { return m_bStartPicturePick; }

private:
    explicit vqNewsChannelEditScene(int channelId) : m_nChannelId(channelId) {}
    bool BindRows();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void ShowRecord(const vqNewsChannelInfo& channel);
    void ShowCover(const vqNewsChannelInfo& channel);
    void showStartPictureButtons(const vqNewsChannelInfo& channel);
    void HideStartPictureButtons();
    void StackRows();
    void OpenPopup(bool cover);
    void OnPopupChoice(int choice);
    void onStartPictureSwitch();
    void onHideStartPictureAnswer(int eventId, int buttonId, void* box, void* sender);
    void onHideStartPictureReply(int status, vqHttpResponse* response, void* userData);
    void onRatioClicked(int ratio);
    void OpenStartPicture(const std::string& source, bool newPicture, int ratio);
    void UploadCover(const std::string& picture);
    void PostCover(const std::string& cover);
    void onCoverUpdateReply(int status, vqHttpResponse* response, void* userData);
    void PushScene(cocos2d::CCScene* scene);

    const int m_nChannelId;
    CLCImage* m_pCover = nullptr;
    CLCText* m_pName = nullptr;
    CLCText* m_pSynopsis = nullptr;
    CLCScrollView* m_pRows = nullptr;
    CLCBase* m_pRatioPanel = nullptr;
    CLCCheckButton* m_pSwitch = nullptr;
    vqNewsPicturePopup m_popup;
    vqNewsCoverUpload* m_pCoverUpload = nullptr;  // retained
    // Which pick is under way: the cover or a start picture, and the ratio its button named.
    bool m_bStartPicturePick = false;
    int m_nChosenRatio = 1;
};

class vqNewsChannelEditScene::vqEditScene : public vqNewsChannelFieldEditor {
public:
    static vqEditScene* create(int channelId);

private:
    explicit vqEditScene(int channelId) : vqNewsChannelFieldEditor(kName, channelId) {}
};

class vqNewsChannelEditScene::vqSynopsisScene : public vqNewsChannelFieldEditor {
public:
    static vqSynopsisScene* create(int channelId);

private:
    explicit vqSynopsisScene(int channelId) : vqNewsChannelFieldEditor(kSynopsis, channelId) {}
};
