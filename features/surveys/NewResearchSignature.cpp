/*
 * Refuses an empty signature, and refuses the platform's own name unless the session holds app
 * power for at least one of two app ids; for anything else the result is null.
 */
#include "features/surveys/NewResearchSignature.h"

#include "app/public/vqSessionDataServices.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kAppId = 1026;
constexpr int kLobbyApp = 11;

}  // namespace

const char* NewResearchSignature::Refusal(const std::string& signature) {
    if (signature.empty())
        return "@research_no";
    vqSessionDataServices& session = GetSessionDataServices();
    const std::string platformName = GetRscString("@appchinesename", "");
    if (!platformName.empty() && signature == platformName && !session.HoldsAppPower(kAppId) &&
        !session.HoldsAppPower(kLobbyApp))
        return "@research_nouse_vqzo";
    return nullptr;
}
