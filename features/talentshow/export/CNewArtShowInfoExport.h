#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/talentshow/export/CNewArtShowAttachmentInfoExport.h"

#include <cstdint>
#include <string>
#include <vector>

class CNewArtShowExport;
class vqArtShowExportFiles;
class vqExportTemplate;
class vqJson;

// One work as the export writes it into the page: its head, its media and its note.
class CNewArtShowInfoExport : public cocos2d::CCObject {
public:
    static CNewArtShowInfoExport* create(CNewArtShowExport* owner);

    // A work of a works page; false for one the export leaves out. An accepted work gives its owner the
    // names to learn and the files to download.
    bool ParseJson(vqJson& work);
    // The work's piece of the page; every file it refers to is named through files.
    std::string BuildHtml(const vqExportTemplate& pieces, vqArtShowExportFiles* files) const;
    bool IsPictureType() const;

    // The references the page shows, in the order it shows them.
    struct Media {
        std::string mainImage;
        std::string mainAudio;
        std::vector<std::string> attachmentImages;
        bool video = false;
    };
    Media PageMedia() const;

    CNewArtShowExport* owner = nullptr;  // not retained
    int talent_id = 0;
    int user_id = 0;
    int proxy_user_id = 0;
    int class_id = 0;
    int school_id = 0;
    int cnt_comment = 0;
    int type = 0;
    int64_t in_time = 0;
    int star = 0;
    int cnt_star = 0;
    bool is_award = false;
    std::string rsc;
    std::string name;
    std::string image;
    std::string voice;
    int w = 0;
    int h = 0;
    float d = 0;
    std::string note;
    cocos2d::CCRetainedList<CNewArtShowAttachmentInfoExport> attachments;
    int content_type = 0;

private:
    CNewArtShowInfoExport() = default;
    void ReadAttachments(vqJson& content, const char* member);
    void RegisterNeeds() const;
    std::string AuthorLine() const;
};
