/*
 * Builds the rows of a rankings list by cloning retained layout templates and filling their named
 * parts from JSON items. MakeRow is the way in: it picks a template by ranked level, fills the
 * rank and member counts that all levels share, then hands the row to fillClass or fillZone. Both
 * of these ask RegionText for the place line and, when it comes back empty, close the gap that
 * line would leave. Title and NoticeText only compose strings from the filter, text tables and
 * area table, while Fixed lends out a template itself instead of a copy.
 */
#include "features/classmoments/ranking/vqClassRankingRows.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kOwnTint{248, 234, 229};
constexpr int kRightAligned = 2;

// A part the row lacks is skipped, so the same calls can serve templates with different sets of
// parts.
void Show(CLCBase* row, const char* name, bool shown) {
    if (CLCBase* part = row->FindByName(name))
        part->setVisible(shown);
}

// Y grows upward in cocos2d, so moving down means subtracting.
void MoveDown(CLCBase* row, const char* name, float by) {
    if (CLCBase* part = row->FindByName(name))
        part->setPositionY(part->getPositionY() - by);
}

// A missing part counts as 0, so a distance taken from two YOf calls is meaningful only when the
// row has both parts.
float YOf(CLCBase* row, const char* name) {
    CLCBase* part = row->FindByName(name);
    return part ? part->getPositionY() : 0.0f;
}

// Ids of 0 or less are not looked up. Title relies on the empty result to tell that a place is
// unknown.
std::string FullName(int areaId) {
    CAreaInfo* area = areaId > 0 ? GetSessionDataServices().GetArea(areaId) : nullptr;
    return area ? area->GetFullName() : std::string();
}

// Without the region line the row loses the line's height: the parts above move down by it, the medals by
// half of it.
void DropRegionLine(CLCBase* row, const char* above, std::initializer_list<const char*> moved,
                    std::initializer_list<const char*> medals) {
    // The gap has to be measured before anything moves, because the part named by above is also in
    // the moved list. With above at 60 and the region line at 35 the gap is 25: the moved parts
    // drop by 25, the medals by 12.5, and a row 100 high becomes 75 high.
    const float gap = YOf(row, above) - YOf(row, "Label_guishu_1");
    Show(row, "Label_guishu_1", false);
    Show(row, "Label_guishu", false);
    for (const char* name : moved)
        MoveDown(row, name, gap);
    for (const char* name : medals)
        MoveDown(row, name, gap / 2);
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height - gap));
}

}  // namespace

// Copies the map but not the panels: each pointer brings along one reference, which this object
// now has to give up.
vqClassRankingRows::vqClassRankingRows(const std::map<std::string, CLCBase*>& templates)
    : m_templates(templates) {}

// Gives back exactly one reference per template. This is why the class cannot be copied: a second
// object with the same map would release every panel again.
vqClassRankingRows::~vqClassRankingRows() {
    for (auto& [name, panel] : m_templates)
        panel->release();
}

// Only names are compared, and extra entries in the map do no harm. The other methods cope with a
// missing name by returning null, so this check is the way to learn of an incomplete layout
// beforehand.
bool vqClassRankingRows::Complete() const {
    for (const char* name : kTemplates)
        if (m_templates.count(name) == 0)
            return false;
    return true;
}

// Hands out the one shared panel, so texts or positions changed by the caller are still there at
// the next call. A cocos2d node has a single parent, so the panel can stand in only one place at a
// time.
CLCBase* vqClassRankingRows::Fixed(const char* name) const {
    auto found = m_templates.find(name);
    if (found == m_templates.end())
        return nullptr;
    found->second->setVisible(true);
    return found->second;
}

// The copy can be moved, filled and tinted without touching the template, which later rows are
// cloned from. It is shown whatever the template's own visibility is.
CLCBase* vqClassRankingRows::clone(const char* name) const {
    auto found = m_templates.find(name);
    CLCBase* copy = found == m_templates.end() ? nullptr : CLCBase::Clone(found->second);
    if (copy)
        copy->setVisible(true);
    return copy;
}

// Gives the short name, where FullName gives the longer form used in titles.
std::string vqClassRankingRows::AreaName(int areaId) {
    CAreaInfo* area = areaId > 0 ? GetSessionDataServices().GetArea(areaId) : nullptr;
    return area ? area->m_strName : std::string();
}

std::string vqClassRankingRows::RegionText(vqJson* item, int scope, bool districtList) {
    std::string province, city, district;
    // Each level is looked up only after the one above it was found. An unknown province therefore
    // leaves all three names empty, even if city_id and area_id are valid.
    CAreaInfo* found = GetSessionDataServices().GetArea(item->getInt("province_id", 0));
    if (found && found->m_nId > 0) {
        province = found->m_strName;
        found = GetSessionDataServices().GetArea(item->getInt("city_id", 0));
        if (found && found->m_nId > 0) {
            city = found->m_strName;
            found = GetSessionDataServices().GetArea(item->getInt("area_id", 0));
            if (found && found->m_nId > 0)
                district = found->m_strName;
        }
    }
    // The wider the scope, the more of the place is spelled out: nationwide gives province, city
    // and district, a province gives city and district, a city gives the district alone, and
    // narrower scopes give nothing. The vector points at the three local strings above.
    std::vector<const std::string*> parts;
    if (scope == vqClassRankingFilter::kNationwide)
        parts = {&province, &city};
    else if (scope == vqClassRankingFilter::kInProvince)
        parts = {&city};
    // In a list of districts the row's own name already is the district, so it is left out here:
    // nationwide such a row reads "province city".
    if (!districtList &&
        (scope == vqClassRankingFilter::kNationwide || scope == vqClassRankingFilter::kInProvince ||
         scope == vqClassRankingFilter::kInCity))
        parts.push_back(&district);
    std::string text;
    // Empty names are skipped, so the text has no leading, trailing or doubled spaces.
    for (const std::string* part : parts) {
        if (part->empty())
            continue;
        text += (text.empty() ? "" : " ") + *part;
    }
    return text;
}

// The scope decides which place becomes the zone and which caption follows it as the suffix. A
// place whose name cannot be found makes the whole title empty rather than leaving half a
// sentence.
std::string vqClassRankingRows::Title(const vqClassRankingFilter& filter, vqJson* firstOwn) {
    std::string zone;
    std::string suffix;
    const vqClassRankingFilter::Zones& at = filter.selected;
    // Sets zone and suffix of the enclosing function and returns whether the place has a name. A
    // null suffixKey means the name stands without a caption.
    const auto named = [&](int id, const char* suffixKey) {
        zone = FullName(id);
        suffix = suffixKey ? GetRscString(suffixKey, "") : "";
        return !zone.empty();
    };
    bool known = true;
    switch (filter.scope) {
        // Classes within one school are titled by the school's name, taken from the first own
        // item, and the zone stays empty. Other levels in this scope have no title of their own
        // and fall through to the district rule.
        case vqClassRankingFilter::kInSchool:
            if (filter.level == vqClassRankingFilter::kClass) {
                suffix = firstOwn ? firstOwn->getString("school_name", "") : "";
                break;
            }
            [[fallthrough]];
        case vqClassRankingFilter::kInDistrict:
            // The narrowest selected place wins, with -1 meaning nothing is selected at that
            // level. With district -1 and city 12, the title takes city 12's full name and the
            // area caption.
            known = at.district != -1 ? named(at.district, nullptr)
                    : at.city != -1   ? named(at.city, "@classspace_rank_title_area_ex")
                                      : named(at.province, "@classspace_rank_title_city_ex");
            break;
        case vqClassRankingFilter::kInCity:
            known = at.city != -1 ? named(at.city, nullptr)
                                  : named(at.province, "@classspace_rank_title_city_ex");
            break;
        case vqClassRankingFilter::kInProvince:
            known = named(at.province, nullptr);
            break;
        // Takes the nationwide scope and any scope value not listed above; no area lookup is
        // needed, so known stays true.
        default:
            zone = GetRscString("@classspace_rank_title_country", "");
            break;
    }
    if (!known)
        return std::string();
    std::string title;
    // Zone comes first and suffix second, so the text table entry must take two strings in that
    // order. The fallback simply joins them.
    FormatRscString(&title, GetRscString("@classspace_rank_title", "%s%s"), zone.c_str(), suffix.c_str());
    return title;
}

// The level is used directly as an index, so the order of kKinds must follow the level numbers.
// Level 4, which MakeRow still accepts, gets no notice.
std::string vqClassRankingRows::NoticeText(int rankedLevel) {
    static constexpr const char* kKinds[] = {"@classspace_rank_class", "@classspace_rank_school",
                                             "@classspace_rank_area", "@classspace_rank_ctiy"};
    if (rankedLevel < 0 || rankedLevel > 3)
        return std::string();
    std::string text;
    FormatRscString(&text, GetRscString("@classspace_rank_no_mine", "%s"),
                    GetRscString(kKinds[rankedLevel], ""));
    return text;
}

// Every rank mark is hidden first, since a clone may come with any of them showing, and then
// exactly one kind is chosen. Rank 2 shows Image_101 and no text; rank 4 shows Label_15 with the
// number.
void vqClassRankingRows::showRank(CLCBase* row, vqJson* item) const {
    static constexpr const char* kMedals[] = {"Image_100", "Image_101", "Image_102"};
    for (const char* medal : kMedals)
        Show(row, medal, false);
    Show(row, "Label_15", false);
    const int rank = item->getInt("Ranking", 0);
    if (rank >= 1 && rank <= 3) {
        Show(row, kMedals[rank - 1], true);
        return;
    }
    std::string text;
    FormatRscString(&text, GetRscString("@classspace_rank", "%d"), rank);
    if (auto* label = FindChildAs<CLCText>(row, "Label_15")) {
        label->hAlign = kRightAligned;
        label->SetText(text.c_str());
        label->setVisible(true);
    }
}

// The sum starts from the widened parents count, so each addition runs in 64 bits: 2000000000
// parents and 1000000000 pupils give 3000000000, which an int cannot hold.
void vqClassRankingRows::showMembers(CLCBase* row, vqJson* item) const {
    const int teachers = item->getInt("cnt_teacher", 0);
    const int pupils = item->getInt("cnt_student", 0);
    const int parents = item->getInt("cnt_parent", 0);
    // Huge counts show their sum instead of wrapping.
    SetChildText(row, "Label_zongshu", std::to_string(int64_t{parents} + pupils + teachers));
    // The arguments go in as teachers, pupils, parents; the table text must keep its three
    // placeholders in that order.
    std::string members;
    FormatRscString(&members, GetRscString("@classspace_filter_member", "%d %d %d"), teachers, pupils,
                    parents);
    if (auto* label = FindChildAs<CLCText>(row, "Label__shenfen_digital")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(members.c_str());
    }
}

// The ranked level, not the filter's level, selects the template, because the user's own view can
// rank any kind of unit. That view has separate panels for the first three levels and shares the
// last two with the normal lists.
CLCBase* vqClassRankingRows::MakeRow(vqJson* item, const vqClassRankingFilter& filter, bool own) const {
    const bool mine = filter.level == vqClassRankingFilter::kMine;
    const int ranked = filter.RankedLevel();
    static constexpr const char* kNormal[] = {"Panel_class_ranking", "Panel_ ", "Panel_area",
                                              "Panel_city_ranking", "Panel_province"};
    static constexpr const char* kMineView[] = {"Panel_class_ranking_0", "Panel_ _0", "Panel_area_0",
                                                "Panel_city_ranking", "Panel_province"};
    // Both name tables hold five entries, so the range must be checked before they are indexed.
    if (item == nullptr || ranked < 0 || ranked > 4)
        return nullptr;
    CLCBase* row = clone(mine ? kMineView[ranked] : kNormal[ranked]);
    if (row == nullptr)
        return nullptr;
    showRank(row, item);
    showMembers(row, item);
    if (ranked == vqClassRankingFilter::kClass)
        fillClass(row, item, filter, own);
    else
        fillZone(row, item, filter);
    if (own)
        row->setColor(kOwnTint);
    // The id itself is packed into the pointer value. Whoever reads the user data must cast it
    // back to an integer and never dereference or free it.
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(item->getInt("zone_id", 0))));
    return row;
}

// Relies on the levels being numbered from school up to province: the higher the level, the more
// counts are filled. A district row gets its schools, a city row also its areas, and a province
// row its cities as well.
void vqClassRankingRows::fillZone(CLCBase* row, vqJson* item, const vqClassRankingFilter& filter) const {
    const bool mine = filter.level == vqClassRankingFilter::kMine;
    const int ranked = filter.RankedLevel();
    const int zoneId = item->getInt("zone_id", 0);
    // A school's name comes with the item, while places are named from the area table by zone_id.
    // If the area is unknown, the label keeps the layout's text.
    if (ranked == vqClassRankingFilter::kSchool) {
        SetChildText(row, "Label_16", item->getString("zone_name", ""));
    } else if (CAreaInfo* area = zoneId > 0 ? GetSessionDataServices().GetArea(zoneId) : nullptr) {
        SetChildText(row, "Label_16", area->m_strName);
    }
    if (ranked >= vqClassRankingFilter::kDistrict)
        SetChildText(row, "Label_xueshu", std::to_string(item->getInt("cnt_school", 0)));
    // The same count arrives under a different key in the user's own view.
    if (ranked >= vqClassRankingFilter::kCity)
        SetChildText(row, "Label_shuzi3", std::to_string(item->getInt(mine ? "cnt_area" : "cnt_county", 0)));
    if (ranked == vqClassRankingFilter::kProvince) {
        SetChildText(row, "Label_shuzi2", std::to_string(item->getInt("cnt_city", 0)));
        SetChildText(row, "Label_shi_gongxian", GetRscString("@classspace_list_title_province", ""));
    }
    SetChildText(row, "Label_class_digital", std::to_string(item->getInt("cnt_class", 0)));
    SetChildText(row, "Label_shuzi", std::to_string(item->getInt("sum_value", 0)));
    // Label_shuzi_0 is the label fillClass uses for negative values; zone rows put every value
    // into Label_shuzi.
    Show(row, "Label_shuzi_0", false);
    Show(row, "Label_shuzi", true);
    // Cities and provinces, and all rows of the user's own view, end here without a region line.
    if (ranked > vqClassRankingFilter::kDistrict || mine)
        return;
    const std::string region = RegionText(item, filter.scope, ranked == vqClassRankingFilter::kDistrict);
    SetChildText(row, "Label_guishu_1", region);
    if (region.empty())
        DropRegionLine(row, "Label_16", {"Label_16", "Label_15"},
                       {"Image_167", "Image_100", "Image_101", "Image_102"});
}

void vqClassRankingRows::fillClass(CLCBase* row, vqJson* item, const vqClassRankingFilter& filter,
                                   bool own) const {
    const bool mine = filter.level == vqClassRankingFilter::kMine;
    if (auto* name = FindChildAs<CLCText>(row, "Label_class")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetText(item->getString("zone_name", ""));
    }
    // The level info may be absent. The label then gets an empty name with level 0, and the badge
    // keeps the layout's picture.
    vqJson* level = item->getObject("current_level_info", false);
    std::string levelText;
    FormatRscString(&levelText, GetRscString("@classspace_lvl_name", "%s %d"),
                    level ? level->getString("level_name", "") : "",
                    level ? level->getInt("exp_level", 0) : 0);
    SetChildText(row, "Label_wuzi", levelText);
    const std::string picture = level ? level->getString("pic_path", "") : "";
    if (auto* badge = FindChildAs<CLCImage>(row, "Image_160"); badge && !picture.empty())
        badge->SetImageURL(picture.c_str());
    const bool overall = filter.period == vqClassRankingFilter::kOverall;
    // The layout places the value beside the growth caption: the overall caption moves it by the width it
    // gains or loses against that one.
    auto* caption = FindChildAs<CLCText>(row, "Label_gongxianzengzhang");
    // The growth caption is set for every period, even when it is replaced right after, because
    // its width is the reference for placing the number.
    SetChildText(row, "Label_gongxianzengzhang", GetRscString("@classspace_value_increase", ""));
    const float growthWidth = caption ? caption->getContentSize().width : 0.0f;
    if (overall)
        SetChildText(row, "Label_gongxianzengzhang", GetRscString("@classspace_value_all", ""));
    const int value = item->getInt("sum_value", 0);
    // Only growth can use the separate negative label. In the overall period the value is always
    // in Label_shuzi, the label that is shifted below.
    const bool negative = !overall && value < 0;
    const char* shown = negative ? "Label_shuzi_0" : "Label_shuzi";
    SetChildText(row, shown, std::to_string(value));
    Show(row, shown, true);
    Show(row, negative ? "Label_shuzi" : "Label_shuzi_0", false);
    // If the growth caption is 80 wide and the overall one 60, the number moves by 60 - 80 = -20,
    // that is 20 to the left.
    if (CLCBase* number = overall && caption ? row->FindByName("Label_shuzi") : nullptr)
        number->setPositionX(number->getPositionX() + caption->getContentSize().width - growthWidth);
    // The two pictures are alternatives: own classes show Image_224s, the others Image_224.
    Show(row, "Image_224", !own);
    Show(row, "Image_224s", own);
    if (mine)
        return;
    SetChildText(row, "Label_class_s", item->getString("school_name", ""));
    const std::string region = RegionText(item, filter.scope, false);
    SetChildText(row, "Label_guishu_1", region);
    // Label_class_s is both the upper end of the measured gap and one of the moved parts. A part
    // added above the region line in the layout has to join this list, or it stays behind when the
    // row shrinks.
    if (region.empty())
        DropRegionLine(row, "Label_class_s",
                       {"Label_class", "Image_160", "Image_224", "Image_224s", "Label_class_s",
                        "Label_guishu_s", "Label_15"},
                       {"Image_100", "Image_101", "Image_102"});
}
