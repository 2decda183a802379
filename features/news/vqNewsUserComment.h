#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One comment the signed-in user wrote on an article, as the comment service lists it.
struct vqNewsUserComment {
    int id = 0;
    // The informationid of the commented article.
    std::string to_content;
    // The comment's author; -1 until set.
    int userid = -1;
    int to_user = 0;
    std::string comment;
    int64_t rec_time = 0;

    // The comment of one element of the service's "list", written by the user.
    static vqNewsUserComment Parse(vqJson* element, int userId);
    // Appends the comment unless one with its id is there; false when it was there.
    static bool AddOnce(std::vector<vqNewsUserComment>& comments, vqNewsUserComment comment);
};
