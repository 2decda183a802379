#include "ui/scene/vqSceneFrameworkServices.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqNetErrorKeys.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/common/vqShellTools.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/edit/CSelectBGMusic.h"

const char* vqSceneFrameworkServices::GetNetErrorKey(int code) {
    return ::GetNetErrorKey(code);
}

bool vqSceneFrameworkServices::OpenPublicPage(const char* path, const char* title) {
    return ::OpenPublicPage(path, title);
}

bool vqSceneFrameworkServices::ShowPicture(const char* path) {
    if (!path || !*path)
        return false;
    CImageCellInfo* picture = CImageCellInfo::create();
    picture->path = path;
    vqImageViewerTool* tool = vqImageViewerTool::create();
    tool->AddImage(picture);
    return tool->Show(path);
}

bool vqSceneFrameworkServices::GetPageIds(cocos2d::CCNode* node, int* appId, int* param) {
    auto* screen = dynamic_cast<CEasyScene*>(node);
    if (!screen)
        return false;
    *appId = screen->pageAppId;
    *param = screen->pageParam;
    return true;
}

bool vqSceneFrameworkServices::OpenMusicPicker() {
    cocos2d::CCScene* picker = CSelectBGMusic::scene();
    if (!picker)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(picker);
    return true;
}
