/*
 * Shares a picture through the platform's messenger and tells the user when that fails, and opens
 * the bargain rules through a shell link.
 */
#include "features/bookmall/common/vqBookMallShare.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqShellServices.h"
#include "base/vqUrl.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

constexpr int kNotOffered = -2;

}  // namespace

int vqBookMallShareToMessenger(const char* title, const char* picture, int destination) {
    const CResourceRef reference(picture ? picture : "");
    // A reference without a local file gives an empty path; the argument is then taken as a path
    // itself.
    std::string path = reference.GetLocalPath();
    if (path.empty() && picture)
        path = picture;
    std::string answer;
    int result = GetPlatformInterface().ShareToMessenger(destination, 1, &answer, title ? title : "",
                                                          GetRscString("@bookmall_share_des_single"), path.c_str());
    // Folding 0 into -2 comes before the message is chosen: 0 and -2 both tell of missing support,
    // other negatives such as -1 that the messenger is not installed. Positive answers show no
    // box.
    if (result == 0)
        result = kNotOffered;
    if (result < 0)
        GetDialogServices().ShowMsgBox(GetMsgString(result == kNotOffered ? "@sharescene_tiptxt_wxnosupport"
                                                                          : "@sharescene_tiptxt_wxnoinstalled"),
                                       nullptr, 0, nullptr, nullptr);
    return result;
}

void vqBookMallOpenBargainRules() {
    // The title is localized text inside a query, so it is encoded to keep its characters from
    // breaking the link.
    const std::string link = "vqshell://blog?id=873877&showflag=4&scenetitle=" +
                             vq_url_encode_component(GetRscString("@bookmall_kj_rule"));
    GetShellServices().RunURI(link.c_str());
}
