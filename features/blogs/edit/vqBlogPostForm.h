#pragma once

#include <string>

class vqJson;

// What a blog post sends besides its content: the tag rebuilt from the options chosen, and the title JSON
// with the headline, the summary of its texts and its cover picture.
struct vqBlogPostForm {
    // The tag sent: the edited post's tag keeps its other bits (0 for a new post); the options' bits come
    // from the editor; a private post loses its recommendation, any other is public.
    static int RebuildTag(int editedTag, int editorTag);
    // The tag a draft keeps: the editor's, with an edited post's bits besides its visibility and comments.
    static int DraftTag(int editorTag, bool edited, int editedTag);
    // The joined plain texts of the content's text items, shortened for the lists.
    static std::string Summary(const std::string& texts);
    // The cover: the first picture with a voice, else the first voice with a picture, else the first
    // video's preview, as a new object for the caller; null when the content has none of them.
    static vqJson* Cover(vqJson* content);
    // {"title", "summary" of the texts (when not empty), "img" (the content's cover, when it has one)} as
    // JSON text.
    static std::string TitleJson(const std::string& title, const std::string& texts, vqJson* content);
};
