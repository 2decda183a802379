#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"
#include "features/mysetup/zonebanner/vqZoneBannerScope.h"

#include <optional>
#include <string>

class CLCBase;
class CLCEdit;
class CLCImage;
class vqAvatarChooser;
class vqMySetupPictureUpload;
class vqZoneBannerSave;

// The banner picture and link of the area or school the user manages, shown at the top of the home page
// of its clients: a photo or a picture, cropped and uploaded, then saved with the link; or the banner
// removed. A user who manages neither is told so and the page closes.
class vqMySetupHomeScene::EditImageScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/tupian2.json";
    static constexpr const char* kConfirmLayout = "ui/MySetup/update_the_picture.json";
    static constexpr const char* kPromptSetting = "ShowUpdateBannerPrompt";
    static constexpr int kPopupZOrder = 200;

    static EditImageScene* create();
    // A scene holding a new editor; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~EditImageScene() override;

    bool init() override;
    void onEnter() override;
    // The crop takes the shape of the preview.
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;
    void OnReturnFile(const char* path, int width, int height) override;

    const std::optional<vqZoneBannerScope>& GetScope() const { return m_scope; }
    // The name the new or kept picture is saved under; empty before a pick.
    const std::string& GetUploadName() const { return m_strUploadName; }
    vqAvatarChooser* GetMenu() const { return m_pMenu; }
    // The confirmation before the save; null when none is open.
    CLCBase* GetConfirmation() const { return m_pConfirm; }
    bool IsUploading() const;

private:
    EditImageScene() = default;
    void findScope();
    void showCurrent();
    void showPicture(const std::string& path);
    bool takePicture(const std::string& path);
    void onPreviewTouched(cocos2d::CCNode* node, int phase);
    void openMenu();
    void onMenuChoice(int choice);
    void onClearAnswered(int eventId, int buttonId, void* box, void* sender);
    bool onLinkEvent(int id, void* p1, void* p2, void* userData);
    bool onSaveClicked(int id, void* p1, void* p2, void* userData);
    void save();
    void onUploaded(bool uploaded);
    void confirmOrSend();
    void openConfirmation();
    bool onConfirmButton(int id, void* p1, void* p2, void* userData);
    void closeConfirmation();
    bool onPromptToggled(int id, void* p1, void* p2, void* userData);
    void onConfirmShadeTouched(cocos2d::CCNode* node, int phase);
    void send(bool clear);
    void onSaved(bool accepted);
    void onClosingBox(int eventId, int buttonId, void* box, void* sender);
    std::string linkText();

    bool m_bEntered = false;
    bool m_bClearing = false;
    std::optional<vqZoneBannerScope> m_scope;
    CLCImage* m_pPreview = nullptr;
    CLCEdit* m_pLink = nullptr;
    std::string m_strPicked;
    std::string m_strUploadName;
    std::string m_strCurrentLink;
    std::string m_strCurrentImage;
    vqMySetupPictureUpload* m_pUpload = nullptr;  // retained
    vqZoneBannerSave* m_pSave = nullptr;           // retained
    vqAvatarChooser* m_pMenu = nullptr;            // retained while open
    CLCBase* m_pConfirm = nullptr;                 // retained while open
};
