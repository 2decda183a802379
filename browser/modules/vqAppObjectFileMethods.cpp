/*
 * Carries out the file calls of a web page: it turns the page's JSON parameters into local paths,
 * does the work and returns a JSON answer. Find maps a method name to its handler. Files to read
 * are looked up with existingLocalFile, and a folder the page names to write into goes through
 * writableTarget, which limits it to known roots and files the user chose. Handlers that finish at
 * once return their answer; pickfile, synthesizeAudio and changeUserLogo return null once the work
 * is handed on, together with the page's callback.
 */
#include "browser/modules/vqAppObjectFileMethods.h"

#include "base/vqBase64.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqMp3.h"
#include "base/vqSafePath.h"
#include "base/vqWaveFile.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsCallUserLogoInfo.h"
#include "browser/modules/vqAppLocalStorage.h"
#include "browser/modules/vqAudioTrackJoiner.h"
#include "browser/modules/vqModuleParams.h"
#include "browser/vqWebViewContext.h"
#include "os/AtomicFile.h"
#include "os/UserFolders.h"
#include "platform/win/devices/vqMp3WaveDecoder.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/vqReportServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Files = vqAppObjectFileMethods;

// These two are not folders on disk but special values of "path": kAlbum makes copyResToPath save
// into the user's pictures folder, kImageStore makes copyDataToPath store a picture in the
// download folder and return a reference to it.
constexpr const char* kAlbum = "/album";
constexpr const char* kImageStore = "/res/image";
constexpr const char* kDataUrl = "data:";
constexpr const char* kBase64Marker = ";base64,";
constexpr int64_t kAlbumCopyBlock = 64 * 1024;
// Indexed by vqMediaStream::kind. The test against 5 in getVideoStreamsInfo has to change together
// with this list.
const char* const kStreamKinds[] = {"video", "audio", "data", "subtitle", "attachment"};

// copyResToPath and copyDataToPath read their parameters through these before they test params, so
// the readers must accept a null params.
constexpr auto answer = &vqModuleParams::Answer;
constexpr auto text = &vqModuleParams::Text;
constexpr auto number = &vqModuleParams::Int;

// Null when the view has no context or the context has no call object, so callers test the result
// before they use it.
vqAppJsCallObject* workerOf(vqExportJSBaseObject* self) {
    vqWebViewContext* context = self->GetContext();
    return context ? context->GetAppJsCallObject() : nullptr;
}

// The local copy of a page's resource reference; "" when the reference is refused or names no file.
std::string existingLocalFile(const std::string& reference) {
    vqDownloadPlace place;
    // Locating yields only a path, so the file's presence is tested separately. Callers cannot
    // tell a refused reference from an absent file: both come back as "".
    if (reference.empty() || !GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) ||
        place.localPath.empty() || !vq_file_exists(place.localPath.c_str()))
        return std::string();
    return place.localPath;
}

// The folder must not be empty, because back() is undefined on an empty string. The closing slash
// makes the prefix comparison in ResolveTarget stop at a folder boundary: root "/home/a/" does not
// match "/home/ab/".
std::string asFolder(const std::string& folder) {
    return folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/";
}

// Where a page may have files written: the download and user data folders, and the folders the user
// chose in a dialog of this web view.
std::vector<std::string> writableRoots(vqAppJsCallObject* worker) {
    std::vector<std::string> roots;
    for (const std::string& folder :
         {GetAppFolderServices().GetDownloadDir(), GetAppFolderServices().GetUserDataDir()}) {
        if (!folder.empty())
            roots.push_back(asFolder(folder));
    }
    if (!worker)
        return roots;
    for (const std::string& chosen : worker->ChosenPaths()) {
        std::error_code ignored;
        // The chosen paths hold single files as well as folders. Only folders become roots here;
        // files are matched one by one in writableTarget. With the error code, an entry that
        // cannot be examined counts as no folder instead of throwing.
        if (std::filesystem::is_directory(chosen, ignored))
            roots.push_back(asFolder(chosen));
    }
    return roots;
}

// Accepts one plain file name: "a.png" passes, while ".profile", "a/b" and "a..b" do not. The
// length 3 is given because the set contains a NUL, which would otherwise end the literal after
// two characters.
bool safeName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The file a page names in one of its writable folders, or exactly a file the user chose to save as.
std::string writableTarget(vqExportJSBaseObject* self, const std::string& folder, const std::string& name) {
    vqAppJsCallObject* worker = workerOf(self);
    std::string target = Files::ResolveTarget(writableRoots(worker), folder, name);
    // The roots did not allow the target, so only an exact match with a chosen file is left. If
    // the user chose "/home/u/x/report.txt", folder "/home/u/x" with name "report.txt" is
    // accepted, and any other name there is refused unless it was chosen too. The empty folder is
    // ruled out before asFolder needs its last character.
    if (!target.empty() || !worker || !safeName(name) || folder.empty())
        return target;
    const std::string file = asFolder(folder) + name;
    return worker->ChosenPaths().count(file) ? file : std::string();
}

// The message is the same for each failure; only the code tells the page whether the source was
// not found (2) or the copy could not be made (1).
vqJson* failedSave(int code) {
    return answer("result", code, GetMsgString("@error_savedocfilefail", ""));
}

// The picture under the first name the folder holds no file of: "a.png", then "a (2).png", "a (3).png", ...
// Each name is taken only if it is still free when the file is made, so two saves never share one.
bool saveUnderFreeName(const std::filesystem::path& folder, const std::filesystem::path& name,
                       const std::string& source) {
    // Copied piece by piece: a picture may be larger than what is worth holding in memory.
    auto copyPieces = [&source](const os::AtomicFile::Put& put) {
        VQFILE* file = vq_fopen(source.c_str(), "rb");
        if (!file)
            return false;
        std::vector<char> block(kAlbumCopyBlock);
        bool good = true;
        // A picture of 150000 bytes goes through in pieces of 65536, 65536 and 18928 bytes. A
        // refused piece ends the loop before the next read.
        for (int64_t read = 0; good && (read = vq_fread(block.data(), 1, kAlbumCopyBlock, file)) > 0;)
            good = put(std::string_view(block.data(), static_cast<size_t>(read)));
        // A read error ends the loop just as the end of the file does. Only this test keeps a
        // partly read picture from being reported as complete.
        good = good && vq_ferror(file) == 0;
        vq_fclose(file);
        return good;
    };
    // The last name tried for "a.png" is "a (1000).png"; after that the save fails.
    constexpr int kMostCopies = 1000;
    std::string error;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const std::filesystem::path candidate =
            copy == 1 ? name
                      : std::filesystem::path(name.stem().string() + " (" + std::to_string(copy) + ")" +
                                              name.extension().string());
        const os::AtomicFile::Result written =
            os::AtomicFile::write(folder / candidate, copyPieces, 0644, os::AtomicFile::Replace::OnlyIfMissing, &error);
        // Only a taken name leads to the next candidate. Any other failure ends the search at
        // once, since it is not a matter of the name.
        if (written != os::AtomicFile::Result::AlreadyExists)
            return written == os::AtomicFile::Result::Written;
    }
    return false;
}

// The album is the user's pictures folder; a picture never replaces one already there.
vqJson* saveToAlbum(const std::string& file) {
    const std::filesystem::path folder = os::UserFolders::pictures();
    std::error_code ignored;
    // An error here is not examined: if the folder cannot be made, the write into it fails and the
    // page gets the error message from there.
    std::filesystem::create_directories(folder, ignored);
    // The album name comes from the local copy's file name, not from anything the page passes as
    // "rename".
    const bool saved = saveUnderFreeName(folder, std::filesystem::path(file).filename(), file);
    return answer("result", saved ? 0 : 1,
                  GetMsgString(saved ? "@savepicturetophotoalbumsuccess" : "@error_savedocfilefail", ""));
}

// A data URL's payload decoded, or its text after the marker when it is no Base64; other data as it is.
std::string dataBytes(const std::string& data) {
    const size_t marker = data.find(kBase64Marker);
    // Both the prefix and the marker are required. In "data:image/png;base64,QUJD" the marker is
    // at 14 and is 8 characters long, so the payload starts at 22 and decodes to the three bytes
    // "ABC". "data:text/plain,hi" has no marker and is returned whole.
    if (data.rfind(kDataUrl, 0) != 0 || marker == std::string::npos)
        return data;
    const std::string payload = data.substr(marker + std::strlen(kBase64Marker));
    // The size goes in as the length of the payload and comes back as the number of decoded bytes.
    // The result is built from that count because decoded data may contain zero bytes.
    int size = static_cast<int>(payload.size());
    char* decoded = vq_base64_decode(payload.c_str(), &size);
    if (!decoded)
        return payload;
    std::string bytes(decoded, static_cast<size_t>(size));
    std::free(decoded);
    return bytes;
}

// A fresh file in the temporary folder: its folders made, an old one removed.
std::string freshTmpFile(const std::string& tmp, const std::string& name) {
    // The folder has to end with a slash, since the name is appended as it stands.
    const std::string path = tmp + name;
    vq_make_parent_dirs(path.c_str());
    vq_remove(path.c_str());
    return path;
}

// The page's clips in order, up to the first element that is no object; false when the first is none.
// An "mp3" clip is decoded into a WAVE file of its own first; any other clip is taken as a WAVE file.
// The longest track a page may ask for: "SynthesizeMaxSeconds" of section "setting".
int64_t maxTrackMs() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    const int64_t seconds = settings ? settings->getChildInt64("setting", "SynthesizeMaxSeconds", 0) : 0;
    // Begin times are ints of milliseconds.
    constexpr int64_t kLongest = std::numeric_limits<int>::max() / 1000 - 1;
    // A setting of 600 gives 600000 ms. The cap is 2147482 seconds, or 2147482000 ms, so even the
    // limit plus one that readClips uses still fits an int. A missing document, a missing setting
    // or a value of zero or less selects the joiner's default.
    return seconds > 0 ? std::min(seconds, kLongest) * 1000 : vqAudioTrackJoiner::kDefaultMaxTrackMs;
}

bool readClips(const std::vector<vqJsonNode*>& list, const std::string& tmp, int64_t maxMs,
               std::vector<vqAudioClip>* clips) {
    for (vqJsonNode* element : list) {
        vqJson* clip = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!clip)
            break;
        // A clip whose file is not found is still added, with an empty path, so it is not silently
        // left out of the track: the joiner gets to see it.
        std::string wave = existingLocalFile(clip->getString("input", ""));
        if (std::strcmp(clip->getString("format", ""), "mp3") == 0 && !wave.empty()) {
            // The number is the count of clips taken so far, so each decoded clip has its own
            // file: the third clip goes to "src2.dat".
            const std::string decoded = freshTmpFile(tmp, "synthesize/src" + std::to_string(clips->size()) + ".dat");
            wave = vqMp3WaveDecoder::Decode(wave, decoded, maxMs) ? decoded : std::string();
        }
        const int64_t begin = clip->getInt64("begin", -1);
        // A begin past the limit is cut to one millisecond beyond it before it is narrowed to int.
        // With a limit of 600000, a begin of 5000000000 becomes 600001: still recognisably too
        // late, where a plain cast would wrap to another time. A missing begin is passed on as -1.
        clips->push_back({wave, static_cast<int>(std::min<int64_t>(begin, maxMs + 1))});
    }
    return !clips->empty();
}

struct FileMethod {
    const char* name;
    vqJSHandler handler;
};

// The strings are the names pages call, so renaming a handler must leave its string unchanged. A
// handler that is not listed here cannot be reached through Find.
constexpr FileMethod kFileMethods[] = {
    {"pickfile", Files::pickfile},
    {"copyResToPath", Files::copyResToPath},
    {"copyDataToPath", Files::copyDataToPath},
    {"getLocalUrl", Files::getLocalUrl},
    {"openDoc", Files::openDoc},
    {"resInLocal", Files::resInLocal},
    {"saveObjectToLocalStorage", Files::saveObjectToLocalStorage},
    {"getObjectFromLocalStorage", Files::getObjectFromLocalStorage},
    {"setValueFromKey", Files::setValueFromKey},
    {"getValueFromKey", Files::getValueFromKey},
    {"getVideoStreamsInfo", Files::getVideoStreamsInfo},
    {"synthesizeAudio", Files::synthesizeAudio},
    {"getAudioDuration", Files::getAudioDuration},
    {"addWatchProgress", Files::addWatchProgress},
    {"changeUserLogo", Files::changeUserLogo},
};

}  // namespace

// The comparison is exact, including case. A null or unknown name gives null, which the caller has
// to test before calling.
vqJSHandler vqAppObjectFileMethods::Find(const char* method) {
    for (const FileMethod& entry : kFileMethods) {
        if (method && std::strcmp(entry.name, method) == 0)
            return entry.handler;
    }
    return nullptr;
}

// Returns the full path for a file the page wants to write, or "" when the name is not plain, the
// folder is not absolute or no root holds it. When a path is returned, the call to make its parent
// folders has already been issued, so handlers go straight to writing.
std::string vqAppObjectFileMethods::ResolveTarget(const std::vector<std::string>& roots, const std::string& folder,
                                                  const std::string& name) {
    if (!safeName(name) || folder.empty() || folder[0] != '/')
        return std::string();
    const std::string directory = asFolder(folder);
    // The first root that matches decides: a refusal below it ends the search without trying the
    // later ones.
    for (const std::string& root : roots) {
        if (directory.compare(0, root.size(), root) != 0)
            continue;
        std::string inside;
        // Takes off the root and the closing slash: root "/home/u/Downloads/" and folder
        // "/home/u/Downloads/a/b" leave "a/b". When the folder is the root itself, the unsigned
        // count wraps to its largest value and substr returns an empty string, which skips the
        // check below.
        const std::string rest = directory.substr(root.size(), directory.size() - root.size() - 1);
        if (!rest.empty() && !vq_safe_relative_path("/" + rest, false, &inside, vqEmptySegments::Refuse))
            return std::string();
        // The path is put together again from the checked form in inside, not from the page's
        // text. Its leading slash is dropped because the root already ends with one.
        const std::string made = root + (inside.empty() ? std::string() : inside.substr(1) + "/");
        const std::string target = made + name;
        vq_make_parent_dirs(target.c_str());
        // A link inside the root may not lead out of it.
        return vq_path_is_inside(root, made) ? target : std::string();
    }
    return std::string();
}

// The return value is null in either case; the choice reaches the page later through the callback
// given to the worker.
vqJson* vqAppObjectFileMethods::pickfile(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    if (vqAppJsCallObject* worker = workerOf(self))
        worker->PickFile(text(params, "type"), number(params, "maxCount", 0), text(params, "filter"),
                         text(params, "ext"), text(params, "param"), callback);
    return nullptr;
}

vqJson* vqAppObjectFileMethods::copyResToPath(vqExportJSBaseObject* self, vqJson* params, const char*) {
    const std::string res = text(params, "res");
    const std::string path = text(params, "path");
    const bool album = path == kAlbum;
    // The album needs only its path here. An empty "res" then fails in the lookup below and is
    // answered with code 2 instead of 1.
    if (!params || (!album && (res.empty() || path.empty())))
        return answer("result", 1, "invalid params!");
    const std::string file = existingLocalFile(res);
    // The source is looked up before the target, because resolving a target can create folders; a
    // missing source thus leaves the disk unchanged.
    if (file.empty())
        return failedSave(2);
    if (album)
        return saveToAlbum(file);
    const std::string rename = text(params, "rename");
    // Without "rename" the reference itself serves as the file name. One that contains a slash,
    // such as "a/b.png", is then no plain name and the copy fails with code 1.
    const std::string target = writableTarget(self, path, rename.empty() ? res : rename);
    if (target.empty() || !vq_copy_file(file.c_str(), target.c_str()))
        return failedSave(1);
    return answer("result", 0, "success");
}

vqJson* vqAppObjectFileMethods::copyDataToPath(vqExportJSBaseObject* self, vqJson* params, const char*) {
    const std::string data = text(params, "data");
    const std::string path = text(params, "path");
    if (!params || data.empty() || path.empty())
        return answer("result", 1, "invalid params!");
    const std::string bytes = dataBytes(data);
    if (path == kImageStore) {
        std::string name;
        // The bytes are stored with the extension ".png" whatever they contain. The page gets back
        // a reference made of "imfile:" and the stored name, not a path.
        if (!GetAppFolderServices().DupDataToDownloadDir(bytes, ".png", "imfile", &name))
            return answer("result", 2, "write file failed!");
        vqJson* result = answer("result", 0, "success");
        result->setStdString("res", "imfile:" + name);
        return result;
    }
    const std::string target = writableTarget(self, path, text(params, "name"));
    if (target.empty() || !vq_write_file(target.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())))
        return answer("result", 2, "write file failed!");
    return answer("result", 0, "success");
}

vqJson* vqAppObjectFileMethods::getLocalUrl(vqExportJSBaseObject* self, vqJson* params, const char*) {
    vqAppJsCallObject* worker = workerOf(self);
    // Params are passed on unread, so checking them is left to the worker. With no worker the page
    // gets no answer object, whereas openDoc reports an error then.
    return worker ? worker->GetLocalUrls(params) : nullptr;
}

vqJson* vqAppObjectFileMethods::openDoc(vqExportJSBaseObject* self, vqJson* params, const char*) {
    vqAppJsCallObject* worker = workerOf(self);
    return worker ? worker->OpenDoc(params) : answer("result", 1, "invalid params!");
}

vqJson* vqAppObjectFileMethods::resInLocal(vqExportJSBaseObject*, vqJson* params, const char*) {
    const std::string name = text(params, "resName");
    if (name.empty())
        return answer("result", 2, "invalid params!");
    // A refused reference and a file that is not on disk give the same code 1; code 2 is kept for
    // a call without a name.
    if (existingLocalFile(name).empty())
        return answer("result", 1, "file is not exist!");
    return answer("result", 0, "success");
}

vqJson* vqAppObjectFileMethods::saveObjectToLocalStorage(vqExportJSBaseObject*, vqJson* params, const char*) {
    const int appId = number(params, "appid", 0);
    // A missing id reads as 0 and is refused with the negative ones. This test also has to come
    // before params is dereferenced below.
    if (appId <= 0)
        return answer("result", 1, "invalid params!");
    // A call without "object" passes an empty value, which makes Save remove the key.
    const vqJsonNode* object = params->findNode("object", false);
    switch (vqAppLocalStorage::ForSignedInUser().Save(static_cast<uint32_t>(appId), text(params, "key"),
                                                      object ? object->toString() : "")) {
        case vqAppLocalStorage::Saved::Yes:
            return answer("result", 0, "success");
        case vqAppLocalStorage::Saved::TooLarge:
            return answer("result", 2, "write file failed!");
        // Leaves the switch for the shared answer below, so a page sees a failed write, or a save
        // before login, as code 1, the same as a bad id.
        case vqAppLocalStorage::Saved::Failed:
            break;
    }
    return answer("result", 1, "invalid params!");
}

vqJson* vqAppObjectFileMethods::getObjectFromLocalStorage(vqExportJSBaseObject*, vqJson* params, const char*) {
    const int appId = number(params, "appid", 0);
    std::string value;
    if (appId <= 0 ||
        !vqAppLocalStorage::ForSignedInUser().Load(static_cast<uint32_t>(appId), text(params, "key"), &value))
        return answer("result", 1, "invalid params!");
    std::unique_ptr<vqJson> result(new vqJson());
    // The stored text is pasted into an answer and parsed as one document: {"a":1} becomes the
    // member "object" beside "result" and "msg". An absent key, or text that does not parse, still
    // counts as success, only without "object". The smart pointer frees the unused result on that
    // path; otherwise release hands it to the caller.
    if (value.empty() || !result->parse(("{\"result\":0,\"msg\":\"success\",\"object\":" + value + "}").c_str()))
        return answer("result", 0, "success");
    return result.release();
}

vqJson* vqAppObjectFileMethods::setValueFromKey(vqExportJSBaseObject* self, vqJson* params, const char*) {
    const std::string key = text(params, "key");
    const std::string value = text(params, "value");
    vqAppJsCallObject* worker = workerOf(self);
    // An empty value is an error here, unlike in saveObjectToLocalStorage, so this call cannot be
    // used to clear a key. The values are kept by the worker and not in the per-app files.
    if (key.empty() || value.empty() || !worker)
        return answer("result", 1, "invalid params!");
    return worker->SetValueFromKey(key, value);
}

vqJson* vqAppObjectFileMethods::getValueFromKey(vqExportJSBaseObject* self, vqJson* params, const char*) {
    const std::string key = text(params, "key");
    vqAppJsCallObject* worker = workerOf(self);
    if (key.empty() || !worker)
        return answer("result", 1, "invalid params!");
    return worker->GetValueFromKey(key);
}

vqJson* vqAppObjectFileMethods::getVideoStreamsInfo(vqExportJSBaseObject*, vqJson* params, const char*) {
    const std::string file = existingLocalFile(text(params, "video"));
    if (file.empty())
        return answer("result", 1, "invalid params!");
    std::vector<vqMediaStream> streams;
    int64_t duration = 0;
    const int count = vqProbeMediaStreams(file, &streams, &duration);
    // A negative count means the file could not be probed, while zero means it was probed and
    // holds no streams; the page gets a different code for each.
    if (count < 0)
        return answer("result", 2, "invalid video file!");
    if (count == 0)
        return answer("result", 3, "can't stream info in video file!");
    vqJson* result = answer("result", 0, "success");
    for (const vqMediaStream& stream : streams) {
        auto* entry = new vqJson();
        entry->setInt("index", stream.index);
        entry->setInt("id", stream.id);
        // The range test guards the table lookup, so a kind outside 0 to 4 is reported as
        // "unknown".
        entry->setString("type", stream.kind >= 0 && stream.kind < 5 ? kStreamKinds[stream.kind] : "unknown");
        entry->setInt64("frames", stream.frames);
        entry->setInt64("bitrate", stream.bitrate);
        entry->setInt("width", stream.width);
        // This is the duration of the whole file, repeated in each entry, not the length of the
        // single stream.
        entry->setInt64("duration", duration);
        entry->setInt("height", stream.height);
        entry->setInt("samplerate", stream.sampleRate);
        entry->setInt("bitpersample", stream.bitsPerSample);
        entry->setInt("format", stream.codec);
        result->appendObjectToArray("streams", entry, true);
    }
    return result;
}

// Works in two stages: the clips are joined into one track here, before the call returns, and the
// worker then combines that track with the optional video and background and answers through the
// callback. The temporary files have fixed names, so a second call would overwrite those of the
// first; that is why the running check comes before any clip is decoded.
vqJson* vqAppObjectFileMethods::synthesizeAudio(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    std::vector<vqJsonNode*>* list = params ? params->getArray("audioList") : nullptr;
    if (!list || list->empty())
        return answer("result", 1, "invalid params!");
    vqAppJsCallObject* worker = workerOf(self);
    std::string tmp = GetAppFolderServices().GetUserTmpDir();
    if (!worker || tmp.empty())
        return answer("result", 3, "inner error!");
    // A running combine still reads the track and writes the video: nothing of it is touched.
    if (worker->IsCombining())
        return answer("code", 4, "combine error!");
    if (tmp.back() != '/')
        tmp += '/';
    const int64_t maxMs = maxTrackMs();
    std::vector<vqAudioClip> clips;
    if (!readClips(*list, tmp, maxMs, &clips))
        return answer("result", 2, "invalid audio file!");
    const std::string video = text(params, "video");
    const std::string background = text(params, "background");
    const std::string videoFile = existingLocalFile(video);
    const std::string backgroundFile = existingLocalFile(background);
    // Video and background are optional: an empty reference is fine, but one that is given and has
    // no local file fails the whole call instead of being dropped.
    if ((!video.empty() && videoFile.empty()) || (!background.empty() && backgroundFile.empty()))
        return answer("result", 1, "invalid params!");
    const std::string track = tmp + "synthesize/audio.dat";
    // The list found above proves that params is not null. Each joiner failure has its own code,
    // and none of them reaches the worker.
    switch (vqAudioTrackJoiner::Join(clips, params->getInt64("totalTime", 0), track, maxMs)) {
    case vqAudioTrackJoiner::Joined::Done:
        break;
    case vqAudioTrackJoiner::Joined::InvalidParams:
        return answer("result", 1, "invalid params!");
    case vqAudioTrackJoiner::Joined::InvalidAudio:
        return answer("result", 2, "invalid audio file!");
    case vqAudioTrackJoiner::Joined::CannotCreate:
        return answer("result", 3, "can not create output audio file!");
    }
    // An empty output path goes with an empty video path, so the worker is given a place for a
    // video only when the page asked for one.
    const std::string output = video.empty() ? std::string() : freshTmpFile(tmp, "synthesize/video.dat");
    worker->SynthesizeAudio(videoFile, track, backgroundFile, output, callback);
    return nullptr;
}

vqJson* vqAppObjectFileMethods::getAudioDuration(vqExportJSBaseObject*, vqJson* params, const char*) {
    const std::string audio = text(params, "audio");
    if (audio.empty())
        return answer("code", 1, "invalid params!");
    const std::string file = existingLocalFile(audio);
    // Stays -1 when the file is not found, so that case ends in code 2 together with unreadable
    // audio; code 1 means only that no reference was given.
    int duration = -1;
    vqWaveFile wave;
    if (!file.empty() && wave.open(file.c_str(), false)) {
        // Seconds become whole milliseconds with the rest cut off: 2.5 gives 2500. The MP3 reader
        // is tried only when the file does not open as WAVE.
        duration = static_cast<int>(wave.getDuration() * 1000.0f);
    } else if (!file.empty()) {
        duration = vq_mp3_duration(file.c_str());
        // A file without a single audio frame is no audio file.
        if (duration == 0)
            duration = -1;
    }
    if (duration < 0)
        return answer("code", 2, "invalid audio file format!");
    vqJson* result = answer("code", 0, "success");
    result->setInt("duration", duration);
    return result;
}

// The report goes for the signed-in user whatever id the page names.
vqJson* vqAppObjectFileMethods::addWatchProgress(vqExportJSBaseObject*, vqJson* params, const char*) {
    const bool forceUpdate = params && params->getBool("forceUpdate", false);
    // The watch count is reduced to yes or no: 3 gives true, a missing count gives false.
    GetReportServices().QueueVideoWatchLog(text(params, "resname"), text(params, "progress"),
                                           number(params, "watchCnt", 0) > 0, forceUpdate,
                                           number(params, "curSecond", 0));
    // Success means that the report was queued, not that it has been delivered.
    return answer("code", 0, "success!");
}

// Only the picture of a resource reference (a picked file among them) is uploaded, never a path the page
// names.
vqJson* vqAppObjectFileMethods::changeUserLogo(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    vqAppJsCallObject* worker = workerOf(self);
    const std::string picture = existingLocalFile(text(params, "image"));
    // The order matters: Start runs only when there is a worker and a picture. If it returns false
    // the error is answered here; otherwise null is returned and the callback has been handed to
    // the upload.
    if (!worker || picture.empty() ||
        !vqAppJsCallUserLogoInfo::Start(worker, number(params, "userid", 0), picture, callback))
        return answer("result", 1, "inner error!");
    return nullptr;
}
