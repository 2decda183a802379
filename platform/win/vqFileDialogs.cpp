/*
 * Runs the file, folder and save dialogs and delivers what the user chose. The dialogs all go
 * through Run, which keeps the modal flag set meanwhile. The pick operations pack the chosen paths
 * into a zero-separated payload and post it as a return buffer under the caller's request id. The
 * save operations open their source first, ask for a path, write through a callback in SaveTo and
 * return the outcome directly. Last-used folders are kept in the user-default store under a key
 * for each purpose, which some pickers and savers share.
 */
#include "platform/win/vqFileDialogs.h"

#include "engine/core/CCUserDefault.h"
#include "engine/core/gif/vqGifUtils.h"
#include "os/UniqueFd.h"
#include "runtime/vqTextTables.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Result kinds and the first value of a completed pick.
constexpr int kBufOneImage = 2;
constexpr int kBufOneFile = 5;
constexpr int kBufImages = 6;
constexpr int kBufVideo = 7;
constexpr int kBufFiles = 12;
constexpr int kBufFolder = 18;
constexpr int kBufSavePath = 19;
// The image, video and file pickers post this value even when nothing was chosen; an empty payload
// is then the only sign. Folder and save-path answers post 1 or 0 instead.
constexpr int kPicked = 1;

// These lists have the form FiltersOf splits: extensions with their dots, separated by semicolons.
constexpr const char* kImageExtensions = ".jpg;.jpeg;.png;.gif";
constexpr const char* kVideoExtensions = ".mpg;.mpeg;.mp4;.avi;.mov;.mts;.wmv";
constexpr const char* kDocumentExtensions = ".doc;.docx;.ppt;.pptx;.xls;.xlsx;.pdf;.txt";
constexpr size_t kCopyBlock = 64 * 1024;

os::FileDialog::Filter AllFiles() {
    return {"All files (*.*)", {}};
}

// ".jpg;.png" as one filter named after the pattern, then "All files" when asked.
std::vector<os::FileDialog::Filter> FiltersOf(const std::string& extensions, bool withAllFiles) {
    if (extensions.empty())
        return {AllFiles()};
    os::FileDialog::Filter filter;
    std::string pattern;
    size_t start = 0;
    // ".jpg;.png" yields the extensions "jpg" and "png" and the pattern "*.jpg;*.png". The "<="
    // lets start equal the length after a trailing semicolon; substr then gives an empty part,
    // which is skipped, and the loop ends.
    while (start <= extensions.size()) {
        size_t end = extensions.find(';', start);
        std::string extension = extensions.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!extension.empty()) {
            pattern += (pattern.empty() ? "*" : ";*") + extension;
            filter.extensions.push_back(extension[0] == '.' ? extension.substr(1) : extension);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    filter.name = std::string(GetMsgString("@msg_saveas_filtermessage")) + " (" + pattern + ")";
    std::vector<os::FileDialog::Filter> filters{filter};
    if (withAllFiles)
        filters.push_back(AllFiles());
    return filters;
}

// Takes either kind of slash and drops it: "/home/u/a.jpg" gives "/home/u". A bare name gives "".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Remembered(const char* key) {
    return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(key);
}

void Remember(const char* key, const std::string& folder) {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey(key, folder);
    // Flushed at once, so the folder does not wait for some later save of the store.
    store->flush();
}

// Each path with its zero, and one more zero after the last when there are several.
std::string PayloadOf(const std::vector<std::string>& paths) {
    std::string payload;
    for (const std::string& path : paths) {
        payload += path;
        payload += '\0';
    }
    // One path "/a" makes 3 bytes, the path and its zero. "/a" and "/b" make 7: two times 3, and
    // the closing zero. No paths make an empty payload.
    if (paths.size() > 1)
        payload += '\0';
    return payload;
}

void Post(int kind, int requestId, int value, const std::string& payload) {
    // The length is passed along because the payload holds zeros inside, so a reader cannot take
    // it for a single C string. An empty payload goes out as a null pointer with length 0.
    GetReturnBufServices().PostReturnBuf(kind, requestId, value, 0, static_cast<int>(payload.size()),
                                         payload.empty() ? nullptr : payload.data());
}

// A cached name ending in "_jpg" is offered as ".jpg".
std::string WithDotBeforeExtension(std::string name) {
    // "photo_jpg" has 9 characters, so the one at index 5 is tested and the name becomes
    // "photo.jpg". The length test keeps the index in range and leaves a bare "_jpg" alone, which
    // would otherwise turn into a hidden name.
    if (name.size() > 4 && name[name.size() - 4] == '_')
        name[name.size() - 4] = '.';
    return name;
}

// The name a save dialog offers: only the last component of what the caller passed, control
// characters replaced, so that an outside name cannot point the dialog at another folder.
std::string SafeSuggestedName(const std::string& name) {
    // "../../x.jpg" becomes "x.jpg". A name ending in a slash becomes "", so the dialog then gets
    // no suggestion.
    std::string last = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    for (char& c : last) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count
        // as control characters and be replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    }
    return last;
}

bool HasExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // The dot must come after the first character of the last component. In "/u/a.txt" the slash
    // is at 2 and the dot at 4, which passes; in "/u/.profile" the dot at 3 fails, so a hidden
    // name has no extension. A dot in a folder name, as in "/a.b/c", does not count either.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

// write() may take fewer bytes than asked, so the loop moves on by what was really written. A
// signal only repeats the call, while a result of 0 ends with false instead of looping forever.
// Size 0 succeeds without a call.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// Copies from the current position of one descriptor to that of the other until read() returns 0.
// On false the target may already hold part of the content.
bool CopyInBlocks(int from, int to) {
    std::vector<char> block(kCopyBlock);
    while (true) {
        ssize_t got = ::read(from, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, block.data(), static_cast<size_t>(got)))
            return false;
    }
}

// A regular file only: a folder cannot be copied, and a FIFO or device would be waited on.
os::UniqueFd OpenSource(const std::string& path) {
    // The caller keeps this descriptor through the dialog and copies from it. If the path is
    // renamed or replaced while the user decides, the file that was checked here is still the one
    // saved.
    os::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return os::UniqueFd();
    return fd;
}

bool IsSameFile(int sourceFd, int targetFd) {
    struct stat source {}, target {};
    // Device and inode are compared, not paths, so the source is also recognised through a
    // symbolic or hard link. The -1 of in-memory content never matches.
    return sourceFd >= 0 && ::fstat(sourceFd, &source) == 0 && ::fstat(targetFd, &target) == 0 &&
           source.st_dev == target.st_dev && source.st_ino == target.st_ino;
}

}  // namespace

std::optional<std::vector<std::string>> vqFileDialogs::Run(const os::FileDialog::Request& request) {
    // ModalDialogFlag hands out this member's address, so its holders see the change while run()
    // is still busy. A dialog started without Run would leave them unaware of it.
    m_bModalDialog = true;
    std::optional<std::vector<std::string>> chosen = m_dialog.run(request);
    m_bModalDialog = false;
    return chosen;
}

std::optional<std::vector<std::string>> vqFileDialogs::OpenFiles(int maxFiles, const char* folderKey,
                                                                const std::string& extensions, bool withAllFiles) {
    // A limit of zero or less answers like a dialog that could not be shown, and none is opened.
    if (maxFiles <= 0)
        return std::nullopt;
    os::FileDialog::Request request;
    request.kind = maxFiles >= 2 ? os::FileDialog::Kind::OpenFiles : os::FileDialog::Kind::OpenFile;
    request.filters = FiltersOf(extensions, withAllFiles);
    request.folder = Remembered(folderKey);
    std::optional<std::vector<std::string>> chosen = Run(request);
    // Nullopt and an empty list both leave the remembered folder as it was. They are returned as
    // they are, since PickFiles treats them differently.
    if (!chosen || chosen->empty())
        return chosen;
    // The request says only one or several, not how many, so the limit is applied here: with
    // maxFiles 3 and five chosen, the first three stay.
    if (chosen->size() > static_cast<size_t>(maxFiles))
        chosen->resize(static_cast<size_t>(maxFiles));
    std::string folder = FolderOf(chosen->front());
    // Several files store the folder with a slash at its end, "/p/", and a single file stores
    // "/p".
    Remember(folderKey, chosen->size() > 1 ? folder + "/" : folder);
    return chosen;
}

int vqFileDialogs::PickImages(int requestId, int maxCount) {
    std::optional<std::vector<std::string>> chosen = OpenFiles(maxCount, "PickDir", kImageExtensions, false);
    std::vector<std::string> paths = chosen.value_or(std::vector<std::string>());
    // Something is posted even when no dialog could be shown, unlike in PickFiles. None or one
    // path goes out as the single-image kind, two or more as the several-images kind.
    Post(paths.size() > 1 ? kBufImages : kBufOneImage, requestId, kPicked, PayloadOf(paths));
    return requestId;
}

int vqFileDialogs::PickVideo(int requestId) {
    std::optional<std::vector<std::string>> chosen = OpenFiles(1, "PickVideoDir", kVideoExtensions, false);
    Post(kBufVideo, requestId, kPicked, PayloadOf(chosen.value_or(std::vector<std::string>())));
    return requestId;
}

int vqFileDialogs::PickMp3(int requestId, int maxCount) {
    return PickFiles(requestId, maxCount, "MP3Dir", ".mp3", false);
}

int vqFileDialogs::PickDocuments(int requestId, int maxCount, const std::string& extensions) {
    if (extensions.empty())
        return PickFiles(requestId, maxCount, "DocDir", kDocumentExtensions, true);
    return PickFiles(requestId, maxCount, "DocDir", extensions, false);
}

int vqFileDialogs::PickFiles(int requestId, int maxCount, const char* folderKey, const std::string& extensions,
                             bool withAllFiles) {
    std::optional<std::vector<std::string>> chosen = OpenFiles(maxCount, folderKey, extensions, withAllFiles);
    // Without a dialog the caller gets 0 and must not wait for a buffer. An empty choice goes on
    // and is posted as the single-file kind with an empty payload.
    if (!chosen)
        return 0;
    Post(chosen->size() > 1 ? kBufFiles : kBufOneFile, requestId, kPicked, PayloadOf(*chosen));
    return requestId;
}

int vqFileDialogs::ChooseFolder(int requestId) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::ChooseFolder;
    std::optional<std::vector<std::string>> chosen = Run(request);
    // A failed dialog and a cancelled one look the same to the receiver: value 0 and no payload.
    // The request id is returned either way, as one buffer always follows.
    if (chosen && !chosen->empty())
        Post(kBufFolder, requestId, 1, PayloadOf({chosen->front()}));
    else
        Post(kBufFolder, requestId, 0, std::string());
    return requestId;
}

int vqFileDialogs::SaveFileDialog(int requestId, const std::string& extensions, const std::string& defaultName,
                                  const std::string& defaultExtension) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::SaveFile;
    request.title = GetMsgString("@msg_saveas_message");
    request.filters = FiltersOf(extensions, true);
    request.suggestedName = SafeSuggestedName(defaultName);
    std::optional<std::vector<std::string>> chosen = Run(request);
    if (!chosen || chosen->empty()) {
        Post(kBufSavePath, requestId, 0, std::string());
        return requestId;
    }
    std::string path = chosen->front();
    // The default extension comes without its dot here, unlike in AskSavePath. "/u/report" with
    // "pdf" becomes "/u/report.pdf", and with an empty default "/u/report.dat".
    if (!HasExtension(path))
        path += "." + (defaultExtension.empty() ? std::string("dat") : defaultExtension);
    Post(kBufSavePath, requestId, 1, PayloadOf({path}));
    return requestId;
}

// The suggested name goes to the dialog unchanged, so the caller must have passed it through
// SafeSuggestedName, as SaveTo does.
std::string vqFileDialogs::AskSavePath(const char* folderKey, const std::string& suggestedName,
                                       const std::string& defaultExtension) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::SaveFile;
    request.filters = {AllFiles()};
    request.folder = Remembered(folderKey);
    request.suggestedName = suggestedName;
    std::optional<std::vector<std::string>> chosen = Run(request);
    if (!chosen || chosen->empty())
        return std::string();
    // The default extension brings its own dot, or is "" to leave the name as typed.
    return HasExtension(chosen->front()) ? chosen->front() : chosen->front() + defaultExtension;
}

// Shared end of the save operations: 0 when no path came back, 1 when the content is stored, -1
// when opening, writing or closing failed. The write callback gets an open, emptied file and runs
// before this returns, so it may refer to the caller's locals.
int vqFileDialogs::SaveTo(const char* folderKey, const std::string& name, int sourceFd, const Writer& write,
                          std::string* error, std::string* pathOut) {
    std::string offered = SafeSuggestedName(name);
    // A name typed without extension gets the offered name's.
    size_t dot = offered.find_last_of('.');
    // The offered "a.b.pdf" has its last dot at 3, so ".pdf" is the default. An offered name
    // without a dot adds nothing.
    std::string path = AskSavePath(folderKey, offered, dot == std::string::npos ? std::string() : offered.substr(dot));
    if (path.empty())
        return 0;
    // Filled as soon as a path is chosen, so after -1 it names the file that failed. A cancelled
    // dialog leaves it untouched.
    if (pathOut)
        *pathOut = path;
    Remember(folderKey, FolderOf(path));
    // Emptied only once it is known not to be the source itself, which already holds what is saved.
    os::UniqueFd target(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
    // The order carries the rule: the identity test must come before ftruncate, which would
    // otherwise wipe the source while it is still to be read. When both are the same file, nothing
    // is written and the save counts as done.
    bool written = target.valid() && (IsSameFile(sourceFd, target.get()) ||
                                      (::ftruncate(target.get(), 0) == 0 && write(target.get())));
    // The close is made by hand because it can report a late write error, which a destructor could
    // not pass on. release() gives up ownership first, so the descriptor is not closed twice.
    if (written && ::close(target.release()) != 0)
        written = false;
    // errno still has to be that of the call that failed; another system call placed before this
    // line could replace it.
    if (!written && error)
        *error = std::strerror(errno);
    return written ? 1 : -1;
}

int vqFileDialogs::SaveImageAs(const std::string& sourcePath, std::string* error) {
    if (error)
        error->clear();
    size_t slash = sourcePath.find_last_of("/\\");
    os::UniqueFd source = OpenSource(sourcePath);
    if (slash == std::string::npos || !source.valid())
        return -1;
    // "/cache/ab12_png" offers "ab12.png". A name such as "ab12", without a known picture
    // extension, gets ".gif" or ".jpg" depending on what isGif finds in the file.
    std::string name = WithDotBeforeExtension(sourcePath.substr(slash + 1));
    if (name.find(".jpg") == std::string::npos && name.find(".png") == std::string::npos &&
        name.find(".gif") == std::string::npos)
        name += cocos2d::vqGifUtils::isGif(sourcePath.c_str()) ? ".gif" : ".jpg";
    return SaveTo(
        "SaveDir", name, source.get(), [&source](int fd) { return CopyInBlocks(source.get(), fd); }, error,
        nullptr);
}

int vqFileDialogs::SaveDocumentAs(const std::string& name, const void* bytes, int size, std::string* error,
                                  std::string* path) {
    if (error)
        error->clear();
    // Null or empty content counts as written and leaves an empty file. Only the pointer is
    // captured, so the bytes must stay valid until the dialog is closed and SaveTo returns.
    auto write = [bytes, size](int fd) {
        return !bytes || size <= 0 || WriteAll(fd, static_cast<const char*>(bytes), static_cast<size_t>(size));
    };
    return SaveTo("SaveDocDir", WithDotBeforeExtension(name), -1, write, error, path);
}

int vqFileDialogs::SaveFileAs(const std::string& sourcePath, const std::string& name, std::string* error,
                              std::string* path) {
    if (error)
        error->clear();
    os::UniqueFd source = OpenSource(sourcePath);
    if (!source.valid())
        return -1;
    return SaveTo(
        "SaveDocDir", WithDotBeforeExtension(name), source.get(),
        [&source](int fd) { return CopyInBlocks(source.get(), fd); }, error, path);
}

bool vqFileDialogs::ChooseSaveFolder(std::string* folder) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::ChooseFolder;
    request.title = GetMsgString("@msg_download_win");
    // Shares its key with the document and file saves, so a folder chosen here is where their next
    // dialog starts, and the other way round.
    request.folder = Remembered("SaveDocDir");
    std::optional<std::vector<std::string>> chosen = Run(request);
    if (!chosen || chosen->empty())
        return false;
    if (folder)
        *folder = chosen->front();
    Remember("SaveDocDir", chosen->front());
    return true;
}

// The start folder comes from the caller and the choice is not remembered; that is left to the
// caller. The output is written only on true.
bool vqFileDialogs::ChooseFolderFrom(const std::string& title, const std::string& startFolder, std::string* chosen) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::ChooseFolder;
    request.title = title;
    request.folder = startFolder;
    std::optional<std::vector<std::string>> answer = Run(request);
    if (!answer || answer->empty())
        return false;
    if (chosen)
        *chosen = answer->front();
    return true;
}

bool vqFileDialogs::SaveDialogKeepDir(const os::FileDialog::Request& description, std::string* path) {
    // Works on a copy, since the caller's description is const and its kind is replaced whatever
    // it was.
    os::FileDialog::Request request = description;
    request.kind = os::FileDialog::Kind::SaveFile;
    return FileDialogKeepDir(request, path);
}

bool vqFileDialogs::FileDialogKeepDir(const os::FileDialog::Request& request, std::string* path) {
    std::error_code ignored;
    // The working folder belongs to the whole process, so a change during the dialog would shift
    // every relative path. It is put back before the answer is looked at, on a cancel too. If it
    // could not be read, the path is empty and nothing is restored; the error_code forms keep
    // either step from throwing.
    const std::filesystem::path workingFolder = std::filesystem::current_path(ignored);
    std::optional<std::vector<std::string>> chosen = Run(request);
    if (!workingFolder.empty())
        std::filesystem::current_path(workingFolder, ignored);
    if (!chosen || chosen->empty())
        return false;
    if (path)
        *path = chosen->front();
    return true;
}
