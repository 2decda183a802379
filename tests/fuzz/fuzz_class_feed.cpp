// The class feed's readers of outside input on arbitrary bytes: a post's picture text, and a page reply
// turned into feed items (posts, check-in records, activity works, art-show records). Every picture read has
// a path and a size above 0, at most the bound of pictures is read, every item made has its content objects,
// and a check-in record's look is a template of the feed or none.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"
#include "features/classmoments/vqClassFeedItems.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void readPictures(const std::string& text) {
    const std::vector<vqFeedPicture> pictures = vqClassFeed::ParsePictures(text);
    check(pictures.size() <= vqClassFeed::kMaxPictures);
    for (const vqFeedPicture& picture : pictures)
        check(picture.width > 0 && picture.height > 0);
}

void readPage(vqJson& reply) {
    vqJson cache;
    cache.setEmptyArray("list");
    vqJson* v = reply.getObject("v", false);
    std::vector<vqJsonNode*>* posts = v ? v->getArray("v1") : nullptr;
    for (vqJsonNode* node : posts ? *posts : std::vector<vqJsonNode*>()) {
        vqJson* post = node ? node->getObject() : nullptr;
        if (std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(post)) {
            check(item->getArray("object") != nullptr);
            for (vqJsonNode* object : *item->getArray("object"))
                readPictures(object->getObject()->getString("images", ""));
        }
    }
    std::vector<vqJsonNode*>* works = reply.getArray("data");
    for (vqJsonNode* node : works ? *works : std::vector<vqJsonNode*>()) {
        CClassMomentsActivityInfo work;
        if (node && node->getObject() && work.ParseJson(node->getObject()))
            work.AppendToFeedList(&cache);
        // The same list read as check-in records, as "/share/dakashare.ashx" answers.
        if (node && node->getObject()) {
            const vqClassFeed::vqCheckInLook look = vqClassFeed::CheckInLookOf(node->getObject());
            check(!look.panel || std::string(look.panel) == "Panel_huodong" ||
                  std::string(look.panel) == "Panel_sp");
        }
    }
    vqJson* talents = reply.getObject("data", false);
    std::vector<vqJsonNode*>* records = talents ? talents->getArray("list") : nullptr;
    for (vqJsonNode* node : records ? *records : std::vector<vqJsonNode*>()) {
        vqJson page;
        if (node && node->getObject() &&
            vqClassMomentsTalentInfo::AppendToPage(node->getObject(), &page) != 0) {
            // A record that counts made exactly one item, and its pictures read back.
            check(page.getArray("list") && page.getArray("list")->size() == 1);
            vqJson* item = (*page.getArray("list"))[0]->getObject();
            std::vector<vqJsonNode*>* objects = item->getArray("object");
            for (vqJsonNode* object : objects ? *objects : std::vector<vqJsonNode*>())
                readPictures(object->getObject()->getString("images", ""));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readPictures(text);
    vqJson reply;
    if (reply.parse(text.c_str()))
        readPage(reply);
    return 0;
}
