/*
 * Reads a user's comments from the service's JSON and collects them without duplicates.
 */
#include "features/news/vqNewsUserComment.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <algorithm>

vqNewsUserComment vqNewsUserComment::Parse(vqJson* element, int userId) {
    vqNewsUserComment comment;
    // A null element gives the default comment, with id 0 and author -1.
    if (!element)
        return comment;
    comment.id = element->getInt("id", 0);
    comment.to_user = element->getInt("to_user", 0);
    comment.to_content = element->getString("to_content", "");
    comment.comment = element->getString("comment", "");
    comment.rec_time = vq_parse_date_time(element->getString("rec_time", ""));
    // The author comes from the caller, not from the element.
    comment.userid = userId;
    return comment;
}

bool vqNewsUserComment::AddOnce(std::vector<vqNewsUserComment>& comments, vqNewsUserComment comment) {
    // Only the ids are compared, so a comment with a known id but a changed text is not taken
    // over.
    if (std::any_of(comments.begin(), comments.end(),
                    [&](const vqNewsUserComment& c) { return c.id == comment.id; }))
        return false;
    comments.push_back(std::move(comment));
    return true;
}
