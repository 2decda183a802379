/*
 * Keeps a table of scene-making functions, one slot per editor screen, and opens screens through
 * it. A function is registered first; later a content type is mapped to a screen, and that screen
 * is made or pushed. The record reaches the function through a named global parameter that is set
 * just for the length of the call.
 */
#include "ui/scene/vqEditScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonEditParamInfo.h"

namespace {

// Relies on SystemImages being the last enumerator: it is 9, so the table gets 10 slots. A screen
// added after it would index past the end.
constexpr int kScreenCount = static_cast<int>(vqEditScreen::SystemImages) + 1;

vqEditSceneFunction g_functions[kScreenCount] = {};

}  // namespace

void SetEditSceneFunction(vqEditScreen screen, vqEditSceneFunction function) {
    g_functions[static_cast<int>(screen)] = function;
}

// On false, *screen is left as it was. No content type leads to Record or SystemImages.
bool GetEditScreenOfType(int contentType, vqEditScreen* screen) {
    switch (contentType) {
        case CCommonEditParamInfo::kText: *screen = vqEditScreen::Text; return true;
        case CCommonEditParamInfo::kImageList: *screen = vqEditScreen::ImageList; return true;
        case CCommonEditParamInfo::kAudio: *screen = vqEditScreen::Audio; return true;
        case CCommonEditParamInfo::kImage: *screen = vqEditScreen::Image; return true;
        case CCommonEditParamInfo::kVideo: *screen = vqEditScreen::Video; return true;
        case CCommonEditParamInfo::kDocuments: *screen = vqEditScreen::Documents; return true;
        case CCommonEditParamInfo::kVote: *screen = vqEditScreen::Vote; return true;
        case CCommonEditParamInfo::kGapLine: *screen = vqEditScreen::GapLine; return true;
        default: return false;
    }
}

cocos2d::CCScene* MakeEditScreen(vqEditScreen screen, CCommonEditParamInfo* record) {
    vqEditSceneFunction function = g_functions[static_cast<int>(screen)];
    if (!function || !record)
        return nullptr;
    // The function takes no arguments, so it has to fetch the record by this name while it runs.
    SetGlobalParam(CCommonEditParamInfo::kParamName, record);
    cocos2d::CCScene* scene = function();
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    return scene;
}

bool PushEditScreen(vqEditScreen screen, CCommonEditParamInfo* record) {
    cocos2d::CCScene* scene = MakeEditScreen(screen, record);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
