#include "features/classmoments/vqClassRoomInfo.h"

#include "base/vqJson.h"

namespace {

int IntOf(vqJson* object, const char* key) {
    return object ? object->getInt(key, 0) : 0;
}

std::string TextOf(vqJson* object, const char* key) {
    return object ? object->getString(key, "") : "";
}

bool FlagOf(vqJson& flags, const char* key, bool missing) {
    return flags.getBool(key, missing);
}

}  // namespace

void vqClassLevelInfo::Fill(vqJson* object) {
    level = IntOf(object, "exp_level");
    threshold = IntOf(object, "exp_value");
    name = TextOf(object, "level_name");
    badgePicture = TextOf(object, "pic_path");
    backgroundPicture = TextOf(object, "bg_path");
}

void vqClassRoomInfo::Fill(vqJson* v) {
    province = IntOf(v, "province_id");
    city = IntOf(v, "city_id");
    area = IntOf(v, "area_id");
    schoolId = IntOf(v, "school_id");
    classId = IntOf(v, "class_id");
    totalValue = IntOf(v, "all_value");
    rank = IntOf(v, "idx");
    currentLevel.Fill(v ? v->getObject("current_level", false) : nullptr);
    nextLevel.Fill(v ? v->getObject("next_level", false) : nullptr);
    previousLevel.Fill(v ? v->getObject("per_level", false) : nullptr);
    totalAdded = IntOf(v, "all_add_value");
    addedYesterday = IntOf(v, "last_day_add_value");
}

void vqClassMomentsVisibility::Parse(const std::string& privateFlag) {
    if (privateFlag.empty())
        return;
    vqJson flags;
    if (!flags.parse(privateFlag.c_str()))
        flags.clear(true);
    IsShowSign = FlagOf(flags, "IsShowSign", false);
    IsShowPhoto = FlagOf(flags, "IsShowPhoto", false);
    IsShowVideo = FlagOf(flags, "IsShowVideo", false);
    IsShowHonor = FlagOf(flags, "IsShowHonor", false);
    IsShowArt = FlagOf(flags, "IsShowArt", false);
    IsShowCampaign = FlagOf(flags, "IsShowCampaign", false);
    IsShowGrowUp = FlagOf(flags, "IsShowGrowUp", false);
    IsShowBlog = FlagOf(flags, "IsShowBlog", false);
    IsShowDaka = FlagOf(flags, "IsShowDaka", true);
}

bool vqClassMomentsVisibility::ShowsKind(int kind) const {
    switch (kind) {
        case 0:
            return IsShowSign;
        case 1:
            return IsShowPhoto;
        case 4:
            return IsShowArt;
        case 5:
            return IsShowCampaign;
        case 6:
            return IsShowBlog;
        case 7:
            return IsShowHonor;
        // The check-in tab follows the video switch, which the settings screen labels as check-ins.
        case 8:
            return IsShowVideo;
        case 100:
            return IsShowGrowUp;
        default:
            return false;
    }
}
