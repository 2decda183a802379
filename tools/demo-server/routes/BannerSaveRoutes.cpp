// Managers save or clear the banner of an area or school they hold the zone banner app's power over.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo {
namespace {

// Replaces or clears the one banner stored for an exact area or school. saveBanner reads the
// posted fields into a Scope, MayEdit decides whether the user holds that place, StoredImage
// brings the picture into its stored form, and a transaction then swaps the row. The right can
// come from two sources, the areas of the app's power and the user's "organize_powers" document. A
// school's banner is decided by that document alone.
constexpr int kBannerAppId = 1144;
constexpr size_t kMaxLink = 80005;
constexpr size_t kMaxImage = 1024;

// A missing object or list counts as not containing the id. Only integer nodes are compared, so an
// id written as a string does not match.
bool Contains(vqJson* object, const char* list, int64_t id) {
    std::vector<vqJsonNode*>* ids = object ? object->getArray(list) : nullptr;
    return ids && std::any_of(ids->begin(), ids->end(),
                              [id](vqJsonNode* node) {
                              return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64) &&
                                     node->getNumberAsInt64() == id;
                          });
}

// The organisation record gives the place when it administers it or manages the banner app there.
bool OrganisationGives(DemoContext& context, const char* admins, const char* apps, int64_t place) {
    // Holds the parsed document; the pointers taken below lead into it and are good only while it
    // lives.
    vqJson organise;
    vqJson* data =
        LoadUserDocument(context, "organize_powers", &organise) ? organise.getObject("data", false) : nullptr;
    if (!data)
        return false;
    if (Contains(data->getObject("admins", false), admins, place))
        return true;
    vqJson* managed = data->getObject("manages", false);
    // The lookup turns round here: the place is the key and the app is sought in its list. Under
    // "manages", {"areaapps": {"110101": [1144]}} gives the banner of area 110101.
    return Contains(managed ? managed->getObject(apps, false) : nullptr, std::to_string(place).c_str(),
                    kBannerAppId);
}

// A school of 0 means an area banner, and a 0 in county or city means the wider area above it. All
// four values together are the banner's key in the table.
struct Scope {
    int64_t province, city, county, school;
};

bool MayEdit(DemoContext& context, const Scope& scope) {
    if (scope.school > 0) {
        // The area sent must be the school's own, since it is stored with the banner and forms
        // part of its key; a mismatch would save a row under the wrong place.
        const DbRows school = context.db.select("SELECT province, city, county FROM schools WHERE id = ?",
                                                {scope.school});
        return !school.empty() && DemoDatabase::toInt(school[0][0]) == scope.province &&
               DemoDatabase::toInt(school[0][1]) == scope.city &&
               DemoDatabase::toInt(school[0][2]) == scope.county &&
               OrganisationGives(context, "schools", "schoolapps", scope.school);
    }
    // The narrowest level that is not 0 counts: province 11, city 1101 and county 0 ask for the
    // power over 1101.
    const int64_t area = scope.county ? scope.county : scope.city ? scope.city : scope.province;
    const std::vector<int64_t> powers = PowerAreas(context, kBannerAppId);
    // A 0 among the powers covers every area.
    return std::find(powers.begin(), powers.end(), area) != powers.end() ||
           std::find(powers.begin(), powers.end(), 0) != powers.end() ||
           OrganisationGives(context, "areas", "areaapps", area);
}

// A picture is an uploaded object's name or an address of this platform.
bool StoredImage(const std::string& image, const std::string& baseUrl, std::string* stored) {
    // Tests for a prefix. The added slash keeps out an address whose host merely begins like the
    // base. The base is stored as "{base}", so "/img/a.png" below it becomes "{base}/img/a.png"
    // and does not depend on the server's address.
    if (image.rfind(baseUrl + "/", 0) == 0) {
        *stored = "{base}" + image.substr(baseUrl.size());
        return true;
    }
    *stored = image;
    // The output is already written at this point, so it counts only when the result is true.
    return image.find("://") == std::string::npos;
}

DemoReply saveBanner(const DemoRequest& request, DemoContext& context) {
    const Scope scope{request.intParam("pro"), request.intParam("city"), request.intParam("area"),
                      request.intParam("sch")};
    const std::string link = request.param("burl");
    const std::string image = request.param("bimg");
    if (request.intParam("btype") != 0 || scope.province < 0 || scope.city < 0 || scope.county < 0 ||
        scope.school < 0 || link.size() > kMaxLink || image.size() > kMaxImage)
        return ErrorReply(kResultBadRequest, "The banner is not valid.");
    if (!MayEdit(context, scope))
        return ErrorReply(kResultNotAllowed, "You may not change the banner there.");
    std::string stored;
    // Both fields empty asks for removal. A link without a picture is refused, while a picture
    // without a link is accepted.
    const bool clear = link.empty() && image.empty();
    if (!clear && (image.empty() || !StoredImage(image, context.baseUrl, &stored)))
        return ErrorReply(kResultBadRequest, "The banner picture is not valid.");
    // Deleting first leaves at most one banner of type 0 per scope. Both statements share a
    // transaction so that a failed INSERT does not cost the old banner.
    const bool saved = context.db.transaction([&] {
        // The banner of exactly that scope, as the clients look it up.
        const bool removed = context.db.run(
            "DELETE FROM banners WHERE type = 0 AND province = ? AND city = ? AND county = ? AND school_id = ?",
            {scope.province, scope.city, scope.county, scope.school});
        if (!removed)
            return false;
        // For a clearing request the work ends with the DELETE, which also succeeds when there was
        // no banner.
        return clear || context.db.run("INSERT INTO banners (school_id, province, city, county, type, creator_id, "
                                       "image, url, created) VALUES (?, ?, ?, ?, 0, ?, ?, ?, strftime('%s','now'))",
                                       {scope.school, scope.province, scope.city, scope.county, context.userId,
                                        stored, link});
    });
    return saved ? OkReply() : ErrorReply(kResultBadRequest, "The banner could not be saved; try again.");
}

}  // namespace

void AddBannerSaveRoutes(DemoRouter& router) {
    router.add("POST", "/rest/zonegarden/saveBannerInf.ashx", DemoAccess::Session, saveBanner);
}

}  // namespace demo
