// Packs the program's text-table source (JSON with the objects "RscStrings" and "MsgStrings") into the
// scrambled table file the program reads at start.
//
//   vqtexttablepacker <source.json> <output file>

#include "base/vqFileSystem.h"
#include "base/vqTextTableCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Both tables must be objects of texts, each key once: a typo in the source fails the build instead of
// blanking texts, and a key given twice would silently take one screen's text for another's.
bool checkTable(const rapidjson::Document& document, const char* name) {
    auto table = document.FindMember(name);
    if (table == document.MemberEnd() || !table->value.IsObject()) {
        std::fprintf(stderr, "text tables: \"%s\" is missing or not an object\n", name);
        return false;
    }
    std::set<std::string> keys;
    for (const auto& entry : table->value.GetObject()) {
        if (!entry.value.IsString()) {
            std::fprintf(stderr, "text tables: %s.%s is not a text\n", name, entry.name.GetString());
            return false;
        }
        if (!keys.insert(entry.name.GetString()).second) {
            std::fprintf(stderr, "text tables: %s.%s is given twice\n", name, entry.name.GetString());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.json> <output file>\n", argv[0]);
        return 2;
    }
    int64_t size = 0;
    char* data = vq_read_file(argv[1], &size, 0, 1, 0, 0);
    if (!data) {
        std::fprintf(stderr, "text tables: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string bytes(data, static_cast<size_t>(size));
    std::free(data);

    rapidjson::Document document;
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError() || !document.IsObject()) {
        std::fprintf(stderr, "text tables: %s is not a JSON object (%s at %zu)\n", argv[1],
                     rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return 1;
    }
    if (!checkTable(document, "RscStrings") || !checkTable(document, "MsgStrings"))
        return 1;

    vqScrambleTextTable(&bytes);
    vq_make_parent_dirs(argv[2]);
    if (!vq_write_file(argv[2], bytes.data(), static_cast<int64_t>(bytes.size()))) {
        std::fprintf(stderr, "text tables: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
