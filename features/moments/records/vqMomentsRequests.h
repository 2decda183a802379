#pragma once

#include "runtime/CVQHttpClient.h"

#include "features/moments/records/vqMomentsPictureList.h"

#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// A post to publish: a text with pictures already uploaded (their resource names), or a shared link.
struct vqMomentsDraft {
    std::string text;
    std::vector<vqMomentsPicture> pictures;
    bool link = false;
    std::string linkName;  // the link's picture resource
    std::string linkTitle;
    std::string linkKey;
    int deviceKind = 0;
};

// The moments service's requests on the API server's shared client. Each is false when no request could
// be sent (no client): the caller's action then ends without a word.
class vqMomentsRequests {
public:
    static constexpr int kPageSize = 15;

    // Who hears the reply.
    struct Target {
        cocos2d::CCObject* object = nullptr;
        SEL_HttpResponse handler = nullptr;
        void* userData = nullptr;
    };

    // A page of the posts of the user's circle (owner false) or of the user's own (owner true), counted
    // from the tag, the newest post id the first page gave.
    static bool RequestPage(int userId, bool owner, int tag, int page, const Target& to);
    static bool RequestPost(int postId, const Target& to);
    // act 1 likes, 2 takes the like back.
    static bool SendLike(int postId, bool like, int authorId, const Target& to);
    static bool AddComment(int postId, int toUserId, const std::string& text, const Target& to);
    static bool DeleteComment(int postId, int commentId, const Target& to);
    static bool RequestComments(int postId, int page, const Target& to);
    static bool DeletePost(int postId, const Target& to);
    // "/rest/sns/add.ashx": "cont" when there is a text, "device", "from", then the link's fields or the
    // picture list; a link keeps its comment.
    static bool Publish(const vqMomentsDraft& draft, const Target& to);
    // The service's number of the client's device kind; unknown kinds go as they are.
    static int DeviceCode(int deviceKind);
    // A page of the user's notices (likes and comments of others); pageSize 0 asks for kPageSize.
    static bool RequestNotices(int userId, int page, int pageSize, const Target& to);
    // Clears all the user's notices on the server.
    static bool CleanNotices(const Target& to);

    // The reply of a post or page request: status 200 and a JSON object whose "result" (else "code") is 0.
    static vqJson* PostReply(int status, vqHttpResponse* response);
    // The reply of a like, a comment or a post deletion: status 200 and a JSON body whose "result" is 0
    // or absent.
    static bool Succeeded(int status, vqHttpResponse* response);
    // A deletion counts only when the server said so: the result (or code) is 0.
    static bool DeleteSucceeded(int status, vqHttpResponse* response);
};
