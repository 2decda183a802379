// The channel news: a user holding the channel power for an area creates the one channel they manage, and
// its manager renames it and changes its synopsis and pictures.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/NewsChannelAccess.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kChannelPowerApp = 1065;
// These limits are compared with std::string::size(), which counts bytes, so 120 one-byte letters
// pass just as 30 four-byte characters do.
constexpr size_t kLargestName = 120;      // 30 characters of up to four bytes
constexpr size_t kLargestSynopsis = 160;  // 40 characters
constexpr size_t kLargestPicture = 4096;
// The channel type of an area's channel; 3 is a school's.
constexpr int64_t kAreaChannel = 1;

// Zero marks a level the area does not have. County 5 in city 3 of province 2 gives 2, 3, 5, while
// province 2 itself gives 2, 0, 0.
struct AreaLevels {
    int64_t province = 0;
    int64_t city = 0;
    int64_t county = 0;
};

// The levels of a seeded area: a province names itself, a city its province, a county both.
bool FindArea(DemoContext& context, int64_t areaId, AreaLevels* out) {
    vqJson list;
    std::vector<vqJsonNode*>* areas =
        LoadUserDocument(context, "area_list", &list) ? list.getArray("data") : nullptr;
    // Without a usable document the loop runs over an empty vector, and the area then counts as
    // not found.
    for (vqJsonNode* node : areas ? *areas : std::vector<vqJsonNode*>{}) {
        vqJson* area = node ? node->getObject() : nullptr;
        // An entry without an "area_id" reads as -1, so it cannot be taken for area 0.
        if (!area || area->getInt64("area_id", -1) != areaId)
            continue;
        // An entry without an "area_type" reads as 0 and keeps only its province. Type 2 adds the
        // city, and type 3 or above also puts the area's own id in as the county.
        const int level = area->getInt("area_type", 0);
        out->province = area->getInt64("province_id", 0);
        out->city = level >= 2 ? area->getInt64("city_id", 0) : 0;
        out->county = level >= 3 ? areaId : 0;
        return true;
    }
    return false;
}

// The channel of the first area the user's channel power names; one channel per manager.
DemoReply createChannel(const DemoRequest& request, DemoContext& context) {
    const std::string name = request.param("came");
    const std::string synopsis = request.param("csyno");
    const std::string picture = request.param("cimg");
    // Only the name is required; an empty synopsis or picture is stored as it is.
    if (name.empty() || name.size() > kLargestName || synopsis.size() > kLargestSynopsis ||
        picture.size() > kLargestPicture)
        return ErrorReply(1, "The channel's name or synopsis is not accepted.");
    const std::vector<int64_t> areas = PowerAreas(context, kChannelPowerApp);
    AreaLevels levels;
    // Only the first area is looked up. If the area list lacks it, the request is refused and no
    // later area is tried.
    if (areas.empty() || !FindArea(context, areas.front(), &levels))
        return ErrorReply(1, "You may not create a news channel.");
    if (ManagedNewsChannel(context))
        return ErrorReply(1, "You manage a channel already.");
    int64_t created = 0;
    const bool stored = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO news_channels (name, type, image, synopsis, province, city, county, "
                            "manager_user_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            {name, kAreaChannel, picture, synopsis, levels.province, levels.city,
                             levels.county, context.userId}))
            return false;
        // The id has to be read before the follower row goes in, since last_insert_rowid() gives
        // the latest insert on the connection and that second insert could replace it.
        created = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        return context.db.run("INSERT INTO news_channel_followers (channel_id, user_id) VALUES (?, ?)",
                              {created, context.userId});
    });
    // An id of 0, the fallback of the query above, counts as a failure too.
    if (!stored || !created)
        return ErrorReply(1, "The channel could not be created.");
    vqJson body;
    body.setInt("result", 0);
    // The new id travels as text in "msg": channel 12 is answered with result 0 and msg "12".
    body.setString("msg", std::to_string(created).c_str());
    return JsonReply(body);
}

// Ties the setting name a client sends to its table column, its largest size in bytes and whether
// it may be cleared.
struct ChannelField {
    const char* name;
    const char* column;
    size_t largest;
    bool mayBeEmpty;
};
// updateChannel takes all it knows of a setting from here, so a new setting needs only a new row.
// The column text goes into the SQL as it stands and must stay a constant of this table.
constexpr ChannelField kFields[] = {
    {"cname", "name", kLargestName, false},
    {"csyno", "synopsis", kLargestSynopsis, true},
    {"cimg", "image", kLargestPicture, true},
    {"cfimg", "first_image", 16384, true},
};

// One setting ("cobjt") of the channel the user manages.
DemoReply updateChannel(const DemoRequest& request, DemoContext& context) {
    // The zero test matters: ManagedNewsChannel gives 0 for a user without a channel, and a
    // "chaid" of 0 would otherwise match it.
    const int64_t channel = request.intParam("chaid");
    if (!channel || channel != ManagedNewsChannel(context))
        return ErrorReply(1, "You do not manage this channel.");
    const std::string field = request.param("cobjt");
    const std::string value = request.param("cobjv");
    for (const ChannelField& known : kFields) {
        if (field != known.name)
            continue;
        // An empty "cname" is refused, while an empty "csyno" clears the synopsis.
        if (value.size() > known.largest || (value.empty() && !known.mayBeEmpty))
            return ErrorReply(1, "The value is not accepted.");
        // A column name cannot be bound as a parameter, so it is joined in from kFields, never
        // from the request; the value and the channel id are bound.
        const std::string sql =
            std::string("UPDATE news_channels SET ") + known.column + " = ? WHERE channel_id = ?";
        return context.db.run(sql.c_str(), {value, channel})
                   ? OkReply()
                   : ErrorReply(1, "The channel could not be saved.");
    }
    return ErrorReply(1, "Unknown setting.");
}

}  // namespace

void AddNewsChannelSettingsRoutes(DemoRouter& router) {
    router.add("POST", "/edunews/createChannel.ashx", DemoAccess::Session, createChannel);
    router.add("POST", "/edunews/updChannel.ashx", DemoAccess::Session, updateChannel);
}

}  // namespace demo
