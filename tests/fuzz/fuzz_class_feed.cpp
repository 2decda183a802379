// The class feed's readers of outside input on arbitrary bytes: a post's picture text, and a page reply
// turned into feed items (posts, check-in records, activity works, art-show records). Every picture read has
// a path and a size above 0, at most the bound of pictures is read, every item made has its content objects,
// and a check-in record's look is a template of the feed or none. The content texts of posts and works are
// read plainly where they can be: whatever the plain reading reads whole the document accepts, and an item
// is the same when its content text is read the whole document's way (a byte order mark before it, which
// the plain reading never reads).
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqJsonPullReader.h"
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
    const vqFeedPictureList pictures = vqClassFeed::ParsePictures(text);
    check(pictures.size() <= vqClassFeed::kMaxPictures);
    for (const vqFeedPicture picture : pictures)
        check(picture.width > 0 && picture.height > 0);
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

void readPlainly(const std::string& text) {
    vqJsonPullReader reader(text);
    if ((reader.atObject() || reader.atArray()) && reader.skipValue() && reader.finish()) {
        vqJson document;
        check(document.parse(text.c_str()));
    }
}

std::string textOf(const vqJson* item) {
    std::string text = "<none>";
    if (item) {
        text.clear();
        item->toString(&text);
    }
    return text;
}

// The item of post, and of the same post with its content text read as a whole document.
void checkPostReadings(vqJson* post) {
    std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(post);
    if (!post)
        return;
    const std::string content = post->getString("content_value", "");
    readPlainly(content);
    if (content.starts_with(kByteOrderMark))
        return;  // read the whole document's way already; a second mark would not read
    std::unique_ptr<vqJson> whole(post->clone());
    whole->setStdString("content_value", kByteOrderMark + content);
    check(textOf(item.get()) == textOf(vqClassFeed::MakePostItem(whole.get()).get()));
}

std::string workReading(vqJson* work) {
    CClassMomentsActivityInfo info;
    if (!info.ParseJson(work))
        return "<refused>";
    std::string text = info.workName;
    for (const auto& picture : info.attachments)
        text += ";" + picture.rsc + "," + std::to_string(picture.w) + "," + std::to_string(picture.h);
    return text + textOf(info.Item());
}

void checkWorkReadings(vqJson* work) {
    const std::string content = work->getString("ua_content", "");
    readPlainly(content);
    if (content.starts_with(kByteOrderMark))
        return;
    std::unique_ptr<vqJson> whole(work->clone());
    whole->setStdString("ua_content", kByteOrderMark + content);
    check(workReading(work) == workReading(whole.get()));
}

void readPage(vqJson& reply) {
    vqJson* v = reply.getObject("v", false);
    std::vector<vqJsonNode*>* posts = v ? v->getArray("v1") : nullptr;
    for (vqJsonNode* node : posts ? *posts : std::vector<vqJsonNode*>()) {
        vqJson* post = node ? node->getObject() : nullptr;
        checkPostReadings(post);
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
            work.Item();
        if (node && node->getObject())
            checkWorkReadings(node->getObject());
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
    readPlainly(text);
    vqJson reply;
    if (reply.parse(text.c_str()))
        readPage(reply);
    return 0;
}
