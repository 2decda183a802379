#include "app/start/vqModalTouches.h"

#include "app/AppDelegateBase.h"

bool vqModalTouches::BeginModalTouches() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->PushPrivateTouchDispatcher();
}

void vqModalTouches::EndModalTouches() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->PopPrivateTouchDispatcher();
}
