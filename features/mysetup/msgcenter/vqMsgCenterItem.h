#pragma once

#include <cstdint>
#include <string>

class vqJson;

// One message of a message-centre list page, as the platform sent it.
struct vqMsgCenterItem {
    int kind = 0;
    int64_t msgTime = 0;
    std::string text;
    int appId = -1;
    std::string contentId;
    int commentIdSelf = -1;
    int commentId = -1;
    int fromUser = -1;
    std::string appLink;

    // A message element of the list reply; the text of an app-link message ends with the click hint.
    static vqMsgCenterItem Read(vqJson* element, int kind);
    // Equal messages show once (the app link is not compared).
    bool SameMessage(const vqMsgCenterItem& other) const;
    // The comment addressed when opening at it or replying to it: the comment replied to, else the
    // message's own comment with no second id.
    int CommentA() const { return commentId != 0 ? commentId : commentIdSelf; }
    int CommentB() const { return commentId != 0 ? commentIdSelf : 0; }
};
