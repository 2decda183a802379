#pragma once

#include "features/homework/wrongbook/older/CWrongList.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqOlderWrongActions.h"
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CTouchSelectButton.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A pupil of class 601 signed in against a loopback server that answers the older book's requests as the
// test sets them.
namespace olderwrong {

constexpr int kPupil = 2001;
constexpr int kClass = 601;
constexpr const char* kRead = "/rest/wrong/read.ashx";
constexpr const char* kCollect = "/rest/wrong/collect.ashx";
constexpr const char* kDelete = "/rest/common/deletecomm.ashx";
constexpr const char* kSetState = "/rest/wrong/setstate.ashx";
constexpr const char* kListReplies = "/rest/common/listreply.ashx";
constexpr const char* kNewReply = "/rest/common/newreply.ashx";
constexpr const char* kDeleteReply = "/rest/mbs/del_reply.ashx";
constexpr const char* kExplanations = "/rest/wrong/getexplain.ashx";
constexpr const char* kAddExplanation = "/rest/wrong/addexplain.ashx";
constexpr const char* kRemoveExplanation = "/rest/wrong/removeexplain.ashx";
constexpr const char* kGradeExplanation = "/rest/wrong/graded.ashx";

inline std::string Item(int commId, const std::string& extra = "") {
    return R"({"comm_id":)" + std::to_string(commId) +
           R"(,"user_id":2001,"class_id":601,"ext_state":1,)"
           R"("content":"{\"main\":{\"type\":10,\"content\":\"Question )" +
           std::to_string(commId) + R"(\"},\"note\":\"a note\"}")" + extra + "}";
}

class OlderWrongListTest : public vqtest::SignedInScreenFixture {
protected:
    // The server's routes read this fixture's members: it stops before they go.
    ~OlderWrongListTest() override { server.stop(); }
    void SetUp() override {
        server.on("POST", kRead, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = pages.find(std::atoi(request.formValue("page_index").c_str()));
            return vqtest::jsonReply(R"({"result":0,"data":[)" + (found == pages.end() ? "" : found->second) +
                                     "]}");
        });
        server.on("GET", kCollect, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(collectReply);
        });
        server.on("GET", kSetState, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(changeReply);
        });
        server.on("GET", kDelete, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(deleteReply);
        });
        server.on("GET", kListReplies, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(repliesReply);
        });
        server.on("GET", kExplanations, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto found = explanationPages.find({std::atoi(request.queryValue("comm_id").c_str()),
                                                      std::atoi(request.queryValue("page").c_str())});
            vqtest::CannedReply reply = vqtest::jsonReply(
                found == explanationPages.end() ? R"({"result":0,"total":0,"data":[]})" : found->second);
            reply.holdUntilReleased =
                explanationsHeld.count(std::atoi(request.queryValue("comm_id").c_str())) > 0;
            return reply;
        });
        server.on("POST", kAddExplanation, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(addExplanationReply);
        });
        for (const char* path : {kRemoveExplanation, kGradeExplanation})
            server.on("GET", path, [this](const vqtest::RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex_);
                return vqtest::jsonReply(explanationChangeReply);
            });
        for (const auto& [method, path] : {std::pair("POST", kNewReply), std::pair("GET", kDeleteReply)})
            server.on(method, path,
                      [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/res/TextTables.json");
        const std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, signedInUser(), texts.c_str()));
    }

    // The pupil of class 601 unless a test signs in someone else.
    virtual vqtest::SessionUser signedInUser() const {
        return vqtest::SessionUser::pupil(kPupil).inClass(kClass);
    }

    CWrongList* open() {
        CWrongList* book = CWrongList::create();
        if (!book)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(book));
        harness.steps(2);
        settle(book);
        opened = book;
        return book;
    }
    CWrongList* opened = nullptr;
    void settle(CWrongList* book) {
        harness.stepUntil([&] { return !book->IsRequestPending(); });
        harness.steps(2);
    }
    std::vector<vqtest::RecordedRequest> requestsTo(const char* path) const {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    std::vector<vqtest::RecordedRequest> reads() const { return requestsTo(kRead); }
    // Taps an action of the question's interaction bar, as the bar reports it, and waits for the reply.
    void tapBar(CWrongList* book, int commId, int event) {
        book->GetActions()->OnBarEvent(event, nullptr, nullptr,
                                       reinterpret_cast<void*>(static_cast<intptr_t>(commId)));
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    void press(vqtest::DialogAnswer answer) {
        dialogs.press(answer);
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    static CWrongInfo* recordOf(CWrongList* book, int commId) {
        for (unsigned i = 0; i < book->GetRecords()->count(); ++i) {
            auto* record = static_cast<CWrongInfo*>(book->GetRecords()->objectAtIndex(i));
            if (record->commId == commId)
                return record;
        }
        return nullptr;
    }
    static std::vector<int> listedIds(CWrongList* book) {
        std::vector<int> ids;
        for (unsigned i = 0; i < book->GetRecords()->count(); ++i)
            ids.push_back(static_cast<CWrongInfo*>(book->GetRecords()->objectAtIndex(i))->commId);
        return ids;
    }

    // The display texts of the text controls below the node.
    static void textsOf(cocos2d::CCNode* node, std::vector<std::string>* out) {
        if (auto* text = dynamic_cast<CLCText*>(node))
            out->push_back(text->GetDisplayText());
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            textsOf(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
    }

    // The texts of the engine labels below the node.
    static void labelsOf(cocos2d::CCNode* node, std::vector<std::string>* out) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
            out->push_back(label->getString());
        cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            labelsOf(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
    }

    // The interaction bar of the first row.
    static CLCInteraction* BarOf(CWrongList* book) {
        CLCInteraction* found = nullptr;
        std::function<void(cocos2d::CCNode*)> find = [&](cocos2d::CCNode* node) {
            if (auto* bar = dynamic_cast<CLCInteraction*>(node))
                found = bar;
            cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
            for (unsigned i = 0; children && i < children->count(); ++i)
                find(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
        };
        find(book->GetList()->GetItemAt(0));
        return found;
    }

    // Scrolled into view, the first row's comment editor takes a tap.
    void typeInCommentEditor(CWrongList* book) {
        ASSERT_NE(BarOf(book), nullptr);
        cocos2d::CCNode* editor = BarOf(book)->GetCommentEditor();
        ASSERT_NE(editor, nullptr);
        const cocos2d::CCPoint centre = editor->convertToWorldSpace(
            cocos2d::CCPoint(editor->getContentSize().width / 2, editor->getContentSize().height / 2));
        const cocos2d::CCPoint offset = book->GetList()->listView->getContentOffset();
        book->GetList()->listView->setContentOffset(cocos2d::CCPoint(offset.x, offset.y + 960 - centre.y),
                                                    false);
        harness.steps(2);
        tap(editor);
        harness.steps(2);
        ASSERT_EQ(CRichEdit::GetActiveEdit(), editor) << "a tap in the list reaches the editor";
    }

    void namesKnown() {
        names.names[vqtest::RecordingNames::Key(kClass, true)] = "Class 601";
        names.names[vqtest::RecordingNames::Key(kPupil, false)] = "Ada Pupil";
    }

    std::map<int, std::string> pages;
    // Explanation pages by question id and page.
    std::map<std::pair<int, int>, std::string> explanationPages;
    // Questions whose explanations are answered only once the server is released.
    std::set<int> explanationsHeld;
    std::string addExplanationReply = R"({"result":0,"data":77})";
    std::string explanationChangeReply = R"({"result":0})";
    std::string collectReply = R"({"result":0,"Msg":"41"})";
    std::string deleteReply = R"({"result":0})";
    std::string changeReply = R"({"result":0})";
    std::string repliesReply = R"({"result":0,"totals":0,"list":[]})";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::FakeDownloadImageNodes pictures;

private:
    std::mutex mutex_;
};

}  // namespace olderwrong
