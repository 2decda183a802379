// An export page of 10,000 work blocks (long CJK texts, notes, document lists) through the export writer,
// escaped, filled and with safe names, against appending the same bytes unescaped to a string and writing
// them with one fwrite; and 100,000 CSV rows through the CSV row against fprintf of the same fields. Each
// reports `ratio`: our time over the plain one (the aim is at most 2).
#include "base/vqExportWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Renders one constant work 10,000 times and writes 100,000 rows, each job once through the export
// classes and once by plain string or stdio calls. All output goes to one temporary folder, made
// when Folder() is first called and removed at exit. Every iteration runs our side and then the
// plain side, and the ratio is taken from the summed times. Our side aborts when a file cannot be
// opened or written, so such a run yields no figure.
constexpr int kWorks = 10000;
constexpr int kRows = 100000;
constexpr const char* kHead = "<div class=\"work\"><h2>%s</h2><div class=\"author\">%s</div><div>%s</div>";
constexpr const char* kText = "<div class=\"text\">%s</div>";
constexpr const char* kDoc = "<li><a href=\"%s\">%s</a></li>";
constexpr const char* kNote = "<div class=\"note\">%s</div>";

std::string Cjk(int characters) {
    std::string text;
    // The argument counts pieces. Pieces 0, 17, 34 and so on are markup characters that need
    // escaping, the others six bytes of UTF-8. Cjk(20) gives 2 × 4 + 18 × 6 = 116 bytes.
    for (int i = 0; i < characters; ++i)
        text += i % 17 == 0 ? "<&> " : "\xE6\x98\xA5\xE5\xA4\xA9";
    return text;
}

struct Work {
    std::string name = Cjk(20);
    std::string author = "North school\t1A\t" + Cjk(3);
    std::string time = "2027-06-30 10:00";
    std::string text = Cjk(400);
    std::string note = Cjk(80);
    // A space, non-ASCII letters and a slash give the name cleaning and the path encoding
    // something to do.
    std::string docs[3] = {"report one.pdf", "\xE6\x98\xA5 plan.docx", "notes/2027.txt"};
};

// A folder of its own, removed at the end of the run.
struct BenchFolder {
    // The process id keeps two runs at the same time out of each other's folder.
    BenchFolder() : path(std::filesystem::temp_directory_path() / ("vq-export-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        // The overload with an error code does not throw on a file-system error; an exception
        // leaving a destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

const std::string& Folder() {
    static const BenchFolder folder;
    return folder.path;
}

template <typename Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t OurPage(const Work& work) {
    std::string page;
    for (int i = 0; i < kWorks; ++i) {
        // The values are escaped again for every block although they never change, so the cost of
        // 10,000 works is counted. FillInto gets one value for each %s, in the pattern's order.
        vqExportWriter::FillInto(&page, kHead, {vqExportWriter::EscapeHtml(work.name),
                                                vqExportWriter::EscapeHtml(work.author), vqExportWriter::EscapeHtml(work.time)});
        vqExportWriter::FillInto(&page, kText, {vqExportWriter::EscapeHtml(work.text)});
        for (const std::string& doc : work.docs) {
            // The document's name is cleaned first, then joined to its prefix and cleaned as a
            // whole, and encoded last for use in the link. The visible name is the original one,
            // escaped for HTML instead.
            const std::string path = vqExportWriter::EncodePath(
                "images/" + vqExportWriter::SafeFileName("North_1A_" + vqExportWriter::SafeNamePart(doc), "file"));
            vqExportWriter::FillInto(&page, kDoc, {path, vqExportWriter::EscapeHtml(doc)});
        }
        vqExportWriter::FillInto(&page, kNote, {vqExportWriter::EscapeHtml(work.note)});
    }
    vqExportFile file;
    // The page goes out in a single Write, to match the single fwrite of PlainPage. The || stops
    // at the first step that fails.
    if (!file.Open(Folder(), "page.html") || !file.Write(page) || !file.Close())
        std::abort();
    return page.size();
}

void PlainPage(const Work& work) {
    std::string page;
    for (int i = 0; i < kWorks; ++i) {
        page.append(kHead).append(work.name).append(work.author).append(work.time);
        page.append(kText).append(work.text);
        for (const std::string& doc : work.docs)
            page.append(kDoc).append("images/North_1A_").append(doc).append(doc);
        page.append(kNote).append(work.note);
    }
    FILE* out = std::fopen((Folder() + "/plain.html").c_str(), "wb");
    std::fwrite(page.data(), 1, page.size(), out);
    std::fclose(out);
}

void BM_ExportPage(benchmark::State& state) {
    const Work work;
    double ours = 0;
    double plain = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        ours += SecondsOf([&] { bytes = OurPage(work); });
        plain += SecondsOf([&] { PlainPage(work); });
    }
    state.counters["ratio"] = ours / plain;
    // bytes holds the size of the last page, but the work is constant and all pages are equally
    // long, so multiplying by the iterations gives the total.
    state.counters["MB_per_s"] = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / ours / 1e6;
}
BENCHMARK(BM_ExportPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void OurRows() {
    vqExportFile file;
    if (!file.Open(Folder(), "rows.csv"))
        std::abort();
    // One row object serves all rows, with no reset in the loop: each row relies on Line() having
    // finished the one before.
    vqExportCsvRow row;
    for (int i = 0; i < kRows; ++i) {
        row.Integer(i).Text("Ann Li").Text("ann01").Text("North school").Text("1A").Text("My favourite book")
            .Text("A few words").Text("+8613800000000");
        if (!file.Write(row.Line()))
            std::abort();
    }
    file.Close();
}

void PlainRows() {
    FILE* out = std::fopen((Folder() + "/plain.csv").c_str(), "wb");
    // Same eight fields in the same order as OurRows; a change to one side has to be made in the
    // other. None of the values holds a comma, quote or line break, so plain formatting gives
    // valid CSV.
    for (int i = 0; i < kRows; ++i)
        std::fprintf(out, "%d,%s,%s,%s,%s,%s,%s,%s\r\n", i, "Ann Li", "ann01", "North school", "1A",
                     "My favourite book", "A few words", "+8613800000000");
    std::fclose(out);
}

void BM_ExportCsvRows(benchmark::State& state) {
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        ours += SecondsOf(OurRows);
        plain += SecondsOf(PlainRows);
    }
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_ExportCsvRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
