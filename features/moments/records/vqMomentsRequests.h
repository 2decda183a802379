#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;
class vqJson;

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

    // The reply of a post or page request: status 200 and a JSON object whose "result" (else "code") is 0.
    static vqJson* PostReply(int status, vqHttpResponse* response);
    // The reply of a like, a comment or a post deletion: status 200 and a JSON body whose "result" is 0
    // or absent.
    static bool Succeeded(int status, vqHttpResponse* response);
    // A deletion counts only when the server said so: the result (or code) is 0.
    static bool DeleteSucceeded(int status, vqHttpResponse* response);
};
