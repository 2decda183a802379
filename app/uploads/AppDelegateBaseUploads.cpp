#include "app/AppDelegateBase.h"

#include "app/server/CResourceRef.h"
#include "app/server/vqApiSvr.h"
#include "runtime/CVQHttpClient.h"

#include <string>

std::string AppDelegateBase::GetImFileLocalPath(const char* id) {
    return CResourceRef("imfile", id ? id : "").GetLocalPath();
}

void AppDelegateBase::NotifyLogoChanged(int id, bool isGroup) {
    CVQHttpClient* client = m_pApiSvr ? m_pApiSvr->GetApiSocket() : nullptr;
    if (!client)
        return;
    std::string url = "/rest/userinfo/ulogo_changed.ashx";
    if (isGroup)
        url += "?zone_id=" + std::to_string(id);
    else if (id != 0)
        url += "?user_id=" + std::to_string(id);
    client->Request(url.c_str(), nullptr, nullptr, nullptr);
}
