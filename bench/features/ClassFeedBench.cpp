// A class feed page of 5 posts with 9 pictures each and an activity page of 5 works, turned into the feed's
// entries (read into their own fields, as the screen merges a page; the item documents are written when a
// cell is first made) and the cells' picture lists, beside parsing the same reply bytes with vqJson alone.
// Both sides parse the bytes themselves; the entries and lists are freed within their round. And the 100th
// page of 5 post cells appended to a tab list beside the first page, on the headless engine with the shipped
// layout. And a feed of 10,000 posts (2,000 pages) scrolled from its top to its end at half a view a frame,
// beside a plain list of as many rows of the same heights: the longest and the p99 frame of each, and the
// last page's append against the first's.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "bench/AlternatingRounds.h"
#include "bench/FrameTimes.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "testing/EngineHarness.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"
#include "features/classmoments/vqClassFeedCache.h"
#include "features/classmoments/vqClassFeedItems.h"
#include "features/classmoments/vqClassFeedPost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times three parts of the class feed: reading reply pages into entries, appending a page of cells
// to a long list, and scrolling a very long list. The first works on JSON texts alone, while the
// other two start an engine, load the shipped layout and clone cells from its panels through
// AppendPage. Each has a plainer counterpart to be measured against: a bare parse, an append to an
// empty list, and a list of simple label rows. The scroll also replaces the global UI clock and
// puts it back at the end.
constexpr int kRepeats = 20;

std::string SpacePage() {
    vqJson reply;
    reply.setInt("c", 200);
    vqJson* v = reply.getObject("v", true);
    for (int i = 0; i < 5; ++i) {
        std::string pictures;
        // Pictures are joined by a bar, each as path, width and height: i = 1, p = 2 gives
        // "class/601/photo-11.jpg,1280,960". The numbers run from 0 to 44 over the page, so no
        // path repeats.
        for (int p = 0; p < 9; ++p)
            pictures += (p ? "|" : "") + std::string("class/601/photo-") + std::to_string(i * 9 + p) +
                        ".jpg,1280,960";
        vqJson content;
        content.setString("content", "Our sports day: the relay, the long jump and the picnic after it.");
        content.setStdString("img", pictures);
        std::string contentText;
        // The content is written out as text and stored under content_value as a string, so it
        // stays a JSON text inside the JSON reply.
        content.toString(&contentText);
        auto* post = new vqJson();
        post->setInt("row_id", 1000 - i);
        post->setInt("user_id", 2001 + i);
        post->setInt("class_id", 601);
        post->setString("in_time", "2026-12-01 10:00:00.000");
        post->setInt("thumb_up_num", 3);
        std::vector<int> likers{2001, 2002, 2003};
        post->addIntVector("thumb_up_list", &likers);
        post->setInt("comments_num", 4);
        post->setInt("category", 201);
        post->setStdString("content_value", contentText);
        v->appendObjectToArray("v1", post, true);
    }
    std::string text;
    reply.toString(&text);
    return text;
}

// Here too the work's content is a JSON text within a string, hence the backslashes before its
// quotes; the raw literals keep them as they stand. The works get ids 300 to 304.
std::string ActivityPage() {
    std::string works;
    for (int i = 0; i < 5; ++i) {
        works +=
            (i ? "," : "") + std::string(R"({"ua_id":)") + std::to_string(300 + i) +
            R"(,"active_id":7,"user_id":2001,"good":2,"cnt_comment":1,"active_name":"Spring","submit_time":1798711200,)"
            R"("ua_content":"{\"name\":\"My garden\",\"main\":{\"type\":20,\"rsc\":\"m.png\",\"w\":300,\"h\":200},)"
            R"(\"attachment\":{\"imagelist\":[{\"rsc\":\"a.png\",\"w\":50,\"h\":60},{\"rsc\":\"b.png\",\"w\":70,\"h\":80}]}}"})";
    }
    return R"({"result":0,"data":[)" + works + "]}";
}

// Built on the first call and kept, so later rounds pay only for parsing it.
const std::string& spacePage() {
    static const std::string page = SpacePage();
    return page;
}

const std::string& activityPage() {
    static const std::string page = ActivityPage();
    return page;
}

// Each repeat starts with an empty cache and parses both replies afresh. Posts and works end up in
// the same cache, which frees them when the repeat ends.
void FeedItems() {
    for (int round = 0; round < kRepeats; ++round) {
        vqClassFeedCache cache;
        vqJson reply;
        reply.parse(spacePage().c_str());
        for (vqJsonNode* node : *reply.getObject("v", false)->getArray("v1")) {
            std::unique_ptr<vqClassFeedPost> post = vqClassFeedPost::Read(node->getObject());
            // Has to come before the append, which moves the post away and leaves the pointer
            // null.
            benchmark::DoNotOptimize(vqClassFeed::ParsePictures(post->Pictures()));
            cache.Append(std::move(post));
        }
        vqJson works;
        works.parse(activityPage().c_str());
        for (vqJsonNode* node : *works.getArray("data")) {
            auto work = std::make_unique<CClassMomentsActivityInfo>();
            // A work that fails to parse isn't appended and is freed at the end of this pass.
            if (work->ParseJson(node->getObject()))
                cache.Append(std::move(work));
        }
        benchmark::DoNotOptimize(cache.Size());
    }
}

// Parses the same two texts as often as FeedItems does, so the difference between the sides is the
// cost of making entries and picture lists.
void ParseAlone() {
    for (int round = 0; round < kRepeats; ++round) {
        vqJson space;
        benchmark::DoNotOptimize(space.parse(spacePage().c_str()));
        vqJson works;
        benchmark::DoNotOptimize(works.parse(activityPage().c_str()));
    }
}

void BM_ClassFeedItemsAgainstBareParse(benchmark::State& state) {
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, FeedItems, ParseAlone, {.clock = bench::RoundClock::ThreadCpu});
    // A round covers 20 page pairs, so its time is divided by that: 0.004 s is 4000 us, or 200 us
    // a pair.
    state.counters["us_per_page_pair"] = medians.ours * 1e6 / kRepeats;
    state.counters["bare_parse_us_per_page_pair"] = medians.theirs * 1e6 / kRepeats;
    state.counters["times_the_bare_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_ClassFeedItemsAgainstBareParse)->Unit(benchmark::kMillisecond)->Iterations(40);

// The cell templates of the feed's layout, taken out once.
struct CellTemplates {
    // Holds one reference once load has retained it; the panels and the content are found inside
    // this tree and are valid only as long as it is.
    CLCBase* root = nullptr;
    vqClassMomentsCellTemplates panels;
    CLCBase* content = nullptr;

    // Returns false if the layout, the content or one of the toolbar, comments and likes panels is
    // missing. The gap and more panels may be null and don't make it fail.
    bool load() {
        root = CLCBase::AsControl(LoadLayoutControlTree("ui/ClassMoments/home.json"));
        if (!root)
            return false;
        // Keeps the tree beyond this call, as the found panels are plain pointers into it.
        root->retain();
        content = root->FindByName("Panel_two");
        panels.toolbar = root->FindByName("Panel_time");
        panels.comments = root->FindByName("Panel_51");
        panels.likes = root->FindByName("Panel_zan");
        panels.gap = root->FindByName("Panel_blank");
        panels.more = root->FindByName("Panel_85");
        return content && panels.toolbar && panels.comments && panels.likes;
    }
    // Also covers a load that failed after the retain, since root is set by then.
    ~CellTemplates() {
        if (root)
            root->release();
    }
};

// Adds five posts and then reloads the list once for the whole page.
void AppendPage(CListView* list, const CellTemplates& templates, int page) {
    for (int i = 0; i < 5; ++i) {
        vqJson item;
        // Ids fall from newest to oldest and never repeat between pages: page 0 has 100000 to
        // 99996, page 99 has 99505 to 99501, and page 1999 ends at 90001.
        const int row = 100000 - page * 5 - i;
        item.parse(("{\"row_id\":" + std::to_string(row) +
                    R"(,"user_id":2002,"class_id":601,"publish_time":"2026-12-01 10:00:00","category":201,)"
                    R"("object":[{"type":1,"text":"Sports day"},{"type":2,"text":"Sports day","images":")"
                    R"(a.png,640,480|b.png,640,480|c.png,640,480"}]})")
                       .c_str());
        vqClassMomentsCellArgs args;
        // The item lives for this pass of the loop only.
        args.item = &item;
        // Each cell gets its own copy of the content, while the other panels are handed over as
        // shared templates.
        args.content = CLCBase::Clone(templates.content);
        args.templates = templates.panels;
        args.list = list;
        args.category = 201;
        // A post whose cell can't be made is left out, so the list may then hold fewer than five
        // rows for the page.
        if (vqClassMomentsCell* cell = vqClassMomentsCell::create(args))
            list->AddNode(cell);
    }
    list->ReloadKeepPosition();
}

// The scene holds the list as its child, so callers keep a plain pointer and drop the list with
// removeFromParent.
CListView* MakeList(cocos2d::CCScene* scene) {
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1080, 1500), CListView::kDirectionVertical, 5);
    scene->addChild(list);
    return list;
}

void BM_HundredthPageOfCellsAgainstTheFirst(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    // Declared after the harness, so it is destroyed first and releases the layout while the
    // engine is still there.
    CellTemplates templates;
    if (!templates.load()) {
        state.SkipWithError("the feed's layout lacks its cell templates");
        return;
    }
    CListView* full = nullptr;
    CListView* empty = nullptr;
    // Builds a new list of 99 pages, so that the append measured next is the hundredth; without it
    // the list would grow from round to round.
    const auto prepare = [&] {
        if (full)
            full->removeFromParent();
        full = MakeList(scene);
        for (int page = 0; page < 99; ++page)
            AppendPage(full, templates, page);
        harness.step();
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { AppendPage(full, templates, 99); },
        [&] {
            if (empty)
                empty->removeFromParent();
            // A new list each time, so page 0 always meets an empty one. Making it is part of this
            // side's round.
            empty = MakeList(scene);
            AppendPage(empty, templates, 0);
        },
        {.prepare = prepare});
    state.counters["ms_hundredth_page"] = medians.ours * 1e3;
    state.counters["ms_first_page"] = medians.theirs * 1e3;
    // Shows whether an append gets dearer as the list grows: near 1 means that the 495 rows
    // already there cost little.
    state.counters["times_the_first_page"] = 1 / medians.speedup;
}
BENCHMARK(BM_HundredthPageOfCellsAgainstTheFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kFeedPages = 2000;

// Rows of given heights, each a label of the post's text in a node of that size: the plain list beside the
// feed.
class PlainRows : public vqListViewCellDelegate {
public:
    // Takes one height for each row, in row order. A row's id is its index here, so ids must run
    // from 0 to one less than the number of heights.
    explicit PlainRows(std::vector<float> heights) : heights_(std::move(heights)) {}
    float GetCellHeight(vqListViewCellNodeData* data) override { return heights_[static_cast<size_t>(data->GetId())]; }
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(cocos2d::CCSize(1080, heights_[static_cast<size_t>(data->GetId())]));
        node->addChild(cocos2d::CCLabelTTF::create("Sports day", "Microsoft YaHei", 32));
        return node;
    }
    // Treats all rows as equal, as they are added in the order wanted.
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

private:
    std::vector<float> heights_;
};

// The lists' clock, a frame on at each step, so that their release passes come as often as at 60 frames a
// second however fast the frames are made here.
int64_t g_feedNowMs = 1'800'000'000'000;
int64_t FeedNow() { return g_feedNowMs; }

// Scrolls from the top to the end at half a view a frame; the time of each frame.
std::vector<double> ScrollToTheEnd(vqtest::EngineHarness& harness, CListView* list) {
    std::vector<double> frames;
    // Starts from the top whatever the list's offset was, and the step after it settles that jump
    // outside the timed frames.
    list->ScrollToBeginning(false);
    harness.step();
    // The end is read anew for each frame, so the loop follows the list should its length change
    // on the way.
    while (list->getContentOffset().y < list->maxContainerOffset().y) {
        const auto start = vqbench::FrameClock::now();
        const float next = list->getContentOffset().y + list->getViewSize().height / 2;
        // The limit lands the last frame exactly on the end, which is what ends the loop. With a
        // view of 1500 and an end at 10000 the offsets are 750, 1500 and so on to 9750, then
        // 10000: 14 frames.
        list->setContentOffset(cocos2d::CCPoint(0, std::min(list->maxContainerOffset().y, next)), false);
        // The clock moves before the step, so the step already sees the new time.
        g_feedNowMs += 17;
        harness.step();
        frames.push_back(vqbench::MsSince(start));
    }
    return frames;
}

void BM_FeedOfTenThousandPostsScrolled(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    CellTemplates templates;
    if (!templates.load()) {
        state.SkipWithError("the feed's layout lacks its cell templates");
        return;
    }
    // Set before the lists are made, so that they run on the stepped clock from the start.
    SetUiNowMsSource(&FeedNow);
    std::vector<double> ours;
    std::vector<double> plain;
    double firstPageMs = 0;
    double lastPageMs = 0;
    for (auto _ : state) {
        CListView* feed = MakeList(scene);
        for (int page = 0; page < kFeedPages; ++page) {
            const auto start = vqbench::FrameClock::now();
            AppendPage(feed, templates, page);
            // Only the first and the last append are kept, to compare a page added to an empty
            // list with one added after 9,995 posts.
            if (page == 0)
                firstPageMs = vqbench::MsSince(start);
            if (page + 1 == kFeedPages)
                lastPageMs = vqbench::MsSince(start);
        }
        harness.step();
        const std::vector<double> frames = ScrollToTheEnd(harness, feed);
        ours.insert(ours.end(), frames.begin(), frames.end());
        std::vector<float> heights;
        // Read while the feed still exists; the plain list gets the same heights in the same
        // order, so both scroll the same distance.
        for (int i = 0; i < feed->GetCellCount(); ++i)
            heights.push_back(feed->GetCellAt(i)->GetSize().height);
        feed->removeFromParent();
        // Drains the autorelease pool, so that the feed's leftovers aren't freed during the plain
        // list's frames.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();

        // Must outlive the list that uses it as its delegate, which is why that list is removed
        // before the end of this pass.
        PlainRows rows(std::move(heights));
        CListView* peer = MakeList(scene);
        peer->SetDelegate(&rows);
        // Ids 0 to 9999 index the heights directly, so the feed must have held a cell for every
        // post.
        for (int i = 0; i < kFeedPages * 5; ++i)
            peer->AddCell(vqListViewCellNodeData::createWithId(i));
        peer->Reload();
        harness.step();
        const std::vector<double> peerFrames = ScrollToTheEnd(harness, peer);
        plain.insert(plain.end(), peerFrames.begin(), peerFrames.end());
        peer->removeFromParent();
        harness.step();
    }
    // max_element returns the end of an empty list, which must not be read.
    state.counters["frame_ms_max"] = ours.empty() ? 0 : *std::max_element(ours.begin(), ours.end());
    state.counters["frame_ms_p99"] = vqbench::P99(ours);
    state.counters["plain_frame_ms_p99"] = vqbench::P99(plain);
    // Guards against dividing by zero; 6 ms against 4 ms gives 1.5.
    state.counters["x_plain"] = vqbench::P99(plain) > 0 ? vqbench::P99(ours) / vqbench::P99(plain) : 0;
    state.counters["first_page_ms"] = firstPageMs;
    state.counters["last_page_ms"] = lastPageMs;
    // The clock source is global, so it is put back for whatever runs next.
    SetUiNowMsSource(nullptr);
}
BENCHMARK(BM_FeedOfTenThousandPostsScrolled)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
