/*
 * Picks a channel's default picture by testing the levels from the narrowest to the widest, and
 * can put it into an image control.
 */
#include "features/news_channels/vqNewsAreaIcon.h"

#include "features/news_channels/vqNewsChannelRecords.h"
#include "ui/widgets/content/CLCImage.h"

std::string NewsAreaIconPath(const vqNewsChannelInfo& channel) {
    if (channel.type == vqNewsChannelInfo::kSchoolType)
        return "ui/NewsScene/xue.png";
    // The first level that is not 0 decides: county 0 with city 3 gives the city picture, while
    // county -1 gives none, whatever the city holds.
    if (channel.county > 0)
        return "ui/NewsScene/qu.png";
    if (channel.county != 0)
        return std::string();
    if (channel.city > 0)
        return "ui/NewsScene/shi.png";
    if (channel.city != 0)
        return std::string();
    if (channel.province > 0)
        return "ui/NewsScene/sheng.png";
    return channel.province == 0 ? "ui/NewsScene/vqzologo.png" : std::string();
}

void NewsSetAreaIcon(CLCImage* image, const vqNewsChannelInfo& channel) {
    if (!image)
        return;
    image->SetImageFile(NewsAreaIconPath(channel).c_str());
}
