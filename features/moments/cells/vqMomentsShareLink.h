#pragma once

#include <functional>
#include <string>

class vqJson;

// What the share sheet gets for a post: texts, picture, the link and the in-app link, by the post's content.
struct vqMomentsShareLink {
    static constexpr int kShareKind = 102;
    static constexpr int kExtra = 256;
    // Content kinds of the share sheet: a text or picture post, a link post.
    static constexpr int kPostContent = 4;
    static constexpr int kLinkContent = 6;

    bool shared = false;  // false: a content kind that is not shared
    int contentKind = 0;
    std::string title;
    std::string description;
    std::string picture;
    std::string link;
    std::string inAppLink;

    // The content object of the post; isOwnUri tells the program's own links; shareHost the web share host.
    static vqMomentsShareLink Of(vqJson* object, int postId, const std::string& defaultTitle,
                                 const std::function<bool(const std::string&)>& isOwnUri,
                                 const std::string& shareHost);
};
