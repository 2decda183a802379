#pragma once

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace topictest {

// Records the events a question fires.
class EventLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        ids.push_back(id);
        senders.push_back(p1);
        return true;
    }
    std::vector<int> ids;
    std::vector<void*> senders;
};

// A running scene with the shipped pictures and text tables, and questions held for the whole test.
class TopicTest : public ::testing::Test {
protected:
    TopicTest() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
        vqSetTextTables(std::move(tables));
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    ~TopicTest() override {
        for (vqTopicObject* question : held)
            question->release();
        vqSetTextTables(nullptr);
    }

    static std::unique_ptr<vqJson> Json(const std::string& text) {
        auto json = std::make_unique<vqJson>();
        EXPECT_TRUE(json->parse(text.c_str())) << text;
        return json;
    }
    // The question JSON text of a content list whose first element is the text.
    static std::string Context(const std::string& text) {
        std::string context;
        vqJson content;
        auto* item = new vqJson();
        item->setInt("type", 10);
        item->setStdString("content", text);
        content.appendObjectToArray("list", item, true);
        content.toString(&context);
        return context;
    }
    // An item of the type with a question text and the other members given as JSON text (no braces).
    static std::unique_ptr<vqJson> Item(int type, const std::string& members = "") {
        vqJson item;
        item.setInt("item_type", type);
        item.setStdString("item_context", Context("Question?"));
        std::string text;
        item.toString(&text);
        if (!members.empty())
            text = text.substr(0, text.size() - 1) + "," + members + "}";
        return Json(text);
    }
    vqTopicObject* Hold(vqTopicObject* question) {
        if (question) {
            question->retain();
            held.push_back(question);
        }
        return question;
    }
    vqTopicObject* Load(int type, const std::string& members = "") {
        return Hold(vqTopicObject::CreateFromJson(Item(type, members).get()));
    }
    template <class Kind>
    Kind* LoadAs(int type, const std::string& members = "") {
        return dynamic_cast<Kind*>(Load(type, members));
    }
    // A vertical list on the running scene.
    CLCListView* List() {
        CLCListView* list = CLCListView::create();
        list->InitList(1, 1, "topics", {0, 0}, {1080, 1800});
        scene->addChild(list);
        return list;
    }
public:
    // The part of a view's inner area with that layout order, or null.
    static CLCBase* Part(CLCLayout* view, int order) {
        auto* inner = view ? dynamic_cast<CLCBase*>(view->getChildByTag(vqTopicObject::kInnerArea)) : nullptr;
        cocos2d::CCArray* children = inner ? inner->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* part = dynamic_cast<CLCBase*>(children->objectAtIndex(i));
            if (part && part->layoutOrder == order)
                return part;
        }
        return nullptr;
    }
    // The centre of a node in world space, where a tap reaches it.
    static cocos2d::CCPoint Centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }

protected:

    vqtest::EngineHarness harness{cocos2d::CCSize(1080, 1920)};
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = nullptr;
    std::vector<vqTopicObject*> held;
};

}  // namespace topictest
