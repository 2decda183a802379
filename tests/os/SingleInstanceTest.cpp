/*
 * Tests how one running program owns a name and how later starts hand it their text, ask for a
 * reply or tell it to quit. The owner is either claimed inside the test, which must then call
 * serve itself, or is a helper process that serves in a loop. Later starts are helper processes
 * whose printed lines and exit codes show how their request fared. The last two tests need no
 * processes and check the bytes of requests and replies.
 */
#include "os/SingleInstance.h"

#include "os/UserFolders.h"
#include "testing/TempHome.h"
#include "tests/os/FileMode.h"
#include "tests/os/ChildProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>

namespace {

using namespace std::chrono_literals;
using os::SingleInstance;
using ostest::ChildProcess;

const std::string kName = "dar.od.vqshell.student";

int exitCode(std::optional<int> status) {
    // Gives -1 when there is no status or a signal ended the process; a real exit code is never
    // negative.
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

class SingleInstanceTest : public vqtest::TempHomeTest {
protected:
    std::filesystem::path folder = os::UserFolders::runtimeDir();

    // Returns null after recording a failure, so callers assert on the result before using it.
    std::unique_ptr<SingleInstance> claimOwner() {
        SingleInstance::Claim claim = SingleInstance::claim(folder, kName);
        EXPECT_TRUE(claim.owner) << claim.error;
        return std::move(claim.owner);
    }

    // Serves until a request has been handled (a later start's request may arrive in several steps).
    static SingleInstance::Events serveOne(SingleInstance& owner) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // The result is ignored because serve runs either way; the events it returns decide
            // whether to go on.
            owner.waitForRequest(100ms);
            SingleInstance::Events events = owner.serve();
            if (events.raise || events.quit) {
                return events;
            }
        }
        ADD_FAILURE() << "no request arrived";
        return {};
    }

    ChildProcess startProgram(const std::string& text) {
        return ChildProcess({"start", folder.string(), kName, text});
    }
};

TEST_F(SingleInstanceTest, LaterStartHandsItsTextToTheOwnerAndExits) {
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    // The later start has to be another process: its send waits for an answer that comes only when
    // this thread reaches serveOne.
    ChildProcess later = startProgram("launchtype=4&landscape=90");
    SingleInstance::Events events = serveOne(*owner);
    EXPECT_TRUE(events.raise);
    EXPECT_FALSE(events.quit);
    EXPECT_EQ(later.readLine(), "later:taken");
    EXPECT_EQ(exitCode(later.wait()), 3);
    EXPECT_EQ(owner->takeCommandText(), "launchtype=4&landscape=90");
    // Taking the text also clears it.
    EXPECT_EQ(owner->takeCommandText(), "");
}

TEST_F(SingleInstanceTest, WaitingTextIsKeptButTheWindowStillComesForward) {
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    ChildProcess first = startProgram("first");
    serveOne(*owner);
    EXPECT_EQ(first.readLine(), "later:taken");

    ChildProcess second = startProgram("second");
    // The owner holds one text at a time. "second" is turned away because "first" has not been
    // taken, yet the raise event still comes.
    EXPECT_TRUE(serveOne(*owner).raise);
    EXPECT_EQ(second.readLine(), "later:waiting");
    ChildProcess empty = startProgram("");
    EXPECT_TRUE(serveOne(*owner).raise);
    // An empty text needs no room, so it counts as taken even while "first" is waiting.
    EXPECT_EQ(empty.readLine(), "later:taken");

    EXPECT_EQ(owner->takeCommandText(), "first");
    ChildProcess third = startProgram("third");
    serveOne(*owner);
    EXPECT_EQ(third.readLine(), "later:taken");
    EXPECT_EQ(owner->takeCommandText(), "third");
}

TEST_F(SingleInstanceTest, QuitCommandEndsTheRunningProgram) {
    ChildProcess running = startProgram("");
    // Waiting for this line makes sure that the name is claimed before Quit is sent; sent earlier,
    // it could find no owner.
    ASSERT_EQ(running.readLine(), "owner");
    SingleInstance::Outcome outcome =
        SingleInstance::send(folder, kName, {.command = SingleInstance::Command::Quit}, 10s);
    EXPECT_EQ(outcome.delivery, SingleInstance::Delivery::Taken) << outcome.error;
    EXPECT_EQ(exitCode(running.wait()), 0);

    // With nobody running, the command reports that nobody took it.
    outcome = SingleInstance::send(folder, kName, {.command = SingleInstance::Command::Quit}, 10s);
    EXPECT_EQ(outcome.delivery, SingleInstance::Delivery::NoOwner);
}

TEST_F(SingleInstanceTest, OwnerThatDiedLeavesTheNameFree) {
    {
        ChildProcess running = startProgram("");
        ASSERT_EQ(running.readLine(), "owner");
        running.kill();
    }
    // The killed owner leaves its socket file behind, so the file alone must not make the name
    // look owned.
    ASSERT_TRUE(std::filesystem::exists(folder / (kName + ".sock")));
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    ChildProcess later = startProgram("after the crash");
    serveOne(*owner);
    EXPECT_EQ(later.readLine(), "later:taken");
    EXPECT_EQ(owner->takeCommandText(), "after the crash");
}

TEST_F(SingleInstanceTest, ConcurrentStartsElectExactlyOneOwner) {
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < 6; ++i) {
        starts.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{"start", folder.string(), kName, "text" + std::to_string(i)}));
    }
    ChildProcess* owner = nullptr;
    std::set<std::string> taken;
    for (int i = 0; i < 6; ++i) {
        std::optional<std::string> line = starts[i]->readLine();
        ASSERT_TRUE(line);
        if (*line == "owner") {
            EXPECT_EQ(owner, nullptr) << "two owners";
            owner = starts[i].get();
        } else if (*line == "later:taken") {
            // Stored the way the owner prints it: start 3 sends "text3" and the owner reports
            // "text:text3", so both sets compare directly.
            taken.insert("text:text" + std::to_string(i));
        } else {
            EXPECT_EQ(*line, "later:waiting");
        }
    }
    ASSERT_NE(owner, nullptr);
    // Quit ends the owner and with it its output, which lets the reading loop below finish. The
    // helper prints a text it still holds before it exits.
    SingleInstance::send(folder, kName, {.command = SingleInstance::Command::Quit}, 10s);
    std::set<std::string> received;
    while (std::optional<std::string> line = owner->readLine()) {
        received.insert(*line);
    }
    // No accepted text may be lost, and none that was answered with "waiting" may show up.
    EXPECT_EQ(received, taken);
    EXPECT_EQ(exitCode(owner->wait()), 0);
}

TEST_F(SingleInstanceTest, RequesterReceivesTheResultOfItsText) {
    struct Case {
        int code;
        std::string text;
        std::string expected;
    };
    // A text of kMaxText arrives whole. One character more is dropped entirely while the code
    // still arrives, and sendReply reports success.
    const Case cases[] = {
        {7, "done", "reply:7:done"},
        {-1, "", "reply:-1:"},
        {2, std::string(SingleInstance::kMaxText, 'x'),
         "reply:2:" + std::string(SingleInstance::kMaxText, 'x')},
        {3, std::string(SingleInstance::kMaxText + 1, 'x'), "reply:3:"},
    };
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    for (const Case& c : cases) {
        ChildProcess requester({"request", folder.string(), kName, "vq://cmd"});
        // The helper's request asks for a reply, so it stays connected after its text is taken,
        // until sendReply answers it.
        serveOne(*owner);
        EXPECT_EQ(owner->takeCommandText(), "vq://cmd");
        ASSERT_TRUE(owner->hasWaitingRequester());
        EXPECT_TRUE(owner->sendReply(c.code, c.text));
        EXPECT_FALSE(owner->hasWaitingRequester());
        EXPECT_EQ(requester.readLine(), c.expected);
        EXPECT_FALSE(owner->sendReply(c.code, c.text)) << "a reply goes once";
    }
}

TEST_F(SingleInstanceTest, RequesterThatGaveUpMakesTheReplyFail) {
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    {
        ChildProcess requester({"request", folder.string(), kName, "vq://cmd"});
        serveOne(*owner);
        ASSERT_TRUE(owner->hasWaitingRequester());
    }
    // The requester counted as waiting a moment ago, so sendReply itself has to notice that it has
    // gone.
    EXPECT_FALSE(owner->sendReply(1, "late"));
}

TEST_F(SingleInstanceTest, TextsTheOwnerCannotHoldAreRefusedBeforeSending) {
    // Nobody owns the name here, so a text that passed the check would end as NoOwner; Failed
    // shows that the text itself was refused. The length 12 keeps the NUL: 6 + 1 + 5 characters.
    const std::string cases[] = {
        std::string(SingleInstance::kMaxText + 1, 'a'),
        std::string("before\0after", 12),
    };
    for (const std::string& text : cases) {
        SingleInstance::Outcome outcome = SingleInstance::send(folder, kName, {.text = text}, 1s);
        EXPECT_EQ(outcome.delivery, SingleInstance::Delivery::Failed);
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST_F(SingleInstanceTest, BadNamesAreRefused) {
    // The name becomes a file name in the folder, so empty, dot and slash names can't be used.
    // ownedElsewhere must stay false too, or a caller would try to send to an owner that does not
    // exist.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", std::string(65, 'n')}) {
        SingleInstance::Claim claim = SingleInstance::claim(folder, name);
        EXPECT_FALSE(claim.owner) << name;
        EXPECT_FALSE(claim.ownedElsewhere) << name;
        EXPECT_NE(claim.error, "") << name;
    }
}

TEST_F(SingleInstanceTest, FolderIsPrivate) {
    std::filesystem::create_directories(folder);
    // Opened to everyone first, so that claim has to narrow a folder that already exists, not just
    // create a new one with the right mode.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    EXPECT_EQ(ostest::modeOf(folder), 0700u);
}

TEST_F(SingleInstanceTest, AnotherUserCannotHandAnythingOver) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    auto owner = claimOwner();
    ASSERT_TRUE(owner);
    pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to do it. Exit code 10 means the switch failed, 11 that the send did not fail as
        // expected.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        auto outcome = SingleInstance::send(folder, kName, {.text = "intruder"}, 1s);
        ::_exit(outcome.delivery == SingleInstance::Delivery::Failed ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(exitCode(status), 0);
    // Serving once gives anything that did get through the chance to show up as command text.
    owner->serve();
    EXPECT_EQ(owner->takeCommandText(), "");
}

TEST(SingleInstanceMessages, RequestsDecodeOnlyInTheFormASenderMakes) {
    using Command = SingleInstance::Command;
    struct Case {
        std::string message;
        std::optional<SingleInstance::Request> expected;
    };
    const std::string longest(SingleInstance::kMaxText, 't');
    // The first byte is the command, 1 for Launch and 2 for Quit, the second is the reply flag, 0
    // or 1, and the rest is the text: 2 + 12 bytes make 14 for "launchtype=4". Other commands or
    // flags, a missing flag, a NUL in the text and a text one over kMaxText are refused.
    const Case cases[] = {
        {std::string("\1\0launchtype=4", 14),
         SingleInstance::Request{Command::Launch, "launchtype=4", false}},
        {std::string("\1\1vq://x", 8), SingleInstance::Request{Command::Launch, "vq://x", true}},
        {std::string("\2\0", 2), SingleInstance::Request{Command::Quit, "", false}},
        {std::string("\1\0", 2) + longest, SingleInstance::Request{Command::Launch, longest, false}},
        {std::string("\1\0", 2) + longest + "t", std::nullopt},
        {std::string("\1\0a\0b", 5), std::nullopt},
        {std::string("\0\0", 2), std::nullopt},
        {std::string("\3\0", 2), std::nullopt},
        {std::string("\1\2", 2), std::nullopt},
        {std::string("\1", 1), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<SingleInstance::Request> decoded = SingleInstance::decodeRequest(c.message);
        ASSERT_EQ(decoded.has_value(), c.expected.has_value()) << c.message.size();
        if (decoded) {
            EXPECT_EQ(decoded->command, c.expected->command);
            EXPECT_EQ(decoded->text, c.expected->text);
            EXPECT_EQ(decoded->waitForReply, c.expected->waitForReply);
            // Encoding again must give the same bytes, so an accepted request has just one form.
            EXPECT_EQ(SingleInstance::encodeRequest(*decoded), c.message);
        }
    }
}

TEST(SingleInstanceMessages, RepliesCarryASignedCodeAndTheText) {
    const std::string bytes = SingleInstance::encodeReply({-2, "fail"});
    // The code takes four bytes, lowest first, so -2 is fe ff ff ff. The literal is split because
    // the "fa" of "fail" would otherwise be read as more hex digits of the last escape.
    EXPECT_EQ(bytes, std::string("\xfe\xff\xff\xff"
                                 "fail",
                                 8));
    std::optional<SingleInstance::Reply> reply = SingleInstance::decodeReply(bytes);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, -2);
    EXPECT_EQ(reply->text, "fail");
    // Three bytes are too few for the code; the next message has a whole code but a NUL in its
    // text.
    EXPECT_FALSE(SingleInstance::decodeReply(std::string("\1\0\0", 3)));
    EXPECT_FALSE(SingleInstance::decodeReply(std::string("\1\0\0\0a\0", 6)));
}

}  // namespace
