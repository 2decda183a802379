/*
 * Drives the notice composer through the calls a user's taps would end in, then checks the form
 * fields it posts, the boxes it raises and the settings it leaves behind. The fixture first
 * installs texts, two zones and a successful answer to the post. A typical test opens the
 * composer, fills it with choose, setRoles and write, calls send, and reads the recorded request
 * back through posted. Results arrive over later frames, so the tests step the harness before they
 * look. The last two tests cover the touch area, which is global state, and the resource share
 * that picks one of two composers.
 */
#include "app/public/CNewRscInfo.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqReceiverZones.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "features/notices/older/CNoticeEdit.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/older/CNoticeTopic.h"
#include "features/notices/vqNoticeResourceShare.h"
#include "testing/RecordingShell.h"
#include "tests/features/notices/OlderNoticeFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CPopListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

// The label for disagreeing holds quotation marks on purpose, so the posted labels show whether
// they are escaped. The receiver and role errors are compared by the text given here, while dialog
// boxes are compared by their key with a leading "@".
constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_notice_agree":"Agree","labeltxt_notice_disagree":"Say \"no\"",)"
    R"("labeltxt_notice_confirm":"Confirm"},"MsgStrings":{"error_noreceiver":"Choose receivers",)"
    R"("error_emptyrange":"Choose roles","hw_textsms_exceed":"Too long","msg_uploadingrscfail":"Upload failed"}})";
// The fixture adds the group 3011 with class 301 as its last argument, which is what lets a choice
// of the class be sent as its parents' group.
constexpr int kClass = 301;
constexpr int kParents = 3011;

// The form fields of a posted notice.
std::map<std::string, std::string> Fields(const RecordedRequest& request) {
    // A name that occurs twice keeps its last value, so this map cannot show a repeated field.
    // Reading a missing name with [] yields an empty string and inserts it; tests that need
    // absence use count instead.
    std::map<std::string, std::string> fields;
    for (const auto& [name, value] : request.form)
        fields[name] = value;
    return fields;
}

class NoticeComposer : public OlderNoticeFixture {
protected:
    // The base fixture goes first because the session and the reply table used below come from it.
    void SetUp() override {
        OlderNoticeFixture::SetUp();
        installTextTables(kTexts);
        session.addZone(kClass, 201, 100);
        session.addZone(kParents, 302, kClass);
        // A default that a test may replace by calling reply again for the same path before it
        // sends.
        reply("POST", CNoticeEdit::kPostPath, R"({"result":0})");
    }
    CNoticeEdit* open() { return push<CNoticeEdit>(CNoticeEdit::scene()); }
    // The receivers as the zone selector would leave them.
    static void choose(CNoticeEdit* composer, int range, const std::vector<int>& zones) {
        // Writing the range and ids alone is not enough: OnReceiversChanged has to follow, so that
        // the composer can adapt, for example by offering six roles instead of three for areas.
        composer->GetReceivers()->range = range;
        composer->GetReceivers()->selectedIds = zones;
        composer->OnReceiversChanged();
    }
    // The index of a role gives its bit in the posted filter: with item 2 alone selected,
    // "tag_filter" is 1 << 2, which is "4".
    static void setRoles(CNoticeEdit* composer, bool teacher, bool student, bool parent) {
        composer->GetRoles()->SetItemSelected(0, teacher);
        composer->GetRoles()->SetItemSelected(1, student);
        composer->GetRoles()->SetItemSelected(2, parent);
    }
    static void write(CNoticeEdit* composer, const char* text) {
        composer->GetTopic(0)->GetEditor()->SetPlainText(text);
    }
    void send(CNoticeEdit* composer) {
        // The handler is called with the end of a touch, without a sender, and one step lets the
        // frame run before the test goes on.
        composer->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }
    // Looks through the direct children of the running scene and returns the text of the last
    // message layer, so a newer error wins over one still on screen. Without a layer, or without
    // children, the result is empty.
    std::string shownError() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        std::string text;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                text = box->GetText();
        }
        return text;
    }
    std::map<std::string, std::string> posted() {
        // EXPECT is used because ASSERT cannot return from a function with a result. The empty
        // check below then keeps back() from being called on an empty vector when the wait fails.
        EXPECT_TRUE(waitForRequestsTo(CNoticeEdit::kPostPath, 1));
        const std::vector<RecordedRequest> sent = requestsTo(CNoticeEdit::kPostPath);
        return sent.empty() ? std::map<std::string, std::string>() : Fields(sent.back());
    }

    // Declared before its registration, so it is built first and destroyed after the registration
    // that refers to it.
    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(NoticeComposer, ParentsOnlyReachAClassThroughItsParentsGroupOnceAndTheChoicesAreRemembered) {
    CNoticeEdit* composer = open();
    ASSERT_NE(composer, nullptr);
    // Class and group are both chosen. With parents as the sole role, 301 is replaced by 3011,
    // which is in the list already, so "to" must hold one entry and not [3011,3011].
    choose(composer, 2, {kClass, kParents});
    setRoles(composer, false, false, true);
    // OnOptionChosen receives just an index; the row clicked before it decides which option that
    // index belongs to.
    composer->OnOptionRowClicked(CNoticeEdit::kConfirmRow);
    composer->OnOptionChosen(2);
    write(composer, "Trip on Friday");
    send(composer);

    std::map<std::string, std::string> fields = posted();
    EXPECT_EQ(fields["tag_filter"], "4");
    EXPECT_EQ(fields["tag_open"], "3") << "replies to the sender by default";
    EXPECT_EQ(fields["recv_range"], "2");
    EXPECT_EQ(fields["to"], "[3011]") << "the group stands for its class and is sent once";
    // Labels are written as JSON texts, whatever they hold.
    EXPECT_EQ(fields["ack"], R"(["Agree","Say \"no\""])");
    EXPECT_EQ(fields.count("sms_text"), 0u);
    // The "body" field is a JSON document carried as text inside the form, so it has to be parsed
    // a second time.
    vqJson body;
    ASSERT_TRUE(body.parse(fields["body"].c_str())) << fields["body"];
    EXPECT_EQ(body.getInt("topic0", 0), 1);
    ASSERT_NE(body.getArray("topiclist"), nullptr);
    EXPECT_EQ(body.getArray("topiclist")->size(), 1u);
    // The box appears once the answer has come in, and back() below needs at least one box.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_noticesendsuccessed");
    EXPECT_EQ(updateFlag(), 0) << "no list opened this composer";

    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    ASSERT_NE(settings, nullptr);
    // The default of -1 tells a missing setting apart from a stored 0, which matters for the
    // student role that was switched off.
    EXPECT_EQ(settings->getChildInt("notice", "parent", -1), 1);
    EXPECT_EQ(settings->getChildInt("notice", "student", -1), 0);
    EXPECT_EQ(settings->getChildInt("notice", "confirm_mode", -1), 2);
    std::vector<int> zones;
    // The remembered list is the user's own choice, 301 and 3011, and not the reduced list that
    // was posted.
    settings->getObject("notice", false)->getIntVector("zonelist", &zones);
    EXPECT_EQ(zones, (std::vector<int>{kClass, kParents}));

    // The next composer starts from what was sent.
    CNoticeEdit* next = open();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetReceivers()->selectedIds, (std::vector<int>{kClass, kParents}));
    EXPECT_FALSE(next->GetRoles()->GetItem(1)->selected);
    EXPECT_TRUE(next->GetRoles()->GetItem(2)->selected);
    EXPECT_EQ(next->GetConfirmMode(), 2);
}

TEST_F(NoticeComposer, AreasAreSentAsWholeAreasAndOfferTheLeaderRoles) {
    CNoticeEdit* composer = open();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->GetRoles()->GetItemCount(), 3);
    // Range 6 is posted as "100", whereas range 2 goes out unchanged, and the area ids are sent as
    // they were chosen.
    choose(composer, 6, {110000, 120000});
    ASSERT_EQ(composer->GetRoles()->GetItemCount(), 6);
    setRoles(composer, false, false, false);
    // Item 3 is the first of the three roles that appear with areas. It does not exist until
    // choose has switched the range.
    composer->GetRoles()->SetItemSelected(3, true);
    composer->OnOptionRowClicked(CNoticeEdit::kReplyRow);
    // Option 0 leaves "tag_open" out of the form altogether; an untouched composer posts "3".
    composer->OnOptionChosen(0);
    write(composer, "Meeting");
    send(composer);
    std::map<std::string, std::string> fields = posted();
    EXPECT_EQ(fields["recv_range"], "100");
    EXPECT_EQ(fields["tag_filter"], std::to_string(vqTagFilterRoles::kDirectorBit));
    EXPECT_EQ(fields.count("tag_open"), 0u);
    EXPECT_EQ(fields["to"], "[110000,120000]");

    choose(composer, 2, {kClass});
    EXPECT_EQ(composer->GetRoles()->GetItemCount(), 3) << "classes have no leaders";
}

TEST_F(NoticeComposer, NothingIsSentWithoutReceiversRolesOrWithAnSmsOfFiftyTwoCharacters) {
    CNoticeEdit* composer = open();
    ASSERT_NE(composer, nullptr);
    // Text is written first, so that the missing receivers are the reason for the refusal.
    // Receivers are added next, so that the check of the roles is reached.
    write(composer, "Hello");
    send(composer);
    EXPECT_EQ(shownError(), "Choose receivers");
    choose(composer, 2, {kClass});
    setRoles(composer, false, false, false);
    send(composer);
    EXPECT_EQ(shownError(), "Choose roles");
    EXPECT_TRUE(requestsTo(CNoticeEdit::kPostPath).empty());

    setRoles(composer, false, true, false);
    composer->OnOptionRowClicked(CNoticeEdit::kSmsRow);
    // Turning the text message on raises a question, and the option stays off until it is answered
    // with Ok.
    composer->OnOptionChosen(1);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_FALSE(composer->IsSmsOn()) << "only after the user agreed";
    dialogs.press(DialogAnswer::Ok);
    EXPECT_TRUE(composer->IsSmsOn());
    // With the option on, sending opens the popup for the text message first; the post waits for
    // its button.
    send(composer);
    ASSERT_NE(composer->GetSmsPopup(), nullptr);
    EXPECT_STREQ(composer->GetSmsEdit()->GetText(), "Hello") << "the topic's text is offered";
    auto pressOk = [&] {
        // The event passes the button's number, 1000, in the place of a pointer. The popup is
        // fetched anew on each call because it is gone after an accepted text.
        composer->GetSmsPopup()->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{1000}), nullptr);
        harness.step();
    };
    // The limit lies between 51 and 52 characters: 52 raise a box and post nothing, 51 close the
    // popup and are posted unchanged.
    composer->GetSmsEdit()->SetPlainText(std::string(52, 'x'));
    pressOk();
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_textsms_exceed");
    EXPECT_TRUE(requestsTo(CNoticeEdit::kPostPath).empty());
    composer->GetSmsEdit()->SetPlainText(std::string(51, 'x'));
    pressOk();
    EXPECT_EQ(composer->GetSmsPopup(), nullptr);
    EXPECT_EQ(posted()["sms_text"], std::string(51, 'x'));
}

TEST_F(NoticeComposer, AFailedPostKeepsTheFormAndBackAsksOnlyWhenSomethingWasWritten) {
    reply("POST", CNoticeEdit::kPostPath, R"({"result":5,"msg":"Sending is closed"})");
    CNoticeEdit* composer = open();
    ASSERT_NE(composer, nullptr);
    choose(composer, 2, {kClass});
    write(composer, "Hello");
    send(composer);
    // Called for its wait alone. InFlight could also be zero before the request went out, so the
    // request has to be seen first.
    posted();
    ASSERT_TRUE(harness.stepUntil([&] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    EXPECT_EQ(running<CNoticeEdit>(), composer);
    // Boxes and toasts are searched together, since the test requires that the server's message
    // reaches the user but not in which of the two.
    std::string shown;
    for (const auto& box : dialogs.boxes)
        shown += box.text + box.title + "|";
    for (const auto& toast : dialogs.toasts)
        shown += toast.text + "|";
    EXPECT_NE(shown.find("Sending is closed"), std::string::npos) << shown;

    // Counted afresh because the failed post may already have raised a box.
    const size_t boxes = dialogs.boxes.size();
    composer->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_abortnotice");
    dialogs.press(DialogAnswer::Cancel);
    harness.step();
    EXPECT_EQ(running<CNoticeEdit>(), composer);

    // The receivers are still chosen here, so closing without a question shows that they do not
    // count as something written.
    write(composer, "");
    composer->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    EXPECT_EQ(dialogs.boxes.size(), boxes + 1) << "an empty composer closes without asking";
    EXPECT_NE(running<CNoticeEdit>(), composer);
}

// Rows scrolled under the bars take no taps: touches reach the form only where its list shows it; the
// bar's own buttons still answer.
TEST_F(NoticeComposer, TouchesReachTheFormOnlyWhereItsListShowsIt) {
    CNoticeEdit* composer = open();
    ASSERT_NE(composer, nullptr);
    CListView* list = composer->GetList();
    // The touch area is kept in world coordinates, so the list's origin is converted before the
    // two are compared.
    const cocos2d::CCPoint origin = list->convertToWorldSpace(cocos2d::CCPointZero);
    EXPECT_TRUE(g_touchAreaEnabled);
    EXPECT_EQ(g_touchArea.origin, origin);
    EXPECT_EQ(g_touchArea.size, list->getViewSize());
    // The half unit absorbs rounding in the coordinate conversion.
    EXPECT_LE(g_touchArea.getMaxY(), composer->convertToWorldSpace(composer->mainPosition).y +
                                         composer->mainSize.height + 0.5f)
        << "the top bar lies outside";
    // The top bar's buttons still answer.
    cocos2d::ui::Widget* back = composer->GetWidget("top", "back");
    ASSERT_NE(back, nullptr);
    harness.tap(back->convertToWorldSpace(cocos2d::CCPoint(back->getSize().width / 2, back->getSize().height / 2)));
    harness.steps(3);
    EXPECT_NE(running<CNoticeEdit>(), composer) << "back closed the empty composer";
    // The flag is global and would otherwise limit touches in tests that run later in the same
    // process.
    g_touchAreaEnabled = false;
}

// A teaching resource shared into a notice opens the composer of the app's design; the older one takes
// the resource's title as its text and the video its type names as an attachment.
TEST_F(NoticeComposer, ASharedResourceOpensTheComposerOfTheNoticesDesignWithItsTitleAndVideo) {
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    CAppInfo* notices = CAppInfo::create();
    // In cocos2d, create returns an autoreleased object. The test still changes this one after
    // stepping the harness, so it keeps its own reference until the end.
    notices->retain();
    // Version 99 opens the older composer and 100 the newer one, which pins both sides of the
    // boundary.
    notices->m_nVersion = 99;
    shell.apps[CNoticeEdit::kAppId] = notices;
    CNewRscInfo* resource = CNewRscInfo::create();
    resource->title = "Fractions in pictures";
    resource->content = R"({"micro":{"video":{"type":30,"rsc":"videos/f.mp4","w":640,"h":360,"d":5000}}})";
    vqNoticeResourceShare share;

    // "micro" is the key in the resource's content under which the video is looked up.
    ASSERT_TRUE(share.ShareResourceInNotice(resource, "micro"));
    harness.step();
    auto* older = running<CNoticeEdit>();
    ASSERT_NE(older, nullptr);
    EXPECT_STREQ(older->GetTopic(0)->GetEditor()->GetText(), "Fractions in pictures");
    EXPECT_EQ(older->GetTopic(0)->GetAttachmentCount(), 1);
    EXPECT_EQ(GetGlobalParam("RscInfo"), nullptr) << "the values live only while the composer is made";

    notices->m_nVersion = 100;
    ASSERT_TRUE(share.ShareResourceInNotice(resource, ""));
    harness.step();
    EXPECT_NE(running<CNoticeEditNew>(), nullptr);
    EXPECT_FALSE(share.ShareResourceInNotice(nullptr, ""));
    notices->release();
}

}  // namespace
