#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCGeometry.h"
#include "features/moments/screens/vqMomentsPopup.h"

#include <string>

class CEasyScene;
class CLCBase;
class CLCImage;
class CUploadTask;

// The user's background picture in a moments header: read from the server's key-value store, changed
// through the pop-up of four choices (a picked, taken or cropped picture uploaded and stored under the
// user's key, or the default picture again). One upload at a time: a new choice cancels the running one,
// and only the current task's events act. Its screen holds it and drops it when it goes.
class vqMomentsBackground : public cocos2d::CCObject {
public:
    static constexpr const char* kPopupLayout = "ui/Moments/add_background.json";
    enum Choice { kSelect = 1, kPhotograph = 2, kScreenshot = 3, kDefault = 4 };

    // Null without an "Image_background" in the header.
    static vqMomentsBackground* create(CEasyScene* screen, CLCBase* header, int uploadAppId);
    ~vqMomentsBackground() override;

    // The stored picture, asked once when the screen first shows.
    void Read();
    void ShowChoices();
    // False when no pop-up was open.
    bool ClosePopup();
    void Choose(int choice);
    // The picked picture: saved as a JPEG, copied into the download folder and uploaded; false when it
    // could not start (the user told).
    bool SavePicked(void* image);
    // Cancels a running upload; no event of it reaches the screen afterwards.
    void Drop();
    cocos2d::CCSize ClipSize() const;
    float ClipAspectRatio() const;

    CLCBase* GetPopup() const { return m_popup.Get(); }
    bool IsUploading() const { return m_pTask != nullptr; }
    const std::string& GetDefaultPicture() const { return m_strDefault; }

    void onValueRead(int result, void* userData, const char* text);
    void onValueStored(int result, void* userData, const char* text);

private:
    vqMomentsBackground() = default;
    std::string Key() const;
    void store(const std::string& value);
    bool onPopupEvent(int id, void* sender, void* p2, void* userData);
    bool onTaskEvent(int id, void* p1, void* task, void* userData);
    static void TellFailed();

    CEasyScene* m_pScreen = nullptr;
    CLCImage* m_pImage = nullptr;
    int m_nAppId = 0;
    std::string m_strDefault;
    std::string m_strReference;
    vqMomentsPopup m_popup;
    CUploadTask* m_pTask = nullptr; // retained while it runs
};
