#include "app/uploads/vqUploadBatchProvider.h"

#include "app/uploads/CUploadFiles.h"

bool vqUploadBatchProvider::AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup,
                                           const std::string& pattern) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files && files->AddFilesFromMarkup(markup, pattern);
}
