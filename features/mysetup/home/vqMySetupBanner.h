#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <string>

class CEasyScene;
class CLCImage;
class vqAvatarChooser;
class vqMySetupPictureUpload;

// The personal banner of the settings home: the user's "LobbyLogo_<uid>_1", replaced from the picture
// menu by a cropped photo or picture that is uploaded and then stored, or reset to the layout's picture.
// The picture on screen changes only when the store accepted the write. One upload at a time; the page
// holds the banner and drops it when it goes.
class vqMySetupBanner : public cocos2d::CCObject {
public:
    static constexpr int kIndex = 1;
    static constexpr int kMenuZOrder = 200;

    // Null without a picture.
    static vqMySetupBanner* create(CEasyScene* page, CLCImage* picture, int uploadAppId);
    ~vqMySetupBanner() override;

    // The stored value when it names a picture the banner may show: a web address or an uploaded copy.
    static bool IsShowable(const std::string& value);
    void OpenMenu();
    vqAvatarChooser* GetMenu() const { return m_pMenu; }
    // A cropped picture: saved as a JPEG, copied into the download folder and uploaded; false when it
    // could not start (the user is told when the copy or the upload failed).
    bool SavePicked(void* image);
    // A picture the scene prepared as a file: copied into the download folder and uploaded without a crop.
    bool UploadFile(const std::string& path);
    cocos2d::CCSize ClipSize() const;
    float ClipAspectRatio() const;
    bool IsUploading() const;
    const std::string& GetDefaultPicture() const { return m_strDefault; }

    void onValueStored(int result, void* userData, const char* text);

private:
    vqMySetupBanner() = default;
    void onChoice(int choice);
    void closeMenu();
    void store(const std::string& value);
    void onUploaded(bool uploaded);
    static void tellFailed();

    CEasyScene* m_pPage = nullptr;
    CLCImage* m_pPicture = nullptr;
    std::string m_strDefault;
    std::string m_strUploaded;  // the reference of the last upload, stored once it finished
    std::string m_strPending;   // the value being written
    vqAvatarChooser* m_pMenu = nullptr;  // retained while open
    vqMySetupPictureUpload* m_pUpload = nullptr;  // retained
};
