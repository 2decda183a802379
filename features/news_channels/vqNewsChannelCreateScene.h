#pragma once

#include "features/news_channels/vqNewsChannelTextEditor.h"
#include "features/news_channels/vqNewsPicturePopup.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCImage;
class CLCText;
class vqNewsCoverUpload;
class vqHttpResponse;
class vqNewsHomeScene;

// The screen on which a user holding the channel-news power for an area or a school creates the channel
// they manage: cover, name (the power area's name at first) and synopsis, then the create button. A created
// channel becomes the home's managed channel and its editing screen takes this screen's place.
class vqNewsChannelCreateScene : public CEasyScene {
public:
    class vqEditScene;
    class vqSynopsisScene;
    static constexpr const char* kLayout = "ui/NewsScene/xjpd.json";
    static constexpr float kClipWidthShare = 0.8f;

    static vqNewsChannelCreateScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewsChannelCreateScene() override;

    bool init() override;
    void onEnter() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override { return 1.0f; }
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;

    // The name a new channel starts with: the full name of the first power area, else the name of the
    // first zone granted by an organisation; empty when the first power area is unknown.
    static std::string DefaultName();
    // The level picture of the user's school or first power area; empty when there is none.
    static std::string DefaultPicture();

    const std::string& GetChannelName() const { return m_strName; }
    void SetChannelName(const std::string& name) { m_strName = name; }
    const std::string& GetSynopsis() const { return m_strSynopsis; }
    void SetSynopsis(const std::string& synopsis) { m_strSynopsis = synopsis; }
    const std::string& GetPickedCover() const { return m_strPickedCover; }
    CLCBase* GetCoverPopup() const { return m_popup.Menu(); }

private:
    vqNewsChannelCreateScene() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void showDefaultPicture();
    void onPictureClicked();
    void OnCoverChoice(int choice);
    void PushEditor(CEasyScene* editor);
    void onCreateClicked();
    void OnDefaultPictureAnswer(int eventId, int buttonId, void* box, void* sender);
    void uploadPicture();
    void PostCreate(const std::string& cover);
    void onCreateChannelReply(int status, vqHttpResponse* response, void* userData);
    void onChannelRelationReply(int status, vqHttpResponse* response, void* userData);
    void OpenChannel(int channelId);

    vqNewsHomeScene* m_pHome = nullptr;   // registered while it lives
    vqNewsPicturePopup m_popup;
    CLCImage* m_pCover = nullptr;
    CLCText* m_pNameLabel = nullptr;
    CLCText* m_pSynopsisLabel = nullptr;
    std::string m_strName;
    std::string m_strSynopsis;
    std::string m_strPickedCover;
    vqNewsCoverUpload* m_pCoverUpload = nullptr;  // retained
    // A creation runs from the cover upload to the relation reply: further taps would create twice.
    bool m_bCreating = false;
};

// The editors of the name and synopsis a new channel gets: OK hands the text back to the creation screen.
class vqNewsChannelCreateScene::vqEditScene : public vqNewsChannelTextEditor {
public:
    static vqEditScene* create(vqNewsChannelCreateScene* owner);

private:
    explicit vqEditScene(vqNewsChannelCreateScene* owner) : vqNewsChannelTextEditor(kName), m_pOwner(owner) {}
    std::string InitialText() const override { return m_pOwner->GetChannelName(); }
    void OnOk(const std::string& text) override;

    vqNewsChannelCreateScene* m_pOwner;  // below on the scene stack
};

class vqNewsChannelCreateScene::vqSynopsisScene : public vqNewsChannelTextEditor {
public:
    static vqSynopsisScene* create(vqNewsChannelCreateScene* owner);

private:
    explicit vqSynopsisScene(vqNewsChannelCreateScene* owner)
        : vqNewsChannelTextEditor(kSynopsis), m_pOwner(owner) {}
    std::string InitialText() const override { return m_pOwner->GetSynopsis(); }
    void OnOk(const std::string& text) override;

    vqNewsChannelCreateScene* m_pOwner;
};
