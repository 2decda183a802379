#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCListView;
class vqHttpResponse;
class vqJson;

// What one kind of evaluator wrote about a pupil: the remarks of the current evaluation (remarks mode), or
// the comments kept over the periods by the pupil himself or by one parent or teacher (comments mode).
class vqEvaluationCommentListScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/home_evaluate_remark_mark.json";
    // Replies are outside input: only this many comments are listed.
    static constexpr size_t kMaxEntries = 200;

    // Null when studentId is 0 or the screen cannot be made.
    static cocos2d::CCScene* scene(bool commentsMode, int role, int studentId, int valuatorId);
    ~vqEvaluationCommentListScene() override;

    void onEnter() override;
    CLCListView* GetList() const { return list; }

private:
    vqEvaluationCommentListScene() = default;
    bool SetUp();
    CLCBase* AddRow(CLCBase* templ);
    void AddTextRow(const std::string& text);
    void AddComments(vqJson* owner);
    void Finish();
    void BuildHeader();
    void RequestComments();
    void RequestRemarks();
    void Request(const std::string& path, SEL_HttpResponse handler);
    void OnRemarksReply(int status, vqHttpResponse* response, void* userData);
    void OnCommentsReply(int status, vqHttpResponse* response, void* userData);

    bool commentsMode = false;
    int role = 1;
    int studentId = 0;
    int valuatorId = 0;
    CLCListView* list = nullptr;
    // Row templates, retained: the pupil header, two persons, the count, a date or name, a separator, a text.
    CLCBase* pupilTemplate = nullptr;
    CLCBase* personsTemplate = nullptr;
    CLCBase* countTemplate = nullptr;
    CLCBase* timeTemplate = nullptr;
    CLCBase* separatorTemplate = nullptr;
    CLCBase* textTemplate = nullptr;
};
