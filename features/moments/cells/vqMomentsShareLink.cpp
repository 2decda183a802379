/*
 * Turns a post's content object into share sheet fields in two steps: the switch fills texts,
 * picture and perhaps a link by type, then the tail settles the web link and the in-app link. A
 * null object or another type returns early with shared false.
 */
#include "features/moments/cells/vqMomentsShareLink.h"

#include "base/vqJson.h"
#include "features/moments/records/vqMomentsPost.h"

vqMomentsShareLink vqMomentsShareLink::Of(vqJson* object, int postId, const std::string& defaultTitle,
                                          const std::function<bool(const std::string&)>& isOwnUri,
                                          const std::string& shareHost) {
    vqMomentsShareLink share;
    if (!object)
        return share;
    share.title = defaultTitle;
    const std::string text = object->getString("text", "");
    switch (object->getInt("type", 0)) {
        case vqMomentsPost::kText:
            share.title = text;
            share.contentKind = kPostContent;
            break;
        case vqMomentsPost::kPictures: {
            const std::string images = object->getString("images", "");
            share.description = text;
            // Keeps what stands before the first comma: "a.jpg,640,480|b.jpg,9,9" gives "a.jpg".
            share.picture = images.substr(0, images.find(','));
            share.contentKind = kPostContent;
            break;
        }
        case vqMomentsPost::kLink:
            share.description = object->getString("title", "");
            share.link = object->getString("key", "");
            share.picture = object->getString("name", "");
            share.contentKind = kLinkContent;
            break;
        default:
            return share;
    }
    share.shared = true;
    // A link of the program's own moves to inAppLink and leaves link empty, so that the web page
    // address below takes its place. An empty isOwnUri is tested first, as calling it would throw.
    if (!share.link.empty() && isOwnUri && isOwnUri(share.link)) {
        share.inAppLink = share.link;
        share.link.clear();
    } else {
        share.inAppLink = "vqshell://moment?id=" + std::to_string(postId);
    }
    if (share.link.empty())
        share.link = shareHost + "/friendgroup.aspx?snsid=" + std::to_string(postId);
    return share;
}
