/*
 * Scripts replies on the fake HTTP server, loads and saves a book's resource lists against them,
 * and checks the resulting groups and the request bodies the server recorded. A list is created,
 * retained by the fixture and given a shared event recorder; Load or Save then starts a request,
 * and the harness steps frames until the recorder receives the list's event id. Three kinds of
 * list are covered: the user's own stored list, the resource centre and lesson preparations. Later
 * tests reach the same stored list through the book and through the running class book scene,
 * where idle changes are saved.
 */
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/ebook/rsc/CBookKPRscFromBeike.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscFromRsc.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <string>
#include <vector>

namespace {

// What a list reported on its event.
class ListEvents : public cocos2d::CCObject {
public:
    // Keeps the event ids in the order they came; the sender's other arguments are not looked at.
    bool On(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

using ebooktest::Quoted;

// "type: path, path | type: ..." of the list's groups.
std::string Groups(const CBookKPRsc* list) {
    std::string out;
    for (const CBookKPRscGroup* group : list->GetGroups()) {
        // The space is written before each path, so a group reads "5: a.mp4 b.mp4" and a group
        // without resources would read "5:".
        out += (out.empty() ? "" : " | ") + std::to_string(group->GetType()) + ":";
        for (const CBookRscBase* rsc : group->GetResources())
            out += std::string(" ") + rsc->GetPath();
    }
    return out;
}

// Holds the lists a test creates until TearDown and gives them one recorder. Because the recorder
// is shared, a test with several lists clears or counts its ids to tell their events apart.
class KPResourceList : public ebooktest::EbookScreen {
protected:
    template <class List>
    List* held(List* list) {
        // A list from create() is autoreleased and could go while frames are stepped, so the
        // fixture takes its own reference and gives it back in TearDown.
        list->retain();
        lists.push_back(list);
        list->SetHandler(&events, event_selector(ListEvents::On), nullptr);
        return list;
    }
    void TearDown() override {
        for (CBookKPRsc* list : lists)
            list->release();
    }
    // Starts a load and steps until one more event has come. A refused Load gives false at once,
    // without waiting.
    bool loadAndWait(CBookKPRsc* list) {
        // Counted before Load, so an event fired inside Load itself ends the wait too.
        const size_t before = events.ids.size();
        return list->Load() && harness.stepUntil([&] { return events.ids.size() > before; });
    }
    std::vector<CBookKPRsc*> lists;
    ListEvents events;
};

TEST_F(KPResourceList, TheOwnListReadsLegacyVideosOnceAndSavesItsGroups) {
    // The video a.mp4 stands under both "video" and "weike" and must come out once. The item of
    // medtype 9 and the one with an absolute path must not come out at all, which leaves p.doc
    // alone in group 1.
    const std::string content =
        R"({"kpid":31,"video":{"list":[{"medtype":5,"rsc":"a.mp4"}]},"weike":{"list":[{"medtype":5,"rsc":"a.mp4"},)"
        R"({"medtype":5,"rsc":"b.mp4"}]},"jiaoan":{"list":[{"medtype":1,"rsc":"p.doc"},{"medtype":9,"rsc":"x"},)"
        R"({"medtype":1,"rsc":"/etc/passwd"}]}})";
    // The stored list travels as JSON text inside a JSON string, hence the quoting.
    server.on("POST", "/ebook/get_beike",
              vqtest::jsonReply(R"({"result":0,"data":{"content":)" + Quoted(content) + "}}"));
    server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":0})"));
    CBookKPRscFromKV* own = held(CBookKPRscFromKV::create());
    // The list asks with id 30, but the content answers with kpid 31. The list takes over 31, and
    // the later save goes out under it as index_id.
    own->SetKPId(30, CBookKPRscFromKV::kSelection, 0);
    ASSERT_TRUE(loadAndWait(own));
    EXPECT_EQ(std::vector<int>{CBookKPRsc::kLoaded}, events.ids);
    EXPECT_EQ("1: p.doc | 5: a.mp4 b.mp4", Groups(own));
    EXPECT_EQ(31u, own->id);
    EXPECT_EQ(4, own->GetSourceCode());
    vqJson asked;
    ASSERT_TRUE(asked.parse(server.requestsTo("/ebook/get_beike")[0].body.c_str()));
    EXPECT_EQ(7001, asked.getInt("user_id", 0));
    EXPECT_EQ(1, asked.getInt("rec_type", 0));
    EXPECT_EQ("Plans", own->GetGroups()[0]->GetResources()[0]->GetKindLabel());

    // Touch marks the list changed; the reply to the save clears the mark again.
    own->Touch();
    ASSERT_TRUE(own->Save(false));
    ASSERT_TRUE(harness.stepUntil([&] { return events.ids.size() == 2; }));
    EXPECT_EQ(CBookKPRsc::kSaved, events.ids[1]);
    EXPECT_FALSE(own->changed);
    vqJson saved;
    ASSERT_TRUE(saved.parse(server.requestsTo("/ebook/add_beike")[0].body.c_str()));
    EXPECT_EQ(31, saved.getInt("index_id", 0));
    // The legacy "weike" entry is not written back: its video has moved into "video". Missing
    // sizes and durations are saved as 0, and the two items refused on load are gone from the
    // saved text.
    EXPECT_STREQ(
        R"({"kpid":31,"jiaoan":{"list":[{"medtype":1,"rsc":"p.doc"}]},)"
        R"("video":{"list":[{"medtype":5,"rsc":"a.mp4","w":0,"h":0,"d":0,"preview":"","pw":0,"ph":0},)"
        R"({"medtype":5,"rsc":"b.mp4","w":0,"h":0,"d":0,"preview":"","pw":0,"ph":0}]}})",
        saved.getString("content", ""));
}

TEST_F(KPResourceList, AFailedOwnLoadIsReportedButNeverSavedOver) {
    // Three ways to fail: a result other than 0, an HTTP error whose body still says 0, and a good
    // envelope around content that does not parse.
    const struct {
        const char* name;
        vqtest::CannedReply reply;
    } cases[] = {
        {"result", vqtest::jsonReply(R"({"result":3})")},
        {"status", vqtest::jsonReply(R"({"result":0})", 500)},
        {"content", vqtest::jsonReply(R"({"result":0,"data":{"content":"{not json"}})")},
    };
    for (const auto& c : cases) {
        server.on("POST", "/ebook/get_beike", c.reply);
        // The ids of the former case's list are dropped, as the recorder is shared by the lists.
        events.ids.clear();
        CBookKPRscFromKV* own = held(CBookKPRscFromKV::create());
        own->SetKPId(30, CBookKPRscFromKV::kFavourites, 0);
        ASSERT_TRUE(loadAndWait(own)) << c.name;
        EXPECT_EQ(std::vector<int>{CBookKPRsc::kLoaded}, events.ids) << c.name;
        // A failed load also sets loaded, so that flag means the attempt has ended.
        // IsLoadSucceeded is what tells a list that was read from one that was not.
        EXPECT_TRUE(own->loaded) << c.name;
        own->Touch();
        EXPECT_FALSE(own->Save(true)) << c.name;
    }
    // Touch made each list look changed, so it is the failed load alone that kept Save from
    // sending.
    EXPECT_TRUE(server.requestsTo("/ebook/add_beike").empty());

    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
    CBookKPRscFromKV* empty = held(CBookKPRscFromKV::create());
    ASSERT_TRUE(loadAndWait(empty));
    EXPECT_TRUE(empty->IsLoadSucceeded()) << "a list that loaded empty may be saved";
}

TEST_F(KPResourceList, SavesGoOneAtATimeAndAnEditDuringASaveStaysUnsaved) {
    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
    // Each save's reply waits for its own gate, so the state between the two can be seen. On the way out
    // (an assertion may end the test early) the gates open and the server stops before they go: a reply
    // still inside acquire() must not outlive its semaphore.
    struct Gates {
        // The destructor's body runs before the semaphores are destroyed, which gives the order
        // needed: open the gates, stop the server, then let the semaphores go. A gate is released
        // at most twice, once by the test and once here, which stays within the maximum of 4.
        vqtest::FakeHttpServer& server;
        std::atomic<int> saves{0};
        std::counting_semaphore<4> first{0};
        std::counting_semaphore<4> second{0};
        ~Gates() {
            first.release();
            second.release();
            server.stop();
        }
    } gates{server};
    // The handler blocks in acquire() while the test goes on stepping, so it runs on another
    // thread and its counter is atomic. The first save reads 0 and waits at the first gate; the
    // next reads 1 and waits at the second.
    server.on("POST", "/ebook/add_beike", [&gates](const vqtest::RecordedRequest&) {
        (gates.saves++ == 0 ? gates.first : gates.second).acquire();
        return vqtest::jsonReply(R"({"result":0})");
    });
    CBookKPRscFromKV* own = held(CBookKPRscFromKV::create());
    ASSERT_TRUE(loadAndWait(own));
    own->Touch();
    ASSERT_TRUE(own->Save(false));
    // Two requests are the load and the first save. Waiting for both makes sure that the next edit
    // falls inside the first save.
    ASSERT_TRUE(server.waitForRequests(2));
    own->Touch();
    // Save accepts the call although nothing can be sent yet; the list remembers that another save
    // is due.
    ASSERT_TRUE(own->Save(false));
    harness.step(0);
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_beike").size()) << "the second save waits for the first";
    gates.first.release();
    // The second save starts by itself when the first reply is in; no further Save call is made.
    // It is still held at its gate, so the list must count as changed here.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ebook/add_beike").size() == 2; }));
    EXPECT_TRUE(own->changed) << "the edit after the first save is not saved by its reply";
    gates.second.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !own->IsSaving(); }));
    EXPECT_FALSE(own->changed);

    server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":5,"msg":"no"})"));
    own->Touch();
    // Clears the load and save events recorded so far, so the wait below ends on the failed save.
    events.ids.clear();
    ASSERT_TRUE(own->Save(true));
    ASSERT_TRUE(harness.stepUntil([&] { return !events.ids.empty(); }));
    EXPECT_EQ(std::vector<int>{CBookKPRsc::kSaveFailed}, events.ids);
    EXPECT_TRUE(own->changed) << "a failed save, even an interactive one, is tried again by the next flush";
}

// The book's idle flush comes every second and may meet a slow save of the list it finds changed.
TEST_F(KPResourceList, ASaveAskedForDuringASaveOfTheSameListSendsNothingMore) {
    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
    vqtest::CannedReply saved = vqtest::jsonReply(R"({"result":0})");
    // The reply is held back until server.release(), which keeps the first save open while the
    // second is asked for.
    saved.holdUntilReleased = true;
    server.on("POST", "/ebook/add_beike", saved);
    CBookKPRscFromKV* own = held(CBookKPRscFromKV::create());
    ASSERT_TRUE(loadAndWait(own));
    own->Touch();
    ASSERT_TRUE(own->Save(false));
    ASSERT_TRUE(server.waitForRequests(2));
    // Unlike the test above there is no Touch between the two saves, so the one under way already
    // carries the list as it stands.
    ASSERT_TRUE(own->Save(false));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !own->changed; }));
    // Checked as soon as the list is unchanged: a second save waiting its turn would show as
    // IsSaving here.
    EXPECT_FALSE(own->IsSaving()) << "the list as it stands was saved once";
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_beike").size());
}

TEST_F(KPResourceList, TheResourceCentreAsksOnlyForRecordsWithoutContent) {
    // The file's ending can override the record's type: clip.mp4 stands beside plan.doc under 700
    // but comes out in group 5. A type given as the string "801" works like a number, while the
    // documents under 0 and 5000 are left out.
    const std::string newForm =
        R"([{"type":700,"doclist":[{"rsc":"plan.doc","name":"Plan.doc"},{"rsc":"clip.mp4"}]},)"
        R"({"type":"801","doclist":[{"rsc":"s.mp3"}]},{"type":0,"doclist":[{"rsc":"z.doc"}]},)"
        R"({"type":5000,"doclist":[{"rsc":"q.doc"}]},{"type":905,"doclist":[{"rsc":"t.pdf"}]}])";
    // The old form has named sections, either with one file directly ("weike") or with a doclist.
    // From "sucai", m.jpg goes to group 3 and m.zip to group 7, while m.exe is dropped, as is the
    // entry with an empty path under "kejian".
    const std::string oldForm =
        R"({"weike":{"rsc":"w.mp4"},"sucai":{"doclist":[{"rsc":"m.jpg"},{"rsc":"m.zip"},{"rsc":"m.exe"}]},)"
        R"("kejian":{"doclist":[{"rsc":"k.ppt"},{"rsc":""}]}})";
    // Record 3 comes without content and must be asked for by id. The record of id 0 must not lead
    // to a detail request.
    server.on("POST", "/resc/v2/Resource/GetResList",
              vqtest::jsonReply(R"({"result":0,"data":{"LstResource":[{"res_id":1,"content":)" +
                                Quoted(newForm) + R"(},{"res_id":2,"is_old":1,"content":)" + Quoted(oldForm) +
                                R"(},{"res_id":3},{"res_id":0,"content":"[]"}]}})"));
    server.on("POST", "/resc/v2/Resource/GetResDetail",
              vqtest::jsonReply(R"({"result":0,"data":{"Resource":{"res_id":3,"content":)" +
                                Quoted(R"([{"type":803,"doclist":[{"rsc":"d.jpg"}]}])") + "}}}"));
    CBookKPRscFromRsc* centre = held(CBookKPRscFromRsc::create());
    centre->SetQuery(50, 0, 1, 9, 0, 0);
    ASSERT_TRUE(loadAndWait(centre));
    // One event for the whole load, although it took a list request and a detail request.
    EXPECT_EQ(std::vector<int>{CBookKPRsc::kLoaded}, events.ids);
    // Groups stand in the order their first resource was met. So w.mp4 from record 2 joins group
    // 5, opened by record 1, and d.jpg from the later detail reply follows m.jpg in group 3.
    EXPECT_EQ("1: plan.doc | 5: clip.mp4 w.mp4 | 4: s.mp3 | 6: t.pdf | 3: m.jpg d.jpg | 7: m.zip | 2: k.ppt",
              Groups(centre));
    EXPECT_EQ(7, centre->GetSourceCode());
    const auto details = server.requestsTo("/resc/v2/Resource/GetResDetail");
    ASSERT_EQ(1u, details.size());
    EXPECT_EQ("resId=3", details[0].query);
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/resc/v2/Resource/GetResList")[0].body.c_str()));
    EXPECT_EQ(50, body.getInt("StartIndex", 0));
    EXPECT_EQ(1, body.getInt("AreaType", 0));
    EXPECT_EQ(40, body.getInt("pageSize", 0));
    // The second argument keeps findNode from creating the node it looks for; a null result means
    // the field was not sent.
    EXPECT_EQ(nullptr, body.findNode("SortType", false));
    CBookRscBase* plan = centre->FindResourceByPath("plan.doc", nullptr);
    ASSERT_NE(nullptr, plan);
    // The document's ending is cut from the name shown, while the path keeps it.
    EXPECT_EQ("Plan", plan->name);
    ASSERT_NE(nullptr, plan->GetOrigin());
    EXPECT_EQ(1, plan->GetOrigin()->resourceId);
    auto* clip = centre->FindResourceByPath("clip.mp4", nullptr);
    vqJson clipForm;
    clip->ToJson(clipForm, false);
    EXPECT_EQ(640, clipForm.getInt("w", 0)) << "a video without its size gets the default";
    EXPECT_EQ(1000, clipForm.getInt("d", 0));
}

TEST_F(KPResourceList, AnEmptyCentreReplyAndAUsersOwnUploadsAreTold) {
    server.on("POST", "/resc/v2/User/GetUserResListYun", vqtest::jsonReply(R"({"result":0,"data":{}})"));
    CBookKPRscFromRsc* mine = held(CBookKPRscFromRsc::create());
    // With a user id in the second place the list asks another address, for that user's own
    // uploads, and its source code becomes 6 instead of 7.
    mine->SetQuery(0, 7001, 0, 0, 0, 0);
    ASSERT_TRUE(loadAndWait(mine));
    EXPECT_EQ(std::vector<int>{CBookKPRsc::kLoadedEmpty}, events.ids);
    EXPECT_EQ(6, mine->GetSourceCode());
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/resc/v2/User/GetUserResListYun")[0].body.c_str()));
    EXPECT_EQ(5, body.getInt("ActType", 0));
    EXPECT_TRUE(body.getBool("isMyself", false));
    // The first argument was 0, and no StartIndex goes out for it.
    EXPECT_EQ(nullptr, body.findNode("StartIndex", false));
}

TEST_F(KPResourceList, LessonPreparationsNeedExactlyOneOwnerAndGroupTheirItems) {
    CBookKPRscFromBeike* query = held(CBookKPRscFromBeike::create());
    // The last two arguments name the owner: both set (3 and 4) or neither set is refused. The
    // third alone makes the list a school preparation.
    EXPECT_FALSE(query->SetQuery(5, 3, 4));
    EXPECT_FALSE(query->SetQuery(5, 0, 0));
    ASSERT_TRUE(query->SetQuery(5, 0, 4));
    EXPECT_EQ(CBookKPRsc::kSchoolPreparation, query->origin);
    ASSERT_TRUE(query->SetQuery(5, 1, 0));
    EXPECT_EQ(12, query->GetSourceCode());

    // Item by item: the numbers 41 and 42 become one resource with the path "41,42.test", the
    // picture, film and document keep their paths, type 9 is skipped and the empty type 5 adds
    // nothing.
    const std::string items =
        R"([{"type":8,"content":[41,42]},{"type":1,"subType":"pic","content":[{"name":"Map","res":"map.jpg","width":8,"height":6}]},)"
        R"({"type":4,"content":[{"name":"Film","res":"f.mp4","poster":"f.jpg","width":320,"height":240,"duration":9000}]},)"
        R"({"type":2,"content":[{"name":"Notes.doc","res":"n.doc"}]},{"type":9,"content":[{"res":"skip.doc"}]},)"
        R"({"type":5,"content":[]}])";
    server.on("POST", "/preparation/Resource/GetList",
              vqtest::jsonReply(
                  R"({"result":0,"data":{"Data":[{"id":70,"TeacherId":0,"content":)" + Quoted(items) +
                  R"(},{"id":71,"content":""},{"id":72,"content":"[{\"type\":9,\"content\":[1]}]"}]}})"));
    ASSERT_TRUE(loadAndWait(query));
    EXPECT_EQ(std::vector<int>{CBookKPRsc::kLoaded}, events.ids);
    // Everything lands in the single group 9, whatever the item's type; records 71 and 72 add
    // neither a resource nor a group.
    EXPECT_EQ("9: 41,42.test map.jpg f.mp4 n.doc", Groups(query));
    EXPECT_EQ("Preparations", query->GetGroups()[0]->name);
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/preparation/Resource/GetList")[0].body.c_str()));
    // The default of -1 keeps a missing QueryType from passing as the expected 0.
    EXPECT_EQ(0, body.getInt("QueryType", -1));
    EXPECT_EQ(1, body.getInt("TeacherId", 0));
    EXPECT_EQ(5, body.getInt("index_id", 0));
    vqJson film;
    query->FindResourceByPath("f.mp4", nullptr)->ToJson(film, false);
    // The item's "poster" and "duration" come out as "preview" and "d" of the resource.
    EXPECT_STREQ("f.jpg", film.getString("preview", ""));
    EXPECT_EQ(9000, film.getInt("d", 0));
    EXPECT_EQ("Class test", query->FindResourceByPath("41,42.test", nullptr)->name);
}

TEST_F(KPResourceList, ACopyHoldsItsOwnGroupsSoTicksStayInTheCopy) {
    server.on("POST", "/ebook/get_beike",
              vqtest::jsonReply(R"({"result":0,"data":{"content":)" +
                                Quoted(R"({"image":{"list":[{"medtype":2,"rsc":"a.jpg"}]}})") + "}}"));
    CBookKPRscFromKV* book = held(CBookKPRscFromKV::create());
    ASSERT_TRUE(loadAndWait(book));
    CBookKPRscFromKV* working = held(CBookKPRscFromKV::create());
    // The copy never loads itself, yet it takes over the successful load of its source, as the
    // next check shows.
    ASSERT_TRUE(working->CopyFrom(book));
    EXPECT_TRUE(working->IsLoadSucceeded());
    vqJson picture;
    ASSERT_TRUE(picture.parse(R"({"medtype":2,"rsc":"b.jpg"})"));
    // False asks for an existing group only. The image group is there because the copy brought it
    // along.
    working->FindGroup(CBookKPRscGroup::kImage, false)
        ->AddUnique(CBookRscBase::CreateFromJson(picture, false));
    working->RemoveResource(working->FindResourceByPath("a.jpg", nullptr));
    EXPECT_EQ("3: b.jpg", Groups(working));
    EXPECT_EQ("3: a.jpg", Groups(book)) << "the book's list changes only when the copy is taken back";
    // FindResourceByPath also reports the group's type through its second argument, which may be
    // null.
    int type = 0;
    EXPECT_NE(nullptr, book->FindResourceByPath("a.jpg", &type));
    EXPECT_EQ(CBookKPRscGroup::kImage, type);
    EXPECT_EQ(nullptr, book->FindResourceByPath("", nullptr));
}

}  // namespace

namespace {

TEST_F(KPResourceList, TheBookKeepsOneSelectionPerChapterAndFlushesOnlyIdleChanges) {
    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
    server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":0})"));
    // Chapter 5 starts on page 1 and the next chapter on page 3, so pages 1 and 2 share chapter 5.
    // The chapter on page 3 has the id 0 and gets no list.
    CBookInfo* shown =
        book("[" + ebooktest::Page(1, "") + "," + ebooktest::Page(2, "") + "," + ebooktest::Page(3, "") + "]",
             R"([{"index_id":5,"name":"U","page":"1"},{"index_id":0,"name":"V","page":"3"}])");
    shown->retain();
    CBookKPRscFromKV* first = shown->GetKPResourceOfPage(shown->GetPages()[0]);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, shown->GetKPResourceOfPage(shown->GetPages()[1])) << "both pages belong to chapter 5";
    EXPECT_EQ(5u, first->id);
    EXPECT_EQ(CBookKPRscFromKV::kSelection, first->recordType);
    EXPECT_EQ(nullptr, shown->GetKPResourceOfPage(shown->GetPages()[2]))
        << "a chapter without an id has no list";

    // This list belongs to the book and not to the fixture, so it gets its handler by hand and is
    // not put among the held lists.
    first->SetHandler(&events, event_selector(ListEvents::On), nullptr);
    ASSERT_TRUE(loadAndWait(first));
    first->Touch();
    shown->FlushKPResources(true);
    harness.step(0);
    EXPECT_TRUE(server.requestsTo("/ebook/add_beike").empty()) << "a list just changed is not idle";
    // Sets the last change back by 10 instead of waiting, so the same flush call now finds the
    // list idle.
    first->changeTime -= 10;
    shown->FlushKPResources(true);
    ASSERT_TRUE(harness.stepUntil([&] { return !first->changed; }));
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_beike").size());
    shown->release();
}

}  // namespace

namespace {

// The teaching-tool menu takes the class book off the screen stack and pushes it back; its changed lists are
// still saved once idle.
TEST_F(KPResourceList, TheClassBookTakenOffAndBackStillSavesItsIdleLists) {
    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
    server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":0})"));
    CBookInfo* shown = book("[" + ebooktest::Page(1, "") + "]", R"([{"index_id":5,"name":"U","page":"1"}])");
    CClassBookScene* screen = open(shown);
    ASSERT_NE(nullptr, screen);
    auto* scene = static_cast<cocos2d::CCScene*>(screen->getParent());
    // Running another scene drops the first one; this reference keeps it alive until the director
    // holds it again through pushScene.
    scene->retain();
    runScene();
    harness.steps(2);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2);
    scene->release();

    CBookKPRscFromKV* list = shown->GetKPResourceOfPage(shown->GetPages()[0]);
    ASSERT_NE(nullptr, list);
    list->SetHandler(&events, event_selector(ListEvents::On), nullptr);
    ASSERT_TRUE(loadAndWait(list));
    list->Touch();
    list->changeTime -= 10;
    // No flush is called here. The save has to come from the scene's own timer, which must be
    // running again after the scene left the stack and came back.
    harness.advance(6);
    ASSERT_TRUE(harness.stepUntil([&] { return !list->changed; }));
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_beike").size());
}

}  // namespace
