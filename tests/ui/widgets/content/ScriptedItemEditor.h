#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/vqSceneServices.h"
#include "testing/ScopedService.h"
#include "tests/ui/ContentJson.h"

#include <memory>
#include <string>
#include <vector>

// The editor's runs: finished by the test with a scripted result.
class EditRun : public cocos2d::CCObject {
public:
    bool done = false;
    std::unique_ptr<vqJson> result;
};

class ScriptedItemEditor : public vqSceneServices {
public:
    cocos2d::CCObject* OpenItemEditor(vqJson* item, int newType, float) override {
        opened.push_back(item ? ContentText(*item) : "new " + std::to_string(newType));
        last = new EditRun();
        return last;
    }
    bool IsItemEditDone(cocos2d::CCObject* run) override { return static_cast<EditRun*>(run)->done; }
    vqJson* GetItemEditResult(cocos2d::CCObject* run) override { return static_cast<EditRun*>(run)->result.get(); }
    // Ends the last run with the result (null: the user gave up).
    void Finish(const char* result) {
        if (result)
            last->result = ParseContent(result);
        last->done = true;
    }

    std::vector<std::string> opened;
    EditRun* last = nullptr;
    vqtest::ScopedService<vqSceneServices> registration{this};
};
