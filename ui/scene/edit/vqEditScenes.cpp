#include "ui/scene/edit/vqEditScenes.h"

#include "ui/scene/edit/CCommonEditImageScene.h"
#include "ui/scene/vqEditScreens.h"

void RegisterEditScenes() {
    SetEditSceneFunction(vqEditScreen::Image, &CCommonEditImageScene::scene);
}
