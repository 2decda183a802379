#pragma once

// The moments notices of the signed-in user as the shell counts them: the new-share mark and the likes,
// comments and replies on the user's posts. The moments feed reads them for its unread bar and clears
// them when the user has seen them.
class vqMomentsNoticeCounts {
public:
    virtual ~vqMomentsNoticeCounts() = default;
    virtual int GetLikeCount() const = 0;
    virtual int GetCommentCount() const = 0;
    virtual int GetReplyCount() const = 0;
    virtual void ClearNewShare() = 0;
    // The like, comment and reply counts go back to 0.
    virtual void ClearInteractions() = 0;
};
