#include "ui/scene/viewers/vqImageViewerScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/scene/viewers/CImageViewScene.h"
#include "ui/widgets/views/CImageListView.h"

using namespace cocos2d;

CCArray* vqImageViewerScreens::ShowImageViewer(const vqImageViewerRequest& request) {
    if (request.cells.empty())
        return nullptr;
    CImageViewScene* screen = CImageViewScene::create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    if (request.eventTarget && request.eventHandler)
        screen->event.SetHandlerRetained(request.eventTarget, request.eventHandler, nullptr);
    screen->SetMode(request.viewMode);
    if (request.bottomPanel)
        screen->SetBottomPanel(request.bottomPanel);
    CImageListView* list = screen->GetListView();
    for (CImageCellInfo* cell : request.cells)
        list->AddRecord(cell);
    list->SetDocumentMode(request.documentMode);
    list->reloadData();
    if (!list->ScrollToPage(static_cast<int>(request.start), false))
        return nullptr;
    CCDirector::sharedDirector()->pushScene(holder);
    return list->GetRecords();
}

bool vqImageViewerScreens::RunImageLink(const std::string& uri) {
    return GetAppDispatchServices().RunPageUri(uri);
}
