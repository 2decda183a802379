#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// A parent's first screen of the first design: his children with their scores and the state of the current
// period; a tap opens the child's home in parent mode with that state, so the home asks nothing again.
class vqEvaluationChildrenScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/details.json";
    // Replies are outside input: only this many children are listed.
    static constexpr size_t kMaxChildren = 200;

    static vqEvaluationChildrenScene* create();
    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene();
    ~vqEvaluationChildrenScene() override;

    bool init() override;
    void onEnter() override;

    CLCListView* GetList() const { return list; }
    // The child rows shown, in the reply's order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }
    // The "no child" text; null until a reply without children.
    CLCBase* GetNoChildText() const { return noChildText; }

private:
    vqEvaluationChildrenScene() = default;
    void SetupHeader();
    void RequestChildren();
    void OnChildrenReply(int status, vqHttpResponse* response, void* userData);
    void ShowNoChild();
    void AddChildRow(vqJson* child);
    bool OnChildTapped(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    // Row templates, retained: the child row and the separator.
    CLCBase* childTemplate = nullptr;
    CLCBase* separatorTemplate = nullptr;
    CLCBase* noChildText = nullptr;
    std::vector<CLCBase*> rows;
};
