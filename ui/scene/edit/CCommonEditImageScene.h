#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

#include <string>

class CLCVoiceImage;
class CTouchLayer;

// The edit screen of one picture item (type 23): the picture, or a placeholder to add one, replaced from
// the camera, a file, the screen or the system pictures, with the note, link and no-gap choice the record
// allows. The saved item is what a new picture control writes, plus those three; a voice the input item
// carried stays with the picture.
class CCommonEditImageScene : public CCommonEditFrameScene {
public:
    enum : int { kReselect = 30, kClip = 31 };
    static constexpr float kFitShare = 0.9f;

    CREATE_FUNC(CCommonEditImageScene);
    ~CCommonEditImageScene() override;
    static cocos2d::CCScene* scene();

    // Stores the picture without showing it.
    void SetImage(const char* path, int width, int height);
    // Rebuilds the picture area.
    void ShowImage();
    bool Confirm();

    // Opens the crop screen on the picture; false without a picture whose file is here.
    bool StartClip();
    bool OnClipped(int event, void* image, void* screen, void* userData);
    float GetClipAspectRatio() override;
    void OnReturnFile(const char* path, int width, int height) override;

    CLCVoiceImage* GetImageControl() const { return m_pImage; }
    CTouchLayer* GetImageArea() const { return m_pArea; }

protected:
    bool PrepareEdit() override;
    void AddButtons(CLCMultiNodeButton* row) override;
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override;

private:
    bool Clips() const;
    cocos2d::CCNode* MakeShownNode(float* baseScale);

    std::string m_path;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CLCVoiceImage* m_pImage = nullptr;  // retained
    CTouchLayer* m_pArea = nullptr;      // on the page
};
