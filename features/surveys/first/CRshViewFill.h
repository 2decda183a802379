#pragma once

#include "features/surveys/first/CRshListScene.h"
#include "runtime/CVQHttpClient.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class vqHttpParams;
class vqJson;

// What the respondents wrote for one fill-in question (the condition's `questionId`), loaded respondent
// page by respondent page and in answer batches of 20 as the list is scrolled to its end, and exported to a
// text file. An anonymous question (`tag` bit 2) shows and exports no names.
class CRshViewFill : public CRshListScene {
public:
    static constexpr const char* kUsersPath = "/rest/survey/blanks_list.ashx";
    static constexpr const char* kAnswersPath = "/rest/survey/detail_userack_mul_view.ashx";
    static constexpr int kUsersPerPage = 200;
    static constexpr int kBatch = 20;

    static CRshViewFill* create();
    static cocos2d::CCScene* scene();

    bool init() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    bool OnExportPicked(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    void LoadMore();
    void OnUsersReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnExportUsersReply(int status, vqHttpResponse* response, void* userData);
    void OnExportAnswersReply(int status, vqHttpResponse* response, void* userData);

    bool IsBusy() const { return busy; }
    bool IsExhausted() const { return exhausted; }
    int QueuedUsers() const { return static_cast<int>(queue.size()); }

private:
    CRshViewFill() = default;
    void OnFirstEnter() override;
    void RequestUsers();
    void RequestAnswers();
    void RequestExportUsers();
    // The respondent page's fields: the area fields but the class, the question and the page.
    void AddPageFields(vqHttpParams* form, int page, bool alwaysCond) const;
    bool PostAnswers(const std::vector<int>& users, SEL_HttpResponse callback);
    // The user ids of a respondent page; with `known`, only those not in it, added to it.
    static std::vector<int> PageUsers(vqJson* reply, std::set<int>* known);
    bool Anonymous() const;
    void AddAnswer(int user, const std::string& answer);
    void EndLoading();
    void SaveExportText();

    std::deque<int> queue;
    std::vector<int> batch;  // the users of the answers request on its way
    std::set<int> listed;    // every user a respondent page brought
    int pagesFetched = 0;
    bool exhausted = false;
    bool busy = false;
    int exportPages = 0;
    std::string exportText;
    std::set<int> exported;
};
