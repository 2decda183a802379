#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <vector>

class CLCBase;
class CUploadFiles;

// The files of a form's controls, uploaded under the waiting box before the form is sent: a failure says
// so and leaves the form as it is, success calls `done`. Going away cancels what still uploads.
class vqWrongFormUpload : public cocos2d::CCObject {
public:
    ~vqWrongFormUpload() override;
    // done runs at once when the controls have nothing to upload.
    void Start(const std::vector<CLCBase*>& controls, std::function<void()> done);

private:
    void Drop();
    void OnUploadProgress(int code, void* userData);

    CUploadFiles* uploads = nullptr;
    std::function<void()> done;
};
