#include "app/uploads/vqUploadBatchProvider.h"

#include "app/uploads/CUploadFiles.h"

bool vqUploadBatchProvider::AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup,
                                           const std::string& pattern) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files && files->AddFilesFromMarkup(markup, pattern);
}

bool vqUploadBatchProvider::AddFile(cocos2d::CCObject* batch, const std::string& path, int valueA, int valueB,
                                    int width, int height) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files && files->AddFile(path.c_str(), valueA, valueB, false, width, height, 0, 0, 0) !=
                        CUploadFiles::kNotAdded;
}
