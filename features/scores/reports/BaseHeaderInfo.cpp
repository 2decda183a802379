/*
 * Supplies the captions of the totals report's column groups from the text tables. The classes
 * differ mainly in their keys; BuildFrom does the lookup for them all. BuildTotalStatGroups
 * creates the groups and builds each once.
 */
#include "features/scores/reports/BaseHeaderInfo.h"

#include "runtime/vqTextTables.h"

void BaseHeaderInfo::Build() {
    BuildFrom(subKeys);
}

void BaseHeaderInfo::BuildFrom(const std::vector<const char*>& keys) {
    caption = GetJsonTableString(vqGetTextTables(), "RscStrings", captionKey, "");
    // Cleared first so that a repeated build does not add the captions twice.
    subCaptions.clear();
    for (const char* key : keys)
        subCaptions.push_back(GetJsonTableString(vqGetTextTables(), "RscStrings", key, ""));
}

KaitongHeaderInfo::KaitongHeaderInfo() : BaseHeaderInfo("kaitong_header", {}) {}

// Scope 4 or 103 gives four sub-columns, 101 or 102 gives five, and other values give just the
// last two, which are added for every scope.
void KaitongHeaderInfo::Build(int scopeKey) {
    std::vector<const char*> keys;
    if (scopeKey == 4 || scopeKey == 103)
        keys = {"kaitong_class_header", "kaitong_teacher_header"};
    else if (scopeKey == 101 || scopeKey == 102)
        keys = {"kaitong_school_header", "kaitong_class_header", "kaitong_teacher_header"};
    keys.push_back("kaitong_jiaz_header");
    keys.push_back("kaitong_stu_header");
    BuildFrom(keys);
}

XinZuoyeHeaderInfo::XinZuoyeHeaderInfo()
    : BaseHeaderInfo("Zuoye_Cation_header", {"Zuoye_Publish_Num_header", "Zuoye_Read_Rete_header"}) {}

CaiyixiuHeaderInfo::CaiyixiuHeaderInfo()
    : BaseHeaderInfo("Caiyixiu_Cation_header", {"Caiyixiu_Publisher_Num_header", "Caiyixiu_Publish_header"}) {
}

HuodongHeaderInfo::HuodongHeaderInfo()
    : BaseHeaderInfo("huodong_Cation_header",
                     {"huodong_count_header", "huodong_publisher_header", "huodong_publisher_art_header"}) {}

KuaipaicuotiHeaderInfo::KuaipaicuotiHeaderInfo()
    : BaseHeaderInfo("kuaipaicuoti_Cation_header",
                     {"kuaipaicuoti_publiser_header", "kuaipaicuoti_num_header"}) {}

vqTotalStatGroups BuildTotalStatGroups(int scopeKey) {
    vqTotalStatGroups groups;
    auto accounts = std::make_unique<KaitongHeaderInfo>();
    // Built through its own type before the move, because the base class has no Build that takes a
    // scope key.
    accounts->Build(scopeKey);
    groups[0] = std::move(accounts);
    groups[3] = std::make_unique<XinZuoyeHeaderInfo>();
    groups[4] = std::make_unique<CaiyixiuHeaderInfo>();
    groups[5] = std::make_unique<HuodongHeaderInfo>();
    groups[8] = std::make_unique<KuaipaicuotiHeaderInfo>();
    // These numbers must match the groups assigned above: the map's operator[] would create a null
    // pointer for another number, and Build would be called on it.
    for (int group : {3, 4, 5, 8})
        groups[group]->Build();
    return groups;
}
