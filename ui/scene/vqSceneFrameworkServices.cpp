#include "ui/scene/vqSceneFrameworkServices.h"

#include "runtime/vqNetErrorKeys.h"
#include "ui/common/vqShellTools.h"

const char* vqSceneFrameworkServices::GetNetErrorKey(int code) {
    return ::GetNetErrorKey(code);
}

bool vqSceneFrameworkServices::OpenPublicPage(const char* path, const char* title) {
    return ::OpenPublicPage(path, title);
}
