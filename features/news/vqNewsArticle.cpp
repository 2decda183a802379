/*
 * Turns the JSON of news replies into article values and reads cover pictures out of an article's
 * image text. Parse builds a new article from a data object, and TakeStatistics later overwrites
 * four counts on an article that exists already. Cover keeps nothing: it reads the stored image
 * text again on each call, so its result follows the text.
 */
#include "features/news/vqNewsArticle.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

namespace {

constexpr int kLargestPictureSide = 16384;
// An article id is a short text; longer ones are not ids.
constexpr size_t kLargestIdBytes = 256;

// Picture sizes outside 1 ... 16384 are unknown.
int pictureSide(vqJson& cover, const char* key) {
    // The range is tested on the 64-bit value, before narrowing: 4294967297 gives 0 instead of
    // wrapping to 1.
    const int64_t side = cover.getInt64(key, 0);
    return side >= 1 && side <= kLargestPictureSide ? static_cast<int>(side) : 0;
}

std::string textOf(vqJson* data, const char* key) {
    return data->getString(key, "");
}

}  // namespace

vqNewsArticle vqNewsArticle::Parse(vqJson* data) {
    vqNewsArticle article;
    // Null data gives the defaults of the struct, with counts at -1. An object that lacks a key
    // gives 0 or empty text for the fields read here.
    if (!data)
        return article;
    article.columnid = data->getInt("columnid", 0);
    article.informationid = textOf(data, "informationid");
    // An id that is too long is dropped whole, since a shortened one could name another article.
    if (article.informationid.size() > kLargestIdBytes)
        article.informationid.clear();
    article.auditor = data->getInt("auditor", 0);
    article.title = textOf(data, "title");
    article.image = textOf(data, "image");
    article.source = textOf(data, "source");
    article.summary = textOf(data, "summary");
    article.creator = data->getInt("creator", 0);
    // Times are read whole: a 32-bit read turns times after 2038, or milliseconds, negative.
    article.createtime = data->getInt64("createtime", 0);
    article.audittime = data->getInt64("audittime", 0);
    article.publishtime = data->getInt64("publishtime", 0);
    article.updatetime = data->getInt64("updatetime", 0);
    article.readcount = data->getInt("readusercnt", 0);
    article.auditstate = data->getInt("auditstate", 0);
    article.deletestate = data->getInt("deletestate", 0);
    article.stype = data->getInt("stype", 0);
    article.reason = textOf(data, "reason");
    article.context = textOf(data, "context");
    article.vote = data->getInt64("vote", 0) == 1;
    article.good = data->getInt64("good", 0) == 1;
    // Entries of another kind than a whole number are skipped, so the result can be shorter than
    // the array.
    if (std::vector<vqJsonNode*>* segments = data->getArray("segment"))
        for (vqJsonNode* segment : *segments)
            if (segment->kind == vqJsonNode::kInt || segment->kind == vqJsonNode::kInt64)
                article.segment.push_back(static_cast<int>(segment->getNumberAsInt64()));
    return article;
}

void vqNewsArticle::TakeStatistics(vqJson* data) {
    if (!data)
        return;
    // The present value is the fallback, so a count the reply lacks stays as it was.
    readcount = data->getInt("readcount", readcount);
    collectcount = data->getInt("collectcount", collectcount);
    commentcount = data->getInt("commentcount", commentcount);
    thumbcount = data->getInt("thumbcount", thumbcount);
}

vqNewsCover vqNewsArticle::Cover() const {
    vqNewsCover cover;
    if (image.empty())
        return cover;
    vqJson object;
    // Text without a leading brace is one plain reference of unknown size. Text with the brace
    // that does not parse gives no picture at all.
    if (image[0] != '{' || !object.parse(image.c_str())) {
        if (image[0] != '{')
            cover.pictures.push_back({image, 0, 0});
        return cover;
    }
    static const char* const kNames[] = {"name1", "name2", "name3"};
    static const char* const kWidths[] = {"w1", "w2", "w3"};
    static const char* const kHeights[] = {"h1", "h2", "h3"};
    // The third name alone decides: with just name1 and name2 filled, the cover has one picture,
    // name1.
    cover.threePictures = *object.getString("name3", "") != '\0';
    for (int i = 0; i < (cover.threePictures ? 3 : 1); ++i)
        cover.pictures.push_back({object.getString(kNames[i], ""), pictureSide(object, kWidths[i]),
                                  pictureSide(object, kHeights[i])});
    return cover;
}
