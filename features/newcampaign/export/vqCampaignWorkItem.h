#pragma once

#include "features/newcampaign/export/CCampaignContentItem.h"
#include "features/newcampaign/export/vqCampaignExportTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class vqJson;
class CCampaignExportResolver;

// One campaign work as the export reads it from a works page and writes it into the exported page.
class vqCampaignWorkItem {
public:
    // The CSV list of works downloads nothing and checks no video.
    enum class Mode { Html, Table };

    // A file the page refers to: the reference of its cached copy and its safe name under "images/".
    struct Copy {
        std::string reference;
        std::string name;
    };

    struct Attachment {
        int type = 0;
        std::vector<CCampaignContentItem> pictures;
        std::vector<std::string> documents;
    };

    // How the exporting user sees the works.
    struct Viewer {
        bool topManager = false;
        bool creator = false;
    };

    // False for an element the export skips; the ids registered before that stay registered.
    bool ParseJson(vqJson& element, CCampaignExportResolver* resolver, Mode mode);
    bool ParseContent(CCampaignExportResolver* resolver, Mode mode);

    // Appends the work's block and the copies its paths name.
    void WriteHtml(std::string* out, const vqCampaignExportTemplate& pieces, const CCampaignExportResolver& names,
                   const Viewer& viewer, std::vector<Copy>* copies) const;
    // School, tab, class, tab, author; the school and class parts only when the work has them.
    std::string AuthorLine(const CCampaignExportResolver& names) const;
    // Each part made safe and followed by "_": school, class, author, and the work's name for a top manager.
    std::string FilePrefix(const CCampaignExportResolver& names, const Viewer& viewer) const;

    int campaignId = 0;
    int worksId = 0;
    int workType = 0;
    int schoolId = 0;
    int gradeId = 0;
    int classId = 0;
    int areaId = 0;
    int authorId = 0;
    int activeState = 2;
    int awardType = 0;
    std::string uaContent;
    int64_t submitTime = 0;
    int score = 0;
    int cntScore = 0;
    int good = 0;
    int cntComment = 0;
    std::string workName;
    std::optional<CCampaignContentItem> workMain;
    std::string workNote;
    std::optional<Attachment> attachment;
};
