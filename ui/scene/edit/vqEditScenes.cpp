/*
 * Ties each content editor screen to the function that makes its scene, so that code opening a
 * screen needs just its vqEditScreen value.
 */
#include "ui/scene/edit/vqEditScenes.h"

#include "ui/scene/edit/CCommonEditAudioScene.h"
#include "ui/scene/edit/CCommonEditGapLineScene.h"
#include "ui/scene/edit/CCommonEditImageListScene.h"
#include "ui/scene/edit/CCommonEditImageScene.h"
#include "ui/scene/edit/CCommonEditRecordScene.h"
#include "ui/scene/edit/CCommonEditScene.h"
#include "ui/scene/edit/CCommonEditTextScene.h"
#include "ui/scene/edit/CCommonEditVideoScene.h"
#include "ui/scene/edit/CCommonEditVoteScene.h"
#include "ui/scene/edit/CSelectSysImg.h"
#include "ui/scene/vqEditScreens.h"

// Only function addresses are handed over; no scene is made here. A new screen of this folder
// needs its own line, with its own vqEditScreen value. Documents is the one that uses the plain
// CCommonEditScene, and SystemImages leads to the picture picker rather than to an edit scene.
void RegisterEditScenes() {
    SetEditSceneFunction(vqEditScreen::Text, &CCommonEditTextScene::scene);
    SetEditSceneFunction(vqEditScreen::Image, &CCommonEditImageScene::scene);
    SetEditSceneFunction(vqEditScreen::ImageList, &CCommonEditImageListScene::scene);
    SetEditSceneFunction(vqEditScreen::GapLine, &CCommonEditGapLineScene::scene);
    SetEditSceneFunction(vqEditScreen::Vote, &CCommonEditVoteScene::scene);
    SetEditSceneFunction(vqEditScreen::Record, &CCommonEditRecordScene::scene);
    SetEditSceneFunction(vqEditScreen::Audio, &CCommonEditAudioScene::scene);
    SetEditSceneFunction(vqEditScreen::Documents, &CCommonEditScene::scene);
    SetEditSceneFunction(vqEditScreen::Video, &CCommonEditVideoScene::scene);
    SetEditSceneFunction(vqEditScreen::SystemImages, &CSelectSysImg::scene);
}
