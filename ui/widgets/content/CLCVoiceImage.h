#pragma once

#include "ui/widgets/content/CLCVoice.h"

#include <string>

// A picture of a content item (type 23) with an optional voice clip that explains it: the picture opens
// the viewer or runs its link, the clip plays under it. While editing, a tap offers to set the picture,
// record or pick the clip, or remove the clip.
class CLCVoiceImage : public CLCVoice {
public:
    static constexpr int kTypeCode = 23;

    CREATE_FUNC(CLCVoiceImage);
    CLCVoiceImage();

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool ReleaseContent(bool fromParent) override;
    bool RestoreContent(bool fromParent) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return imagePath.empty(); }
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    void OnDefaultClick() override;
    bool ShowsDiscBar() override { return !editable && imagePath.empty(); }
    using CLCVoice::Setup;
    bool Setup(const char* voicePath, float duration, const char* imagePath, const char* linkUrl, int imageWidth,
               int imageHeight, float width);

    // {"type":23,"image","w","h"}; null unless all are given. The caller owns it.
    static vqJson* MakeJson(const char* imagePath, int width, int height);

    std::string linkUrl;

protected:
    void OnEmptyVoiceTap() override {}
    bool RunOwnMenuEntry(int id) override;

private:
    void DropVoice();
};
