// A 400-page textbook in the class book's two-page view, beside the engine's table view of plain sprites of
// the same page picture, and its detail reply parsed into the book beside a plain JSON parse of the same
// text, in the same run:
//
// BM_TwoPageBookAgainstPlainTable: the book opens in the class book scene and pages through every spread
// at 60 frames a second of simulated time, forwards to the last and back to the first, three times over,
// page controls being made only for the cells that show (with the page memory kept on every page, as on
// screen). The plain side is a horizontal table of 400 cells of one sprite each, offset one spread a
// frame the same way, in the same screen where the book view stood (hidden): both frames draw the same
// side bars around their pages. Every page shows the same local picture on both sides. The same two again
// alone, each the only thing in a bare scene of the window's size, without the class book's bars (the
// "alone_" counters).
//
// BM_ScrollBookAgainstPlainList: the same book in the class book's scrolling column, one page further a
// frame, against a vertical table of 400 cells of one sprite each, of the column's page size.
//
// Both book views lie under the whiteboard's page board, which follows the pages every frame.
//
// BM_DetailParseAgainstPlainJson: the book's page list (four chants a page) and chapter tree (40 units of
// five lessons) read into a `CBookInfo`, against parsing the same text alone; both times end with the parsed
// text freed, and the book is let go untimed before the next round.
//
// Rounds alternate which goes first; each counter is the median over the rounds. A frame takes microseconds
// here, so a round's worst frames are mostly the machine's doing: a round of the two-page view has 1,200
// frames a side, so its 99th percentile is not one unlucky frame.
// `p99_ms` is the book's 99th percentile frame (the aim is under 16), `x_plain` that frame over the plain
// table's (the aim is at most 1.5), `p50_ms` and `plain_p50_ms` the median frames; `x_plain_alone`,
// `alone_p99_ms`, `alone_plain_p99_ms`, `alone_p50_ms` and `alone_plain_p50_ms` the same alone; `parse_ms`,
// `plain_parse_ms` and `x_plain_parse` (the aim is at most 2) the parse.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCTableView.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "base/vqJson.h"
#include "bench/FrameTimes.h"
#include "bench/SignedInStage.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/view/CBookTableView.h"
#include "features/ebook/view/CBookView.h"
#include "ui/widgets/CListView.h"
#include "features/teachtool/board/view/vqWhiteBoardPages.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kPages = 400;
// Each round pages to the end of the book and back this many times.
constexpr int kTurns = 3;
constexpr int kUnits = 40;
constexpr int kLessons = 5;
constexpr float kFrame = 1.0f / 60;
constexpr const char* kPicture = "images/doc/pdf.png";

using Clock = vqbench::FrameClock;
using vqbench::MsSince;
using vqbench::P50;
using vqbench::P99;

std::string Chant(int page, int row) {
    const int top = 1000 + 2000 * row;
    return R"({"type":1,"ptlist":[1000,)" + std::to_string(top) + ",9000," + std::to_string(top + 1500) +
           R"(],"rsc":"/rest/dl/)" + std::to_string(page) + R"(.mp3","start":)" + std::to_string(row * 2000) +
           R"(,"end":)" + std::to_string(row * 2000 + 1900) + R"(,"text":"Line )" + std::to_string(row) +
           R"(","trans":"Translation"})";
}

// The detail reply's content: every page with its chants, the units with their lessons.
std::string Detail() {
    std::string pages = "[";
    for (int no = 1; no <= kPages; ++no) {
        std::string chants;
        for (int row = 0; row < 4; ++row)
            chants += (row ? "," : "") + Chant(no, row);
        pages += (no > 1 ? "," : "") + std::string(R"({"no":)") + std::to_string(no) +
                 R"(,"img":"/rest/dl/page)" + std::to_string(no) + R"(.jpg","w":600,"h":800,"fixrsc":[)" +
                 chants + "]}";
    }
    std::string chapters = "[";
    const int perUnit = kPages / kUnits;
    for (int unit = 0; unit < kUnits; ++unit) {
        const int first = 1 + unit * perUnit;
        std::string lessons;
        for (int lesson = 0; lesson < kLessons; ++lesson)
            lessons += (lesson ? "," : "") + std::string(R"({"index_id":)") +
                       std::to_string(1000 + unit * 10 + lesson) + R"(,"name":"Lesson )" +
                       std::to_string(lesson + 1) + R"(","page":")" + std::to_string(first + 2 * lesson) +
                       "\"}";
        chapters += (unit ? "," : "") + std::string(R"({"index_id":)") + std::to_string(unit + 1) +
                    R"(,"name":"Unit )" + std::to_string(unit + 1) + R"(","page":")" + std::to_string(first) +
                    R"(","sub":[)" + lessons + "]}";
    }
    return R"({"pagelist":)" + pages + R"(],"chapterlist":)" + chapters + "]}";
}

// A page picture already on this computer: the same sprite the plain table shows.
class LocalPicture : public vqtest::FakeDownloadImageNode {
public:
    bool InitImage(const CCSize& size, const std::string& path, int width, int height,
                   const ccColor3B& placeholder) override {
        FakeDownloadImageNode::InitImage(size, path, width, height, placeholder);
        if (CCSprite* sprite = CCSprite::create(kPicture)) {
            sprite->setScaleX(size.width / sprite->getContentSize().width);
            sprite->setScaleY(size.height / sprite->getContentSize().height);
            sprite->setPosition(ccp(size.width / 2, size.height / 2));
            addChild(sprite);
        }
        return true;
    }
    // Here already, as a picture of the download cache is: the node can take the next page's.
    bool ShowAnother(const CCSize& size, const std::string& path, int width, int height,
                     const ccColor3B& placeholder) override {
        removeAllChildren();
        return InitImage(size, path, width, height, placeholder);
    }
};

class LocalPictures : public vqDownloadImageNodeServices {
public:
    vqDownloadImageNode* CreateDownloadImageNode() override {
        auto* node = new LocalPicture();
        node->init();
        node->autorelease();
        return node;
    }
};

class PlainPages : public CCTableViewDataSource {
public:
    explicit PlainPages(CCSize slot) : m_slot(slot) {}
    CCSize tableCellSizeForIndex(CCTableView*, unsigned int) override { return m_slot; }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return kPages; }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new CCTableViewCell();
            cell->init();
            cell->autorelease();
        }
        cell->removeAllChildren();
        if (CCSprite* sprite = CCSprite::create(kPicture)) {
            sprite->setScaleX(m_slot.width / sprite->getContentSize().width);
            sprite->setScaleY(m_slot.height / sprite->getContentSize().height);
            sprite->setPosition(ccp(m_slot.width / 2, m_slot.height / 2));
            cell->addChild(sprite);
        }
        return cell;
    }

private:
    CCSize m_slot;
};

// What a book view asks of a screen, for the view alone in a bare scene: no tools, nothing else on it.
class BareScreen : public vqBookViewOwner {
public:
    ccColor3B BlankPageColour() override { return ccc3(255, 255, 255); }
    int GetToolMask() override { return kNoTool; }
    void SetToolMask(int) override {}
    void CloseTool() override {}
    void HideResourceLayer() override {}
    void ShowToolLayer() override {}
    void ReselectTool() override {}
    void OpenWordCard(CBookPageInfo*, CPageFixRscWord*) override {}
    CCPoint PlayerButtonsOrigin() override { return CCPointZero; }
};

// The pages a round shows, one a frame: to the end of the book and back, kTurns times.
std::vector<int> PagesShown(bool column) {
    const int step = column ? 1 : 2;
    std::vector<int> pages;
    for (int turn = 0; turn < kTurns; ++turn) {
        for (int page = 0; page < kPages; page += step)
            pages.push_back(page);
        for (int page = kPages - step; page >= 0; page -= step)
            pages.push_back(page);
    }
    return pages;
}

// A signed-in teacher's client in a landscape window.
class BookStage : public vqbench::SignedInStage {
public:
    BookStage() : SignedInStage(CCSize(1920, 1080)) {}
    // The client's start takes its own window size: the landscape one is set again once it has started.
    void Start() {
        SignedInStage::Start();
        harness.resize(1920, 1080);
    }
    // The frames of paging through the book: every spread of the two-page view, or every page of the
    // scrolling column.
    void Book(CBookInfo* book, bool column, bool alone, std::vector<double>* frames) {
        CBookView* view = alone ? OpenAlone(book, column) : Open(book, column);
        if (!view)
            return;
        for (int page : PagesShown(column)) {
            const Clock::time_point start = Clock::now();
            view->GoToPage(page);
            harness.step(kFrame);
            frames->push_back(MsSince(start));
        }
        runScene();
    }
    // The same pages as plain sprites in a table where the book view stood.
    void Plain(CBookInfo* book, bool column, bool alone, std::vector<double>* frames) {
        CBookView* view = alone ? OpenAlone(book, column) : Open(book, column);
        if (!view)
            return;
        const CCSize slot = view->GetPageSize();
        // The plain table shows what the book's scroller shows: as many pages in view.
        const CCScrollView* scroller = column ? static_cast<CCScrollView*>(view->GetPageList())
                                              : static_cast<CCScrollView*>(view->GetPageTable());
        const CCSize size = scroller ? scroller->getViewSize() : view->getContentSize();
        PlainPages pages(slot);
        CCTableView* table = CCTableView::create(&pages, size);
        table->setDirection(column ? kCCScrollViewDirectionVertical : kCCScrollViewDirectionHorizontal);
        table->setPosition(view->getPosition());
        table->reloadData();
        view->setVisible(false);
        view->getParent()->addChild(table, view->getZOrder());
        harness.step(kFrame);
        const float top = size.height - kPages * slot.height;
        for (int page : PagesShown(column)) {
            const Clock::time_point start = Clock::now();
            table->setContentOffset(column ? CCPoint(0, std::min(0.0f, top + page * slot.height))
                                           : CCPoint(-page * slot.width, 0),
                                    false);
            harness.step(kFrame);
            frames->push_back(MsSince(start));
        }
        table->removeFromParent();
        runScene();
    }

private:
    // The class book scene running with the book, in the layout asked for; null when it does not open.
    CBookView* Open(CBookInfo* book, bool column) {
        SetGlobalParam("BookInfo", book);
        CCScene* scene = CClassBookScene::scene();
        RemoveGlobalParam("BookInfo");
        if (!scene)
            return nullptr;
        runScene(scene);
        auto* screen = static_cast<CClassBookScene*>(scene->getUserObject());
        if (column)
            screen->DoCommand(CClassBookScene::kLayout);
        CBookView* view = screen->GetBookView();
        view->GoToPage(0);
        harness.step(kFrame);
        return view;
    }
    // The view alone in a bare scene as large as the window.
    CBookView* OpenAlone(CBookInfo* book, bool column) {
        CCScene* scene = CCScene::create();
        CBookView* view = CBookView::create();
        if (!view->Init(&bare, book, column ? CBookView::kScroll : CBookView::kTwoPages,
                        CCDirector::sharedDirector()->getWinSize()))
            return nullptr;
        scene->addChild(view);
        runScene(scene);
        view->GoToPage(0);
        harness.step(kFrame);
        return view;
    }

    BareScreen bare;
    LocalPictures pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    vqWhiteBoardPages boards;
    vqtest::ScopedService<vqWhiteBoardPageServices> boardsRegistered{boards};
};

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

CBookInfo* ParsedBook(const std::string& detail) {
    vqJson content;
    CBookInfo* book = CBookInfo::create();
    if (content.parse(detail.c_str())) {
        book->ParsePageList(&content);
        book->ParseChapterList(&content);
    }
    return book;
}

void BookAgainstPlainTable(benchmark::State& state, bool column) {
    BookStage stage;
    stage.Start();
    CBookInfo* book = ParsedBook(Detail());
    book->index_id = 4001;
    book->book_name = "Reader";
    book->retain();
    // Each round's percentiles, over its own frames; the counters are their medians over the rounds. A round
    // has over a thousand frames, so its 99th percentile is not a frame or two the machine took away, and a
    // stretch of rounds slowed by the machine's other work does not move the median.
    struct Side {
        std::vector<double> p99, p50;
    };
    // The book and the plain table in the class book screen, then both alone.
    Side ours, plain, oursAlone, plainAlone;
    std::vector<double> frames;
    frames.reserve(PagesShown(column).size());
    bool oursFirst = true;
    const auto round = [&](bool mine, bool alone) {
        frames.clear();
        if (mine)
            stage.Book(book, column, alone, &frames);
        else
            stage.Plain(book, column, alone, &frames);
        Side& side = mine ? (alone ? oursAlone : ours) : (alone ? plainAlone : plain);
        side.p99.push_back(P99(frames));
        side.p50.push_back(P50(frames));
    };
    for (auto _ : state) {
        for (bool alone : {false, true}) {
            round(oursFirst, alone);
            round(!oursFirst, alone);
        }
        oursFirst = !oursFirst;
    }
    book->release();
    const auto report = [&](const std::string& prefix, const std::string& ratio, const Side& mine,
                            const Side& bare) {
        const double p99 = Median(mine.p99), plainP99 = Median(bare.p99);
        state.counters[prefix + "p50_ms"] = Median(mine.p50);
        state.counters[prefix + "plain_p50_ms"] = Median(bare.p50);
        state.counters[prefix + "p99_ms"] = p99;
        state.counters[prefix + "plain_p99_ms"] = plainP99;
        state.counters[ratio] = plainP99 > 0 ? p99 / plainP99 : 0;
    };
    report("", "x_plain", ours, plain);
    report("alone_", "x_plain_alone", oursAlone, plainAlone);
}

void BM_TwoPageBookAgainstPlainTable(benchmark::State& state) {
    BookAgainstPlainTable(state, false);
}

void BM_ScrollBookAgainstPlainList(benchmark::State& state) {
    BookAgainstPlainTable(state, true);
}

void BM_DetailParseAgainstPlainJson(benchmark::State& state) {
    const std::string detail = Detail();
    std::vector<double> ours, plain;
    bool oursFirst = true;
    auto book = [&] {
        const Clock::time_point start = Clock::now();
        CBookInfo* parsed = ParsedBook(detail);
        ours.push_back(MsSince(start));
        benchmark::DoNotOptimize(parsed->GetPages().size());
        // The book goes untimed, as a frame ends: each round reads into memory used before, as the plain
        // side's does.
        CCPoolManager::sharedPoolManager()->pop();
    };
    auto bare = [&] {
        const Clock::time_point start = Clock::now();
        {
            vqJson content;
            benchmark::DoNotOptimize(content.parse(detail.c_str()));
        }
        // With its tree freed, as the book's reading frees the parsed reply before it ends.
        plain.push_back(MsSince(start));
    };
    for (auto _ : state) {
        if (oursFirst) {
            book();
            bare();
        } else {
            bare();
            book();
        }
        oursFirst = !oursFirst;
    }
    const double mine = Median(ours), json = Median(plain);
    state.counters["parse_ms"] = mine;
    state.counters["plain_parse_ms"] = json;
    state.counters["x_plain_parse"] = json > 0 ? mine / json : 0;
}

BENCHMARK(BM_TwoPageBookAgainstPlainTable)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBookAgainstPlainList)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailParseAgainstPlainJson)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
