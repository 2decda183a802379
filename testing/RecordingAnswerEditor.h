#pragma once

#include "base/vqJson.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"

#include <string>
#include <vector>

namespace vqtest {

// The answering screen's media editor as a question sees it: it holds the items the test gives (a JSON
// array text, empty for none) and records the upload batches it was asked to fill.
class RecordingAnswerEditor : public vqTopicAnswerEditor {
public:
    static RecordingAnswerEditor* create() {
        auto* editor = new RecordingAnswerEditor();
        editor->autorelease();
        return editor;
    }

    bool IsEmpty() override { return items.empty(); }
    bool SaveToJson(vqJson* out) override {
        return out && (items.empty() || out->parse(("{\"list\":" + items + "}").c_str()));
    }
    bool AddUploads(cocos2d::CCObject* batch) override {
        uploadBatches.push_back(batch);
        return acceptsUploads;
    }

    std::string items;
    bool acceptsUploads = true;
    std::vector<cocos2d::CCObject*> uploadBatches;
};

}  // namespace vqtest
