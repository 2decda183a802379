// The web page import against the parsers underneath, in the same run: a 5 MB GBK page with 200 pictures,
// answered from loopback once, read by the import (charset guess, GBK conversion, gumbo parse and walk
// into pieces) against gumbo's parse alone of the converted text and libxml2's HTML parser on the same
// bytes. Reported as milliseconds per page and ratios (x_gumbo, x_libxml2: ours over theirs).
#include "bench/AlternatingRounds.h"
#include "os/CodePage.h"
#include "testing/FakeHttpServer.h"
#include "ui/widgets/content/CGumboPageReader.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <httplib.h>
#include <libxml/HTMLparser.h>

#include <string>

namespace {

constexpr int kPictures = 200;
constexpr size_t kPageBytes = 5u << 20;

std::string MakePage() {
    const std::string sentence = os::CodePage::utf8ToGbk("今天学校举行了运动会，同学们在操场上奔跑，家长们在看台上加油。");
    std::string paragraph = "<p>";
    for (int i = 0; paragraph.size() < kPageBytes / (kPictures * 2); ++i)
        paragraph += i % 8 == 0 ? "<strong>" + sentence + "</strong>" : sentence;
    paragraph += "</p>\n";
    std::string page = "<html><head><title>News</title></head><body><div class=\"story\">";
    for (int i = 0; page.size() < kPageBytes - paragraph.size(); ++i) {
        page += paragraph;
        if (i < kPictures)
            page += "<img src=\"./pictures/" + std::to_string(i) + ".jpg\">\n";
    }
    return page + "</div></body></html>";
}

// The page as the import receives it: served by a loopback server and fetched once.
const std::string& FetchedPage() {
    static const std::string page = [] {
        vqtest::FakeHttpServer server;
        vqtest::CannedReply reply;
        reply.contentType = "text/html";
        reply.body = MakePage();
        server.on("GET", "/news.html", reply);
        httplib::Client client("127.0.0.1", server.port());
        auto answer = client.Get("/news.html");
        return answer ? answer->body : std::string();
    }();
    return page;
}

size_t ReadPage(const std::string& bytes) {
    CGumboPageReader reader;
    reader.Parse(bytes);
    reader.Walk("http://news.example/today/page.html", {});
    return reader.GetPieces().size();
}

void BM_ImportAgainstGumbo(benchmark::State& state) {
    const std::string& bytes = FetchedPage();
    const std::string text = CGumboPageReader::DecodeBody(bytes);
    auto medians = bench::runAlternatingRounds(
        state, [&] { benchmark::DoNotOptimize(ReadPage(bytes)); },
        [&] {
            GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
            benchmark::DoNotOptimize(output->root);
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        },
        {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["import_ms"] = medians.ours * 1e3;
    state.counters["gumbo_ms"] = medians.theirs * 1e3;
    state.counters["x_gumbo"] = medians.ours / medians.theirs;
    state.counters["page_mb"] = static_cast<double>(bytes.size()) / (1 << 20);
}

void BM_ImportAgainstLibxml2(benchmark::State& state) {
    const std::string& bytes = FetchedPage();
    auto medians = bench::runAlternatingRounds(
        state, [&] { benchmark::DoNotOptimize(ReadPage(bytes)); },
        [&] {
            htmlDocPtr document = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "GBK",
                                                 HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
            benchmark::DoNotOptimize(document);
            xmlFreeDoc(document);
        },
        {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["import_ms"] = medians.ours * 1e3;
    state.counters["libxml2_ms"] = medians.theirs * 1e3;
    state.counters["x_libxml2"] = medians.ours / medians.theirs;
}

}  // namespace

BENCHMARK(BM_ImportAgainstGumbo)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAgainstLibxml2)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
