#pragma once

#include <string>

class CLCBGMusic;
class CMultiContentEdit;
class vqHttpParams;
struct vqNewsItemInfo;

// What the editor and its preview send of an article: its fields in the news service's order and its
// body written from the content editor with the background music.
struct vqNewsArticleForm {
    // "chaid", "colid", "newsid" (only with an id), "range", "title", "nsour", "nimg", "nabst", "nvote",
    // "ngood", "ndet".
    static void AddFields(const vqNewsItemInfo& news, vqHttpParams* form);
    // The body as the article's content text ("bg" holds the music when there is one); false, leaving
    // detail as it was, when the editor cannot write it.
    static bool WriteBody(CMultiContentEdit* content, CLCBGMusic* music, std::string* detail);
};
