#pragma once

#include "features/classmoments/ranking/vqClassRankingFilter.h"

#include <map>
#include <string>

class CLCBase;
class vqJson;

// The rows of the class rankings list made from "GetZoneRanking" items: ranked classes with their level
// badge and school, ranked schools, districts, cities and provinces with their counts, and the title and
// notice rows above them. Texts of areas come from the session's area table.
class vqClassRankingRows {
public:
    static constexpr const char* kTemplates[] = {"Panel_class_ranking",
                                                 "Panel_class_ranking_0",
                                                 "Panel_ ",
                                                 "Panel_ _0",
                                                 "Panel_area",
                                                 "Panel_area_0",
                                                 "Panel_city_ranking",
                                                 "Panel_province",
                                                 "Panel_119",
                                                 "Panel_118",
                                                 "Panel_tap_no",
                                                 "Panel_36"};

    // The templates by name, taken out of the layout and retained; released with the rows object.
    explicit vqClassRankingRows(const std::map<std::string, CLCBase*>& templates);
    ~vqClassRankingRows();
    vqClassRankingRows(const vqClassRankingRows&) = delete;
    vqClassRankingRows& operator=(const vqClassRankingRows&) = delete;

    bool Complete() const;
    // A fixed row (title, "Panel_118", notice, "Panel_36"), added itself.
    CLCBase* Fixed(const char* name) const;
    // The row of a ranked item for the filter's list; own rows are tinted. Null for an item it cannot show.
    CLCBase* MakeRow(vqJson* item, const vqClassRankingFilter& filter, bool own) const;
    // The title of the list's first page; empty when no rule applies or an area is unknown.
    static std::string Title(const vqClassRankingFilter& filter, vqJson* firstOwn);
    // The notice text that the user's own unit is not ranked.
    static std::string NoticeText(int rankedLevel);
    // The region line of a school, district or class row.
    static std::string RegionText(vqJson* item, int scope, bool districtList);
    // The area's name, empty when the area table does not hold it.
    static std::string AreaName(int areaId);

private:
    CLCBase* clone(const char* name) const;
    void showRank(CLCBase* row, vqJson* item) const;
    void showMembers(CLCBase* row, vqJson* item) const;
    void fillZone(CLCBase* row, vqJson* item, const vqClassRankingFilter& filter) const;
    void fillClass(CLCBase* row, vqJson* item, const vqClassRankingFilter& filter, bool own) const;

    std::map<std::string, CLCBase*> m_templates;
};
