#pragma once

#include "app/public/vqAppSession.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppContentParser.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <string>

// A reply to a comment on a class-space post ("<post id>_<class id>", or with "-"): the post is fetched
// for its class, writer and category, then the reply is saved beside the comment. It holds itself until
// the service answered (the API client answers only targets someone else holds); failures are shown, not
// reported.
class vqClassSpaceReply : public cocos2d::CCObject {
public:
    static constexpr const char* kSpacePath = "/classspace/space.ashx";

    struct Comment {
        int id = 0;
        int subId = 0;
        int userId = 0;
    };

    // The post and class ids of a reference; false without a separator or with ids that are not numbers.
    static bool SplitReference(const std::string& reference, int* postId, int* classId) {
        size_t at = reference.find('_');
        if (at == std::string::npos)
            at = reference.find('-');
        return at != std::string::npos &&
               vqAppContentParser::ReadReferenceId(reference.substr(0, at), postId) &&
               vqAppContentParser::ReadReferenceId(reference.substr(at + 1), classId);
    }

    // The reply under way, which lets go of itself once done; null when nothing was sent.
    static vqClassSpaceReply* Start(const std::string& reference, const Comment& comment,
                                    const std::string& replyText) {
        int postId = 0;
        int classId = 0;
        CVQHttpClient* client = GetApiServerServices().GetApiClient();
        if (!SplitReference(reference, &postId, &classId) || !client)
            return nullptr;
        auto* reply = new vqClassSpaceReply(comment, replyText);
        vqJson params;
        params.setInt("v1", classId);
        params.setInt("v2", postId);
        if (client->CallRpc(kSpacePath, "get_content_by_id", &params, reply,
                            httpresponse_selector(vqClassSpaceReply::OnPost), nullptr))
            return reply;
        reply->release();
        return nullptr;
    }

private:
    vqClassSpaceReply(const Comment& comment, const std::string& text) : m_comment(comment), m_text(text) {}

    void OnPost(int status, vqHttpResponse* response, void*) {
        vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
        vqJson* post = reply ? reply->getObject("v", false) : nullptr;
        if (reply && !post) {
            GetDialogServices().CloseCurrentPopup();
            GetDialogServices().ShowMessageBox("@msg_classspace_no_exist", {{"@btntxt_ok", 1000}});
        }
        if (!post || !Save(post))
            release();
    }

    bool Save(vqJson* post) {
        CVQHttpClient* client = GetApiServerServices().GetApiClient();
        if (!client)
            return false;
        const std::string name = GetNameServices().GetDisplayName(m_comment.userId, false, true, nullptr);
        const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        // Names go in as plain text: the form encodes them.
        const std::string comments =
            GetRscString("@labeltxt_share_reply", "") + std::string("@") + name + ":" + m_text;
        vqJson params;
        params.setInt("to_row_id", m_comment.subId != 0 ? m_comment.subId : m_comment.id);
        params.setInt("to_user_id", m_comment.userId);
        params.setStdString("to_user_name", name);
        params.setInt("class_id", post->getInt("class_id", 0));
        params.setInt("room_content_id", post->getInt("row_id", 0));
        params.setInt("user_id", post->getInt("user_id", 0));
        params.setStdString("user_name", user ? user->m_strUserName : "");
        params.setStdString("comments", comments);
        params.setInt("category", post->getInt("category", 0));
        return client->CallRpc(kSpacePath, "save_content_comments", &params, this,
                               httpresponse_selector(vqClassSpaceReply::OnSaved), nullptr);
    }

    void OnSaved(int status, vqHttpResponse* response, void*) {
        if (status != 200 || !response || response->body.empty()) {
            GetDialogServices().CloseCurrentPopup();
            GetDialogServices().ShowMessageBox("@msg_share_addcommentfail", {});
        }
        release();
    }

    Comment m_comment;
    std::string m_text;
};
