#pragma once

#include "ui/widgets/base/vqUploadBatchServices.h"

// Hands the files that controls name to the post's upload batch (CUploadFiles).
class vqUploadBatchProvider : public vqUploadBatchServices {
public:
    bool AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup, const std::string& pattern) override;
};
