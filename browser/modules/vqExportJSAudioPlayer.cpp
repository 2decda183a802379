#include "browser/modules/vqExportJSAudioPlayer.h"

#include "base/vqJson.h"
#include "browser/modules/vqJSAudioObject.h"
#include "browser/modules/vqJSAudioObjectManager.h"
#include "browser/vqWebViewContext.h"

#include <string>

namespace {

vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("result", code);
    result->setString("msg", message);
    return result;
}

std::string textOf(vqJson* params, const char* key) {
    return params ? params->getString(key, "") : "";
}

int64_t browserOf(vqExportJSBaseObject* module) {
    return module->GetContext() ? module->GetContext()->GetBrowserId() : 0;
}

// Runs the action on the id the page named; "invalid params!" without one.
template <class Action>
vqJson* withId(vqExportJSBaseObject* module, vqJson* params, Action action) {
    const std::string id = textOf(params, "id");
    if (id.empty()) {
        return answer(1, "invalid params!");
    }
    action(*GetJSAudioObjectManager(), browserOf(module), id);
    return nullptr;
}

}  // namespace

const vqJSMethodMap& vqExportJSAudioPlayer::GetJSMap() const {
    using M = vqExportJSAudioPlayer;
    static const vqJSMethodMap map{"AudioPlayer",
                                   {{"open", vqJSMethod<M, &M::open>},
                                    {"close", vqJSMethod<M, &M::close>},
                                    {"pause", vqJSMethod<M, &M::pause>},
                                    {"resume", vqJSMethod<M, &M::resume>},
                                    {"getPos", vqJSMethod<M, &M::getPos>},
                                    {"setPos", vqJSMethod<M, &M::setPos>},
                                    {"duration", vqJSMethod<M, &M::duration>}}};
    return map;
}

vqJson* vqExportJSAudioPlayer::open(vqJson* params, const char* callback) {
    const std::string resource = textOf(params, "res");
    if (resource.empty()) {
        return answer(1, "invalid params!");
    }
    const int64_t browserId = browserOf(this);
    if (browserId == 0 ||
        GetJSAudioObjectManager()->Open(browserId, resource, callback ? callback : "").empty()) {
        return answer(3, "open error!");
    }
    return nullptr;
}

vqJson* vqExportJSAudioPlayer::close(vqJson* params, const char*) {
    return withId(this, params, [](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
        manager.Close(browserId, id);
    });
}

vqJson* vqExportJSAudioPlayer::pause(vqJson* params, const char*) {
    return withId(this, params, [](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
        manager.Pause(browserId, id);
    });
}

vqJson* vqExportJSAudioPlayer::resume(vqJson* params, const char*) {
    return withId(this, params, [](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
        manager.Resume(browserId, id);
    });
}

vqJson* vqExportJSAudioPlayer::getPos(vqJson* params, const char*) {
    return withId(this, params, [](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
        if (vqJSAudioObject* object = manager.Find(browserId, id))
            object->SendPosition();
    });
}

vqJson* vqExportJSAudioPlayer::setPos(vqJson* params, const char*) {
    const int position = params ? params->getInt("pos", 0) : 0;
    return withId(this, params,
                  [position](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
                      manager.SetPos(browserId, id, position);
                  });
}

vqJson* vqExportJSAudioPlayer::duration(vqJson* params, const char*) {
    return withId(this, params, [](vqJSAudioObjectManager& manager, int64_t browserId, const std::string& id) {
        if (vqJSAudioObject* object = manager.Find(browserId, id))
            object->SendDuration();
    });
}
