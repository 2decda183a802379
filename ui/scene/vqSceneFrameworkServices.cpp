#include "ui/scene/vqSceneFrameworkServices.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "base/vqJson.h"
#include "runtime/vqNetErrorKeys.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/common/vqShellTools.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CCommonScene.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/edit/CSelectBGMusic.h"
#include "ui/scene/CVideoPlayScene.h"
#include "ui/scene/CVideoScene.h"

namespace {

bool PushScene(cocos2d::CCScene* scene) {
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

}  // namespace

const char* vqSceneFrameworkServices::GetNetErrorKey(int code) {
    return ::GetNetErrorKey(code);
}

bool vqSceneFrameworkServices::OpenPublicPage(const char* path, const char* title) {
    return ::OpenPublicPage(path, title);
}

bool vqSceneFrameworkServices::OpenPublicDocument(const char* path) {
    return ::OpenPublicDocument(path);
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
    return PushScene(CSelectBGMusic::scene());
}

bool vqSceneFrameworkServices::OpenVideoFullScreen() {
    return PushScene(CVideoScene::scene());
}

bool vqSceneFrameworkServices::OpenVideoPlayScreen() {
    return PushScene(CVideoPlayScene::scene());
}

void vqSceneFrameworkServices::BackOnRunningScene() {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (auto* screen = dynamic_cast<CCommonScene*>(children->objectAtIndex(i))) {
            screen->keyBackClicked();
            return;
        }
    }
}

cocos2d::CCObject* vqSceneFrameworkServices::OpenItemEditor(vqJson* item, int newType, float clipRatio) {
    CCommonEditParamInfo* run = CCommonEditParamInfo::create();
    run->image.clipRatio = clipRatio;
    const bool prepared =
        item ? run->EditJson(item->clone(), nullptr, false, true) : run->EditNew(newType, nullptr, false, true);
    if (!prepared || !run->OpenEditor())
        return nullptr;
    run->retain();
    return run;
}

bool vqSceneFrameworkServices::IsItemEditDone(cocos2d::CCObject* run) {
    auto* record = dynamic_cast<CCommonEditParamInfo*>(run);
    return !record || record->done;
}

vqJson* vqSceneFrameworkServices::GetItemEditResult(cocos2d::CCObject* run) {
    auto* record = dynamic_cast<CCommonEditParamInfo*>(run);
    return record ? record->resultJson : nullptr;
}
