#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

// One article of the channel news as the news service gives it; copied by value between the screens.
struct vqNewsItemInfo {
    int channelId = -1;
    std::string channelName;
    int columnId = -1;
    std::string columnName;
    std::string newsId;
    std::string title;
    // One picture address, or the text of a picture set (see vqNewsTitleImages).
    std::string titleImage;
    std::string source;
    std::string abstract;
    int creatorId = -1;
    std::string creatorName;
    int creatorZoneId = -1;
    std::string creatorZoneName;
    std::string creatorZoneFullName;
    int auditorId = 0;
    int64_t releaseDate = 0;
    int readCount = -1;
    int collectCount = -1;
    int delStatus = -1;
    int newsStatus = -1;
    std::string failCause;
    int newsType = 0;
    // The content JSON: {"list":[items], "bg":{background music}}.
    std::string detail;
    bool voteOn = false;
    int commentCount = -1;
    bool goodOn = false;
    int goodCount = -1;
    bool collected = false;
    bool liked = false;
    int range = -1;

    // Which reply the record comes from: the author's name has another key in detail replies.
    enum class Reply { List, Detail };
    // A missing key reads 0 or empty; flags are set only by a 1.
    static vqNewsItemInfo Read(vqJson* data, Reply reply);
};

// One channel of the channel news.
struct vqNewsChannelInfo {
    int channelId = -1;
    std::string name;
    // 3 is a school's channel; other values are area channels.
    int type = -1;
    std::string image;
    std::string startImage;
    std::string synopsis;
    bool followed = false;
    bool hasNew = false;
    int zoneId = -1;
    int province = -1;
    int city = -1;
    int county = -1;

    static constexpr int kSchoolType = 3;
    static vqNewsChannelInfo Read(vqJson* data);
};

// One column of a channel.
struct vqNewsColumnInfo {
    int channelId = -1;
    int columnId = -1;
    std::string name;
    // 1 is the channel's home-page column.
    int type = -1;
    bool visible = false;
    bool contribute = false;
    // The reader range: a sum of the weights 4, 2 and 1.
    int range = -1;
    bool hasNew = false;

    static vqNewsColumnInfo Read(vqJson* data);
};

// One little reporter of a channel: a user who may write the channel's articles, to all its columns or to
// the ones named.
struct vqNewsReporterInfo {
    int userId = -1;
    std::string name;
    // 1 male, 2 female, 0 not given.
    int gender = 0;
    std::string loginName;
    int channelId = -1;
    // Empty: every column.
    std::vector<int> columnIds;

    static constexpr size_t kLargestColumnIds = 176;
    // "column_ids" is a text holding a JSON array; one that does not parse names no column.
    static vqNewsReporterInfo Read(vqJson* data);
};

// The pictures of an article's title image: a text opening with a brace that parses is a set of up to three
// ("name1" … "name3" with their "w"/"h" sizes); any other text is one address.
struct vqNewsTitleImages {
    struct Picture {
        std::string address;
        int width = 0;
        int height = 0;
        // Its place in a set (1 to 3); 0 for a plain address.
        int slot = 0;
    };
    bool isSet = false;
    std::vector<Picture> pictures;

    static vqNewsTitleImages Read(const std::string& text);
};

// One entry of a channel's start-picture text, which holds one per screen shape ("16x9", "4x3", "3x2"),
// each {"file","x","y","w","h"}: a resource reference and the rectangle of it that fills the screen.
struct vqNewsStartEntry {
    std::string file;
    float x = 0, y = 0, w = 0, h = 0;

    // The shape nearest to the screen's ratio of its longer to its shorter side; 16x9 on a tie.
    static const char* ShapeFor(float width, float height);
    // The entry of that shape; false when the text does not parse, lacks it, or its size is not positive.
    static bool Read(const std::string& text, const char* shape, vqNewsStartEntry* entry);
};

// The object elements of a reply's array, at most `limit` of them; other elements are skipped.
std::vector<vqJson*> vqNewsObjectsOf(std::vector<vqJsonNode*>* elements, size_t limit);
