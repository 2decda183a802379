/*
 * Runs vqFileDialogs against a scripted dialog and checks what comes out on each side: the request
 * the dialog receives, the buffer posted to the application, the files written and the folder
 * remembered for next time. A test queues answers in ScriptedDialog, calls a pick or save method,
 * and then reads the recorded requests, the posted buffers or the user-default store. An answer
 * has three forms: paths, an empty list for a cancelled dialog, and no value for a dialog that
 * could not be shown. The fixture ties the dialog and the object under test to each other, so that
 * the modal flag can be sampled while a dialog is running.
 */
#include "platform/win/vqFileDialogs.h"

#include "engine/core/CCUserDefault.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Paths = std::optional<std::vector<std::string>>;
using Kind = os::FileDialog::Kind;

// Answers each dialog with the next scripted outcome and keeps what it was asked.
class ScriptedDialog : public os::FileDialog {
public:
    // Records the request and the modal flag first, then moves the working folder if asked to, and
    // last takes an answer. With no answers queued it behaves like a cancelled dialog, so tests
    // that look at requests alone need no script.
    Paths run(const Request& request) override {
        asked.push_back(request);
        // Read as the engine view reads it: through the flag handed out at start.
        modalWhileOpen.push_back(dialogs && *dialogs->ModalDialogFlag());
        if (!moveTo.empty())
            std::filesystem::current_path(moveTo);
        if (answers.empty())
            return std::vector<std::string>();
        Paths answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Used front to back, one for each dialog run.
    std::deque<Paths> answers;
    std::vector<Request> asked;
    // Runs parallel to asked: entry i is the flag during request i.
    std::vector<bool> modalWhileOpen;
    const vqFileDialogs* dialogs = nullptr;
    // A dialog that changes the working folder while it runs.
    std::filesystem::path moveTo;
};

// A file that cannot be opened reads as an empty string, so a comparison of two files says
// something just when one is known to have content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileDialogs : public vqtest::TempHomeTest {
protected:
    // script is built before dialogs, which takes it in its constructor, so the pointer back can
    // be set only once both exist.
    FileDialogs() { script.dialogs = &dialogs; }
    // The shared store outlives a test unless it is dropped here. This body runs before the
    // members and the temporary home are destroyed, and the next test then starts with a store of
    // its own.
    ~FileDialogs() override { cocos2d::CCUserDefault::purgeSharedUserDefault(); }

    std::string remembered(const char* key) {
        // Read back from the store's file, as the next run of the program would.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        // The purge above has discarded the values in memory, so a folder that was set but never
        // written to the file would be missing here.
        return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(key);
    }
    // Only builds the path. A test that needs the folder to exist creates it itself.
    std::string path(const std::string& relative) const { return (home.root() / relative).string(); }

    // The order counts: dialogs uses script, and appServices holds the address of posted, so the
    // used object is declared first and destroyed last.
    ScriptedDialog script;
    vqFileDialogs dialogs{script};
    vqtest::RecordingReturnBufs<> posted;
    vqtest::ScopedAppServices appServices{&posted};
};

TEST_F(FileDialogs, PicksPostTheirKindWithThePathsOrAnEmptyPayload) {
    // Built with a count because a "\0" literal would be read as a C string and give an empty one.
    const std::string z(1, '\0');
    struct Case {
        const char* what;
        std::function<int(vqFileDialogs&)> pick;
        Paths answer;
        // Doubles as the id expected in the posted buffer.
        int returned;
        int kind;  // 0: nothing posted
        int value;
        std::string payload;
    };
    // Each path in a payload ends with a zero byte, and a list of several gets one more at its
    // end: "a", 0, "b", 0, 0. Several pictures or files also change the kind, 2 to 6 and 5 to 12,
    // while a cancelled pick for several keeps the single kind. A cancelled pick of pictures,
    // video or MP3 still posts value 1 with an empty payload; folder and save dialogs post 0. When
    // no dialog can be shown, pictures still post, but MP3 returns 0 and posts nothing. Paths
    // beyond the wanted number are dropped.
    const std::vector<Case> cases = {
        {"one picture", [](vqFileDialogs& d) { return d.PickImages(7, 1); }, Paths({"/p/a.jpg"}), 7, 2, 1, "/p/a.jpg" + z},
        {"three pictures", [](vqFileDialogs& d) { return d.PickImages(7, 3); }, Paths({"/p/a.jpg", "/p/b.png", "/p/c.gif"}),
         7, 6, 1, "/p/a.jpg" + z + "/p/b.png" + z + "/p/c.gif" + z + z},
        {"five pictures, three wanted", [](vqFileDialogs& d) { return d.PickImages(7, 3); },
         Paths({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"}), 7, 6, 1,
         "/p/1.jpg" + z + "/p/2.jpg" + z + "/p/3.jpg" + z + z},
        {"a name that is not UTF-8, as its bytes", [](vqFileDialogs& d) { return d.PickImages(7, 1); },
         Paths({"/p/\xe9t\xe9.jpg"}), 7, 2, 1, "/p/\xe9t\xe9.jpg" + z},
        {"cancelled pictures", [](vqFileDialogs& d) { return d.PickImages(7, 3); }, Paths(std::vector<std::string>()), 7, 2, 1, ""},
        {"pictures without a dialog", [](vqFileDialogs& d) { return d.PickImages(7, 3); }, std::nullopt, 7, 2, 1, ""},
        {"no pictures wanted", [](vqFileDialogs& d) { return d.PickImages(7, 0); }, Paths({"/p/a.jpg"}), 7, 2, 1, ""},
        {"a video", [](vqFileDialogs& d) { return d.PickVideo(8); }, Paths({"/v/clip.mp4"}), 8, 7, 1, "/v/clip.mp4" + z},
        {"cancelled video", [](vqFileDialogs& d) { return d.PickVideo(8); }, Paths(std::vector<std::string>()), 8, 7, 1, ""},
        {"cancelled MP3", [](vqFileDialogs& d) { return d.PickMp3(9, 1); }, Paths(std::vector<std::string>()), 9, 5, 1, ""},
        {"MP3 without a dialog", [](vqFileDialogs& d) { return d.PickMp3(9, 1); }, std::nullopt, 0, 0, 0, ""},
        {"two MP3 files", [](vqFileDialogs& d) { return d.PickMp3(9, 4); }, Paths({"/m/a.mp3", "/m/b.mp3"}), 9, 12, 1,
         "/m/a.mp3" + z + "/m/b.mp3" + z + z},
        {"one document", [](vqFileDialogs& d) { return d.PickDocuments(10, 5, ""); }, Paths({"/d/r.pdf"}), 10, 5, 1, "/d/r.pdf" + z},
        {"a folder", [](vqFileDialogs& d) { return d.ChooseFolder(11); }, Paths({"/home/u/out"}), 11, 18, 1, "/home/u/out" + z},
        {"no folder", [](vqFileDialogs& d) { return d.ChooseFolder(11); }, Paths(std::vector<std::string>()), 11, 18, 0, ""},
        {"a save path", [](vqFileDialogs& d) { return d.SaveFileDialog(12, ".txt", "notes", ""); }, Paths({"/s/notes"}), 12, 19, 1,
         "/s/notes.dat" + z},
        {"a save path, own extension", [](vqFileDialogs& d) { return d.SaveFileDialog(12, ".csv", "marks", "csv"); },
         Paths({"/s/marks.v2/list"}), 12, 19, 1, "/s/marks.v2/list.csv" + z},
        {"a save path with extension", [](vqFileDialogs& d) { return d.SaveFileDialog(12, "", "x", ""); }, Paths({"/s/r.txt"}), 12,
         19, 1, "/s/r.txt" + z},
        {"no save path", [](vqFileDialogs& d) { return d.SaveFileDialog(12, "", "x", ""); }, Paths(std::vector<std::string>()), 12, 19,
         0, ""},
    };
    for (const Case& c : cases) {
        posted.clear();
        // Replaces the whole queue, so an answer that one case leaves unused cannot reach the
        // next.
        script.answers = {c.answer};
        EXPECT_EQ(c.pick(dialogs), c.returned) << c.what;
        const std::vector<vqtest::PostedReturnBuf> bufs = posted.posted();
        if (c.kind == 0) {
            EXPECT_TRUE(bufs.empty()) << c.what;
            continue;
        }
        // Stops the test here, since bufs[0] below needs an element.
        ASSERT_EQ(bufs.size(), 1u) << c.what;
        EXPECT_EQ(bufs[0].type, c.kind) << c.what;
        EXPECT_EQ(bufs[0].id, c.returned) << c.what;
        EXPECT_EQ(bufs[0].code, c.value) << c.what;
        EXPECT_EQ(bufs[0].data, c.payload) << c.what;
    }
}

TEST_F(FileDialogs, OffersTheFiltersAndKindOfEachPick) {
    // No answers are queued, so all six dialogs count as cancelled and just their requests matter.
    // A limit of 1 asks for a single file and a higher one for several. The empty extension list
    // selects the built-in document types.
    dialogs.PickImages(1, 1);
    dialogs.PickImages(1, 2);
    dialogs.PickDocuments(1, 1, "");
    dialogs.PickDocuments(1, 3, ".zip;.RAR");
    // The suggested name loses everything up to its last separator and the control character
    // becomes an underscore: "a/../b\x01.txt" turns into "b_.txt".
    dialogs.SaveFileDialog(1, ".txt", "a/../b\x01.txt", "");
    dialogs.ChooseFolder(1);
    ASSERT_EQ(script.asked.size(), 6u);
    using Extensions = std::vector<std::string>;
    EXPECT_EQ(script.asked[0].kind, Kind::OpenFile);
    EXPECT_EQ(script.asked[1].kind, Kind::OpenFiles);
    ASSERT_EQ(script.asked[0].filters.size(), 1u) << "pictures only, no \"All files\"";
    EXPECT_EQ(script.asked[0].filters[0].extensions, (Extensions{"jpg", "jpeg", "png", "gif"}));
    EXPECT_NE(script.asked[0].filters[0].name.find("(*.jpg;*.jpeg;*.png;*.gif)"), std::string::npos);
    ASSERT_EQ(script.asked[2].filters.size(), 2u);
    EXPECT_EQ(script.asked[2].filters[0].extensions,
              (Extensions{"doc", "docx", "ppt", "pptx", "xls", "xlsx", "pdf", "txt"}));
    EXPECT_EQ(script.asked[2].filters[1].name, "All files (*.*)");
    // A filter without extensions lets everything through; the pattern stands in its name alone.
    EXPECT_TRUE(script.asked[2].filters[1].extensions.empty());
    ASSERT_EQ(script.asked[3].filters.size(), 1u) << "a given list comes without \"All files\"";
    // The leading dots are removed and the case is kept: ".zip;.RAR" gives "zip" and "RAR".
    EXPECT_EQ(script.asked[3].filters[0].extensions, (Extensions{"zip", "RAR"}));
    EXPECT_EQ(script.asked[4].kind, Kind::SaveFile);
    EXPECT_EQ(script.asked[4].filters.size(), 2u);
    EXPECT_EQ(script.asked[4].suggestedName, "b_.txt");
    EXPECT_EQ(script.asked[5].kind, Kind::ChooseFolder);
    for (bool modal : script.modalWhileOpen)
        EXPECT_TRUE(modal) << "the modal-dialog flag is set while a dialog runs";
    // The flag has to drop again after the last dialog, even a cancelled one.
    EXPECT_FALSE(dialogs.IsModalDialogOpen());
}

TEST_F(FileDialogs, EachPickRemembersItsFolderAndStartsThereNextTime) {
    struct Case {
        std::function<void(vqFileDialogs&)> pick;
        Paths answer;
        const char* key;
        std::string folder;
    };
    // Single and multiple picture picks share the key "PickDir", so the second case overwrites the
    // folder of the first. A multiple pick stores its folder with the trailing slash, a single one
    // without.
    const std::vector<Case> cases = {
        {[](vqFileDialogs& d) { d.PickImages(1, 1); }, Paths({"/pics/one/a.jpg"}), "PickDir", "/pics/one"},
        {[](vqFileDialogs& d) { d.PickImages(1, 3); }, Paths({"/pics/two/a.jpg", "/pics/two/b.jpg"}), "PickDir", "/pics/two/"},
        {[](vqFileDialogs& d) { d.PickVideo(1); }, Paths({"/films/x.mp4"}), "PickVideoDir", "/films"},
        {[](vqFileDialogs& d) { d.PickMp3(1, 1); }, Paths({"/music/s.mp3"}), "MP3Dir", "/music"},
        {[](vqFileDialogs& d) { d.PickDocuments(1, 1, ""); }, Paths({"/docs/w.doc"}), "DocDir", "/docs"},
    };
    for (const Case& c : cases) {
        // The second answer is a cancel: the second pick is there to show where it starts, and has
        // no path to remember.
        script.answers = {c.answer, Paths(std::vector<std::string>())};
        c.pick(dialogs);
        // Reading the value also reloads the store, so the start folder of the second pick below
        // comes from the file and not from memory.
        EXPECT_EQ(remembered(c.key), c.folder) << c.key;
        c.pick(dialogs);
        EXPECT_EQ(script.asked.back().folder, c.folder) << c.key;
    }
}

TEST_F(FileDialogs, SaveImageAsSuggestsAPictureNameAndCopiesTheBytes) {
    // The three sources have no extension. The first gets its own from the ending of its name,
    // "photo_png" to "photo.png"; the other two from their leading bytes, the signatures of GIF
    // and JPEG.
    std::string photo = home.writeFile("cache/photo_png", std::string(300 * 1024, 'p')).string();
    std::string gif = home.writeFile("cache/anim", "GIF89a....").string();
    std::string plain = home.writeFile("cache/pic", "\xff\xd8\xff...").string();
    std::filesystem::create_directories(path("out"));
    script.answers = {Paths({path("out/saved.png")}), Paths(std::vector<std::string>()), Paths(std::vector<std::string>())};
    // Filled beforehand to show that a successful save clears the error text.
    std::string error = "stale";
    EXPECT_EQ(dialogs.SaveImageAs(photo, &error), 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadFile(path("out/saved.png")), ReadFile(photo));
    EXPECT_EQ(remembered("SaveDir"), path("out"));
    // The result is 1 for a saved file, 0 for a cancelled dialog and -1 for a failure.
    EXPECT_EQ(dialogs.SaveImageAs(gif, &error), 0);
    EXPECT_EQ(dialogs.SaveImageAs(plain, &error), 0);
    ASSERT_EQ(script.asked.size(), 3u);
    EXPECT_EQ(script.asked[0].suggestedName, "photo.png");
    EXPECT_EQ(script.asked[0].kind, Kind::SaveFile);
    EXPECT_EQ(script.asked[1].suggestedName, "anim.gif");
    EXPECT_EQ(script.asked[2].suggestedName, "pic.jpg");
    // The two cancelled dialogs still start in the folder of the first save, as a cancel does not
    // change it.
    EXPECT_EQ(script.asked[2].folder, path("out"));

    EXPECT_EQ(dialogs.SaveImageAs(path("cache/missing.png"), &error), -1);
    EXPECT_EQ(dialogs.SaveImageAs("no-separator.png", &error), -1);
    EXPECT_EQ(script.asked.size(), 3u) << "an unreadable source fails before any dialog";
}

TEST_F(FileDialogs, SavingDocumentsWritesTheBytesOffersOnlyASafeNameAndReportsFailures) {
    std::filesystem::create_directories(path("out"));
    const std::string bytes = "%PDF-1.4 body";
    struct Case {
        std::string name;
        std::string answer;
        std::string offered;
        std::string savedAt;
    };
    // An ending such as "_pdf" becomes an extension, and an answer without one gets it appended:
    // "out/report" is saved as "out/report.pdf". A name without any extension, "passwd", is saved
    // as chosen. Backslashes count as separators as well as slashes, so a Windows path is cut down
    // to its last part, and each control character becomes an underscore.
    const Case cases[] = {
        {"report_pdf", path("out/report"), "report.pdf", path("out/report.pdf")},
        {"../../etc/passwd", path("out/passwd"), "passwd", path("out/passwd")},
        {"C:\\temp\\notes.txt", path("out/n.txt"), "notes.txt", path("out/n.txt")},
        {"line\nbreak\t.doc", path("out/lb.doc"), "line_break_.doc", path("out/lb.doc")},
    };
    for (const Case& c : cases) {
        script.answers = {Paths({c.answer})};
        std::string error, saved;
        EXPECT_EQ(dialogs.SaveDocumentAs(c.name, bytes.data(), static_cast<int>(bytes.size()), &error, &saved), 1) << c.name;
        EXPECT_EQ(script.asked.back().suggestedName, c.offered);
        EXPECT_EQ(saved, c.savedAt);
        EXPECT_EQ(ReadFile(c.savedAt), bytes);
    }
    EXPECT_EQ(remembered("SaveDocDir"), path("out"));

    // The chosen folder does not exist, so opening the target fails after the dialog has closed.
    // That is a failure with a reason, not a cancel.
    script.answers = {Paths({path("no-such-folder/x.pdf")})};
    std::string error, saved;
    EXPECT_EQ(dialogs.SaveDocumentAs("x.pdf", bytes.data(), static_cast<int>(bytes.size()), &error, &saved), -1);
    EXPECT_FALSE(error.empty()) << "the system's reason";
    EXPECT_EQ(remembered("SaveDocDir"), path("no-such-folder")) << "the folder is remembered even so";

    // A null pointer is allowed when the length is 0 and gives an empty file. The error left by
    // the failed save above must be cleared too.
    script.answers = {Paths({path("out/empty.pdf")})};
    EXPECT_EQ(dialogs.SaveDocumentAs("empty.pdf", nullptr, 0, &error, &saved), 1);
    EXPECT_TRUE(std::filesystem::exists(path("out/empty.pdf")));
    EXPECT_EQ(error, "");
    script.answers = {Paths(std::vector<std::string>())};
    EXPECT_EQ(dialogs.SaveDocumentAs("x.pdf", bytes.data(), 1, &error, &saved), 0);
}

TEST_F(FileDialogs, SaveFileAsCopiesTheSourceAndFailsForAnUnreadableOne) {
    // 1 MiB plus 3 bytes, so a copy that works in blocks of a power of two ends with a partly
    // filled one, and losing it would show.
    const std::string content = std::string(1 << 20, '\x5a') + "end";
    std::string source = home.writeFile("downloads/big.bin", content).string();
    std::filesystem::create_directories(path("out"));
    script.answers = {Paths({path("out/big.bin")})};
    std::string error, saved;
    EXPECT_EQ(dialogs.SaveFileAs(source, "big.bin", &error, &saved), 1);
    EXPECT_EQ(saved, path("out/big.bin"));
    EXPECT_EQ(ReadFile(saved), ReadFile(source));
    EXPECT_EQ(dialogs.SaveFileAs(path("downloads/none.bin"), "none.bin", &error, &saved), -1);
    // On Linux a folder can be opened for reading and fails just at the read, so a successful open
    // is not enough to accept the source.
    EXPECT_EQ(dialogs.SaveFileAs(path("downloads"), "downloads", &error, &saved), -1) << "a folder";
    // Both unreadable sources failed without a dialog; the one request is from the first save.
    EXPECT_EQ(script.asked.size(), 1u);
}

// The user may pick the very file being saved, under its own or another name of it.
TEST_F(FileDialogs, SavingAFileOntoItselfKeepsItsContent) {
    const std::string content = std::string(200 * 1024, 'q') + "tail";
    std::string source = home.writeFile("cache/photo_jpg", content).string();
    // A hard link is another path to the same file, so comparing path strings does not reveal that
    // source and target are one. Opening the target for writing would then empty the source before
    // it is read.
    std::filesystem::create_hard_link(source, path("cache/alias.jpg"));
    script.answers = {Paths({source}), Paths({path("cache/alias.jpg")})};
    std::string error, saved;
    EXPECT_EQ(dialogs.SaveFileAs(source, "photo.jpg", &error, &saved), 1);
    EXPECT_EQ(dialogs.SaveImageAs(source, &error), 1);
    EXPECT_EQ(error, "");
    // Compared with the text in memory, because source and target are the same file and would
    // match even if both were emptied.
    EXPECT_EQ(ReadFile(source), content);
}

TEST_F(FileDialogs, ChooseSaveFolderStartsAtTheRememberedFolderAndKeepsTheChoice) {
    // The choice is followed by a cancel, which must leave the caller's string alone and start in
    // the folder just chosen.
    script.answers = {Paths({"/data/downloads"}), Paths(std::vector<std::string>())};
    std::string folder = "kept";
    EXPECT_TRUE(dialogs.ChooseSaveFolder(&folder));
    EXPECT_EQ(folder, "/data/downloads");
    // The same key that SaveDocumentAs uses, so a folder chosen here is also where the next
    // document save starts.
    EXPECT_EQ(remembered("SaveDocDir"), "/data/downloads");
    folder = "kept";
    EXPECT_FALSE(dialogs.ChooseSaveFolder(&folder));
    EXPECT_EQ(folder, "kept");
    EXPECT_EQ(script.asked.back().kind, Kind::ChooseFolder);
    EXPECT_EQ(script.asked.back().folder, "/data/downloads");
}

TEST_F(FileDialogs, AFolderIsChosenFromTheGivenStartWithTheGivenTitle) {
    // One choice, one cancel and one dialog that cannot be shown. The last two look alike to the
    // caller: false, with the string unchanged.
    script.answers = {Paths({"/data/新"}), Paths(std::vector<std::string>()), std::nullopt};
    std::string chosen = "kept";
    EXPECT_TRUE(dialogs.ChooseFolderFrom("Export to", "/data/old", &chosen));
    EXPECT_EQ(chosen, "/data/新");
    EXPECT_EQ(script.asked.back().kind, Kind::ChooseFolder);
    EXPECT_EQ(script.asked.back().title, "Export to");
    // The start comes from the caller's argument, not from a remembered folder.
    EXPECT_EQ(script.asked.back().folder, "/data/old");
    chosen = "kept";
    EXPECT_FALSE(dialogs.ChooseFolderFrom("Export to", "", &chosen)) << "cancelled";
    EXPECT_FALSE(dialogs.ChooseFolderFrom("Export to", "", &chosen)) << "no dialog";
    EXPECT_EQ(chosen, "kept");
}

TEST_F(FileDialogs, ACallersOwnSaveDialogKeepsTheWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The folder must exist, since the scripted dialog throws when it cannot change to it.
    std::filesystem::create_directories(path("elsewhere"));
    script.moveTo = path("elsewhere");
    script.answers = {Paths({path("out/board.png")}), Paths(std::vector<std::string>())};
    // The kind is not set here, yet the dialog must be asked as SaveFile. The other fields have to
    // arrive as given.
    os::FileDialog::Request description;
    description.title = "Save the board";
    description.filters = {{"Pictures", {"png"}}};
    description.folder = path("out");
    description.suggestedName = "board.png";
    std::string chosen = "kept";
    EXPECT_TRUE(dialogs.SaveDialogKeepDir(description, &chosen));
    EXPECT_EQ(chosen, path("out/board.png"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, Kind::SaveFile);
    EXPECT_EQ(script.asked[0].title, "Save the board");
    EXPECT_EQ(script.asked[0].filters[0].extensions, std::vector<std::string>{"png"});
    EXPECT_EQ(script.asked[0].folder, path("out"));
    EXPECT_EQ(script.asked[0].suggestedName, "board.png");
    EXPECT_TRUE(script.modalWhileOpen[0]);

    chosen = "kept";
    // moveTo is still set, so this dialog changes the working folder as well; it has to be
    // restored after a cancel too.
    EXPECT_FALSE(dialogs.SaveDialogKeepDir(description, &chosen));
    EXPECT_EQ(chosen, "kept");
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(dialogs.IsModalDialogOpen());
}

// An open dialog asked the same way stays an open dialog and keeps the working folder too.
TEST_F(FileDialogs, ACallersOwnOpenDialogKeepsItsKind) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(path("elsewhere"));
    script.moveTo = path("elsewhere");
    // No such file is created: the chosen path is handed back without a check that it exists.
    script.answers = {Paths({path("in/board.json")})};
    os::FileDialog::Request description;
    description.kind = Kind::OpenFile;
    description.filters = {{"*.json", {"json"}}};
    std::string chosen;
    EXPECT_TRUE(dialogs.FileDialogKeepDir(description, &chosen));
    EXPECT_EQ(chosen, path("in/board.json"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, Kind::OpenFile);
}

}  // namespace
