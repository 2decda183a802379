#pragma once

#include "runtime/vqSceneServices.h"

// The scene framework's provider of its services to the layers below.
class vqSceneFrameworkServices : public vqSceneServices {
public:
    const char* GetNetErrorKey(int code) override;
    bool OpenPublicPage(const char* path, const char* title) override;
    bool OpenPublicDocument(const char* path) override;
    // The picture view scene on that one local picture.
    bool ShowPicture(const char* path) override;
    bool GetPageIds(cocos2d::CCNode* node, int* appId, int* param) override;
    // The background-music picker for the control published as "BGMusic".
    bool OpenMusicPicker() override;
    // The full-screen video screen for the control published as "Video".
    bool OpenVideoFullScreen() override;
    // The play screen of the video described by "VideoJson".
    bool OpenVideoPlayScreen() override;
    // Through the edit flow's record: the run is a CCommonEditParamInfo.
    cocos2d::CCObject* OpenItemEditor(vqJson* item, int newType, float clipRatio) override;
    bool IsItemEditDone(cocos2d::CCObject* run) override;
    vqJson* GetItemEditResult(cocos2d::CCObject* run) override;
    // The back of the running scene's common screen, if it holds one.
    void BackOnRunningScene() override;
};
