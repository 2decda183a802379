#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One column of the portal.
struct vqNewsColumn {
    int columnid = -1;
    std::string name;
    std::string synopsis;
    // The column's carousel text, as "GetCarouselImages" hands it out.
    std::string carousel;
    int creator = -1;
    int64_t createtime = 0;
    // The user kinds the column is open to: 1 student, 2 parent, 4 teacher.
    int identity = -1;
    int contribute = 0;

    // The columns of a "GetColumnList" reply's "data" array; entries that are not objects, or repeat an id
    // already listed, are skipped.
    static std::vector<vqNewsColumn> ParseList(vqJson* reply);
};

// A column as the screens that list the columns in the user's order show it.
struct vqNewsColumnName {
    int columnId = -1;
    std::string name;
};

// One carousel picture with its caption and the link a tap opens.
struct vqNewsCarouselItem {
    int index = -1;
    std::string img;
    std::string text;
    std::string url;

    // The items of a carousel text {"ScrollImage":[{"img","text","url"},…]}; none for an empty text or one
    // that does not parse. At most kLargestCarousel items are read; longer texts and links are cut.
    static std::vector<vqNewsCarouselItem> ParseText(const std::string& text);
    // The carousel text of the items ("{}" for none).
    static std::string MakeText(const std::vector<vqNewsCarouselItem>& items);

    static constexpr size_t kLargestCarousel = 100;
};

// An article id with the rate the service recommends it by.
struct vqNewsRecommendedId {
    std::string informationid;
    int rate = 0;

    // The entries of a reply's "data" array of {informationid, rate}, in the reply's order.
    static std::vector<vqNewsRecommendedId> ParseList(vqJson* reply);
};

struct vqNewsSegment {
    int id = 0;
    std::string name;

    // The segments of a "GetSegmentDefine" reply: only with result 0 and "data" {"segments": [...]}.
    static std::vector<vqNewsSegment> ParseReply(vqJson* reply);
};

struct vqNewsAuditLabel {
    int labelid = 0;
    std::string label;
};

// The article ids of a list reply's "data" array of texts; entries that are not short texts are skipped.
std::vector<std::string> vqNewsParseIdList(vqJson* reply);
