// The school-news portal's column view fed 50 pages of 6 articles (300 rows) from a loopback news service,
// their update times in a random order, so that each arrival places its row among the others and the list
// is laid out again; beside building the same 300 rows once and sorting them once. An arrival is timed as
// the frame that handled it, divided by the arrivals it handled, on the wall clock.
#include "app/public/vqAppEntry.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CURI.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// A loopback server answers the news requests from the stage's shuffled times, and the benchmark
// opens the portal, asks for page after page and steps frames until the list holds the rows that
// page should bring. The cost of an arrival comes from the growth in row count across one frame,
// so no hook in the scene is needed. Afterwards the same articles go through one sort, one build
// and one layout in a second copy of the layout, and the two totals are compared. Start has to run
// before Open, because Open relies on the signed-in client and the served routes.
constexpr int kPages = 50;
constexpr int kPerPage = 6;
constexpr int kRows = kPages * kPerPage;
constexpr int kColumn = 31;
constexpr int kUser = 1201;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string Id(int n) {
    return "a" + std::to_string(n);
}

// A signed-in client whose news service serves one column of kRows articles, newest first by id, with
// update times shuffled.
class PortalStage : public vqtest::SignedInScreenFixture {
public:
    PortalStage() {
        std::vector<int64_t> times(kRows);
        // The times run from 1700000000 to 1700000299 without repeats, so sorting by time has one
        // possible result and ties play no part.
        std::iota(times.begin(), times.end(), int64_t{1700000000});
        // The fixed seed gives the same order on every run with the same standard library, which
        // keeps runs comparable.
        std::shuffle(times.begin(), times.end(), std::mt19937(7));
        m_times = times;
    }
    void TestBody() override {}
    void Start() {
        // The portal's layouts are the shipped ones.
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        startSignedIn(app, server, vqtest::SessionUser::teacher(kUser));
        Serve();
    }
    void Stop() {
        harness.director().popToRootScene();
        // Popping alone does not end the stop: frames are stepped until the portal is no longer
        // registered.
        harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; });
    }
    vqNewsVqzoHomeScene* Open() {
        // The column number here, in kColumn and in the Column and Detail replies is the same 31
        // written out separately; change them together.
        CURI params("vqapp://x?columnid=31");
        vqAppEntry entry;
        entry.appId = vqNewsVqzoHomeScene::kAppId;
        // This points at a local, so it holds good only until Open returns.
        entry.params = &params;
        cocos2d::CCScene* scene = vqNewsVqzoHomeScene::sceneFromApp(entry);
        harness.director().pushScene(scene);
        // Rows that arrive during this step are in the count before the timed loop begins, so they
        // add nothing to the totals.
        harness.step();
        return dynamic_cast<vqNewsVqzoHomeScene*>(scene->getUserObject());
    }
    size_t Rows(vqNewsVqzoHomeScene* home) { return home->GetArticles().size(); }
    // One frame; the time it took.
    Clock::duration Step() {
        const Clock::time_point start = Clock::now();
        harness.step();
        return Clock::now() - start;
    }
    // Both the server's replies and the single build take their articles from here, so the two
    // sides work on equal titles and times. n indexes m_times unchecked and must lie in 0 to kRows
    // - 1.
    vqNewsArticle Article(int n) const {
        vqNewsArticle article;
        article.informationid = Id(n);
        article.columnid = kColumn;
        article.title = "Article number " + std::to_string(n) + " of the school's sports week";
        article.updatetime = m_times[n];
        return article;
    }
    // Keeps a node on the running scene until the stage stops.
    void Hold(cocos2d::CCNode* node) {
        // A null node is let through, so the caller can load, hold and then check in one place.
        if (node)
            harness.director().getRunningScene()->addChild(node);
    }

private:
    void Serve() {
        server.on("POST", "/information/Column.ashx", [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(R"({"result":0,"data":[{"columnid":31,"name":"Life"}]})");
        });
        server.on("POST", "/information/Common.ashx", [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(R"({"result":0,"data":""})");
        });
        // One route serves several calls, told apart by the form field m; whatever is not a list
        // or an article request gets fixed read and comment counts.
        server.on("POST", "/information/Detail.ashx", [this](const vqtest::RecordedRequest& request) {
            const std::string method = request.formValue("m");
            if (method == "GetInformationList") {
                const int begin = std::atoi(request.formValue("begin").c_str());
                std::string ids;
                // The end is cut at kRows: begin 294 gives a294 to a299, and begin 300 gives an
                // empty array.
                for (int n = begin; n < std::min(kRows, begin + kPerPage); ++n)
                    ids += std::string(ids.empty() ? "" : ",") + "\"" + Id(n) + "\"";
                return vqtest::jsonReply(R"({"result":0,"total":)" + std::to_string(kRows) + R"(,"data":[)" +
                                         ids + "]}");
            }
            if (method == "GetInformationInfo") {
                // Skips the letter that Id puts in front, so "a17" gives 17.
                const int n = std::atoi(request.formValue("informationid").c_str() + 1);
                const vqNewsArticle article = Article(n);
                return vqtest::jsonReply(R"({"result":0,"data":{"informationid":")" + article.informationid +
                                         R"(","columnid":31,"title":")" + article.title +
                                         R"(","updatetime":)" + std::to_string(article.updatetime) + "}}");
            }
            return vqtest::jsonReply(R"({"result":0,"data":{"readcount":3,"commentcount":1}})");
        });
    }

    // Declared before server and so destroyed after it, because the Detail handler reads it
    // through this.
    std::vector<int64_t> m_times;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

void BM_PortalArrivalsAgainstOneSort(benchmark::State& state) {
    PortalStage stage;
    stage.Start();
    double total = 0, lastPage = 0, worst = 0, once = 0;
    for (auto _ : state) {
        vqNewsVqzoHomeScene* home = stage.Open();
        // A null home also ends as a null list, so the one check below covers both failures.
        auto* list = home ? dynamic_cast<CLCListView*>(home->FindControl("ListView_43")) : nullptr;
        if (!list) {
            state.SkipWithError("the portal did not open");
            return;
        }
        total = lastPage = worst = 0;
        for (int page = 0; page < kPages; ++page) {
            // The first page is not asked for here, since opening the portal brings it; later
            // pages need the list's event.
            if (page > 0)
                list->listView->Fire(CListView::kShowNext, nullptr, nullptr);
            // The limit is per page. A page that runs out of time ends its wait without an error,
            // and the row count after the loop reports the shortfall.
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
            while (stage.Rows(home) < static_cast<size_t>((page + 1) * kPerPage) && Clock::now() < deadline) {
                const size_t before = stage.Rows(home);
                const Clock::duration frame = stage.Step();
                const size_t arrived = stage.Rows(home) - before;
                // Frames that brought no row are time spent waiting for the server and are left
                // out of the sums.
                if (arrived == 0)
                    continue;
                // A 6 ms frame that took in 3 articles counts as 2 ms for the worst arrival, but
                // adds the whole 6 ms to the total.
                const double each = Ms(frame) / static_cast<double>(arrived);
                total += Ms(frame);
                worst = std::max(worst, each);
                // The last page is kept apart because its rows go into a list that already holds
                // about 294 others, the dearest case for placing a row.
                if (page == kPages - 1)
                    lastPage += Ms(frame);
            }
        }
        if (stage.Rows(home) != static_cast<size_t>(kRows)) {
            state.SkipWithError("not every article arrived");
            return;
        }
        // The same rows built once from the same templates and sorted once.
        cocos2d::CCNode* layout = LoadLayoutControlTree(vqNewsVqzoHomeScene::kLayout);
        stage.Hold(layout);
        auto* templates =
            layout ? dynamic_cast<CLCListView*>(CLCBase::AsControl(layout)->FindByName("ListView_43"))
                   : nullptr;
        CLCBase* one = templates ? templates->FindByName(vqNewsArticleCell::kOnePictureTemplate) : nullptr;
        CLCBase* three =
            templates ? templates->FindByName(vqNewsArticleCell::kThreePictureTemplate) : nullptr;
        if (!one || !three) {
            state.SkipWithError("the templates are missing");
            return;
        }
        // Into the list of a layout of its own: the portal's rows stay the portal's.
        one->retain();
        three->retain();
        one->removeFromParent();
        three->removeFromParent();
        // The clock starts after the layout is loaded and the templates are detached, so once
        // covers articles, sorting, rows and layout.
        const Clock::time_point start = Clock::now();
        std::vector<vqNewsArticle> articles;
        for (int n = 0; n < kRows; ++n)
            articles.push_back(stage.Article(n));
        std::stable_sort(
            articles.begin(), articles.end(),
            [](const vqNewsArticle& a, const vqNewsArticle& b) { return a.updatetime > b.updatetime; });
        for (size_t i = 0; i < articles.size(); ++i) {
            CLCBase* row = vqNewsArticleCell::Make(articles[i], one, three, {});
            row->SetLayoutOrder(static_cast<int>(i), 1, 0);
            templates->AddItem(row, -1);
        }
        // Sorting and layout run once, after the last row is in; this is what the arrivals are
        // measured against.
        templates->listView->SortCells(CompareControlOrder);
        templates->Relayout(0);
        once = Ms(Clock::now() - start);
        one->release();
        three->release();
        stage.Stop();
    }
    // The sum holds whole frames, so it is divided by the page's articles: 12 ms over 6 articles
    // reports 2 ms.
    state.counters["arrival_ms_last_page"] = lastPage / kPerPage;
    state.counters["arrival_ms_worst"] = worst;
    state.counters["arrivals_total_ms"] = total;
    state.counters["once_ms"] = once;
    state.counters["times_once"] = once > 0 ? total / once : 0;
}
// One iteration already covers all the pages. Its own time includes the waiting frames, so the
// counters are the figures to read.
BENCHMARK(BM_PortalArrivalsAgainstOneSort)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
