#pragma once

#include <string>

class vqJson;
class vqCampaignWorkItem;
class CCampaignExportResolver;

// The export's file names and the lines of its two CSV tables.
class vqCampaignExportTables {
public:
    // "main.html", or "<name>-<suffix>.html" with both parts made safe.
    static std::string PageFileName(const std::string& campaignName, const std::string& scopeName);
    // "detail.csv", or "<name>-<suffix>_detail.csv".
    static std::string TableFileName(const std::string& campaignName, const std::string& scopeName);

    // The statistics detail table: its sixteen column titles, and one line per element of the task's list.
    static std::string DetailHeader();
    static std::string DetailLine(vqJson& element, const std::string& downloadServer);

    struct AreaNames {
        std::string province;
        std::string city;
        std::string county;
    };
    // The CSV list of works: nine columns for a top-level manager, the first seven for others.
    static std::string WorkListHeader(bool topManager);
    static std::string WorkListLine(const vqCampaignWorkItem& work, const CCampaignExportResolver& names,
                                    const AreaNames& area, bool topManager);
};
