#include "app/preview/vqTransferNodeViewers.h"

#include "app/preview/CShowDocPreview.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

bool vqTransferNodeViewers::ShowImageNodeInViewer(cocos2d::CCNode* node) {
    auto* picture = dynamic_cast<CDownloadImageNode*>(node);
    if (!picture || !*picture->GetInitialReference())
        return false;
    CImageCellInfo* cell = CImageCellInfo::create();
    cell->path = picture->GetInitialReference();
    cell->width = picture->GetPictureWidth();
    cell->height = picture->GetPictureHeight();
    vqImageViewerRequest request;
    request.cells.push_back(cell);
    return GetImageViewerServices().ShowImageViewer(request) != nullptr;
}

bool vqTransferNodeViewers::ShowDocumentPreview(cocos2d::CCObject* owner, const std::string& reference,
                                                const std::string& name) {
    CDocInfo* document = CDocInfo::create();
    document->path = reference;
    document->name = name;
    ::ShowDocumentPreview(owner, document);
    return true;
}
