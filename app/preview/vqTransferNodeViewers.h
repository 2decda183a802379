#pragma once

#include "ui/widgets/nodes/vqTransferNodeServices.h"

// The viewers the attachment nodes open: a picture node's picture in the picture viewer (which fetches it
// by its reference), a document in the document preview.
class vqTransferNodeViewers : public vqTransferNodeServices {
public:
    bool ShowImageNodeInViewer(cocos2d::CCNode* node) override;
    bool ShowDocumentPreview(cocos2d::CCObject* owner, const std::string& reference, const std::string& name) override;
};
