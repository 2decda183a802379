#pragma once

#include "app/public/vqBannerInfo.h"

#include <optional>
#include <string>

class vqHttpParams;
class vqSessionDataServices;

// The area or school whose banner the user may edit, and the banner record saved for it.
struct vqZoneBannerScope {
    static constexpr int kAppId = 1144;

    int province = -1;
    int city = -1;
    int county = -1;
    int school = -1;
    std::string name;

    // An area power edits the area (its first area counts), else the first school power whose school the
    // user knows; none without either.
    static std::optional<vqZoneBannerScope> Find(vqSessionDataServices& session);
    // The first banner of type 0 for exactly this scope; null without one.
    const vqBannerItem* FindCurrent(const vqBannerInfo::vqBannerGroupInfo* group) const;
    // The save form; a clear sends an empty link and image, an empty link is sent as "\t".
    void FillSaveForm(vqHttpParams* form, const std::string& link, const std::string& image, bool clear) const;
    // The link the editor shows for a stored one ("\t" stands for none).
    static std::string ShownLink(const std::string& stored);
};
