#pragma once

#include "features/news/public/vqNewsCoverImages.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// The cover pictures of an article: one reference, or up to three with their pixel sizes (0 when unknown
// or out of range).
struct vqNewsCover {
    using Picture = vqNewsCoverImage;
    std::vector<Picture> pictures;
    bool threePictures = false;
};

// One school-news article, copied by value between screens. Counts of -1 are not fetched yet.
struct vqNewsArticle {
    static constexpr int kDeletedByCreator = 1;
    static constexpr int kDeleted = 2;

    int columnid = -1;
    std::string informationid;
    int auditor = 0;
    std::string title;
    std::string image;
    std::string source;
    std::string summary;
    int creator = -1;
    int64_t createtime = 0;
    int64_t audittime = 0;
    int64_t publishtime = 0;
    int64_t updatetime = 0;
    int64_t ordervalue = 0;
    int readcount = -1;
    int collectcount = -1;
    int deletestate = -1;
    int auditstate = -1;
    std::string reason;
    std::string text;
    bool vote = false;
    int commentcount = -1;
    bool good = false;
    int thumbcount = -1;
    std::string labelimage;
    std::vector<int> segment;
    int stype = 0;
    std::string context;
    bool saveOption1 = false;
    bool saveOption2 = false;

    // The article of a "GetInformationInfo" reply's "data" object.
    static vqNewsArticle Parse(vqJson* data);
    // Takes the counts of a "GetInformationStat" reply's "data" object.
    void TakeStatistics(vqJson* data);
    // The cover read from `image`.
    vqNewsCover Cover() const;
};
