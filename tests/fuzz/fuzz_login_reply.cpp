// Login replies come from the login server: any body may reach the user record and the settings copy.
// Neither may crash, and a refused "setting" array changes nothing in the settings document.
#include "app/public/CUserLoginInfo.h"
#include "app/session/vqLoginSettings.h"
#include "base/vqJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(&reply));
    if (user) {
        bool changed = false;
        user->UpdateFromJson(&reply, &changed);
        vqJson saved;
        user->SaveToJsonGenerate(&saved);
        std::unique_ptr<CUserLoginInfo> again(CUserLoginInfo::CreateFromJson(&saved));
        if (!again || again->m_nUserID != user->m_nUserID || again->m_strLoginToken != user->m_strLoginToken)
            std::abort();
    }
    vqJson settings;
    settings.parse(R"({"setting":{"ApiServer":"https://api.example"}})");
    std::string before;
    settings.toString(&before);
    vqLoginAppValues values;
    std::string notice;
    bool classDataChanged = false;
    if (vqLoginSettings::Apply(&reply, &settings, &values, &notice, &classDataChanged) ==
        vqLoginSettings::kRefused) {
        std::string after;
        settings.toString(&after);
        if (after != before)
            std::abort();
    }
    return 0;
}
