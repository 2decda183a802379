#include "ui/scene/vqSceneFrameworkServices.h"

#include "runtime/vqNetErrorKeys.h"

const char* vqSceneFrameworkServices::GetNetErrorKey(int code) {
    return ::GetNetErrorKey(code);
}
