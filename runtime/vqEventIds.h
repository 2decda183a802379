#pragma once

// The event ids that more than one part of the client fires or listens to. Code and tests use these
// names; an id that only one class fires stays with that class.

// Events of the global bus (CGlobalEvent), named after what they announce.
namespace vqEvents {
inline constexpr int kRankChanged = 1002;
inline constexpr int kAssetsLoaded = 1003;
inline constexpr int kAssetsFailed = 1004;
inline constexpr int kGiftCount = 1005;
inline constexpr int kSignInInfo = 1006;
inline constexpr int kSignTaskReward = 1007;
inline constexpr int kAppGroupsChanged = 1008;
inline constexpr int kZoneListChanged = 1009;
inline constexpr int kMembersChanged = 1010;
inline constexpr int kMutedChanged = 1011;
inline constexpr int kUnreadMessages = 1012;
inline constexpr int kAppListChanged = 1013;
inline constexpr int kTaskMessages = 1014;
inline constexpr int kBannersChanged = 1030;
inline constexpr int kUpdateKnown = 1031;
inline constexpr int kFriendListChanged = 1040;
inline constexpr int kSwitchesRead = 1050;
inline constexpr int kAppsAllowedChanged = 1051;
inline constexpr int kEnteredBackground = 1060;
inline constexpr int kBackOnForegroundScene = 1061;
inline constexpr int kLoggingOut = 1062;
inline constexpr int kLoggedIn = 1063;
inline constexpr int kWindowSizeChanged = 1064;
// The group cache loaded a teacher's groups of a class: p1 the teacher id, p2 the class id.
inline constexpr int kClassGroupsLoaded = 1067;
// Red flowers were given: p1 2, p2 the JSON {"cnt", "list" (the receivers), "reason"}.
inline constexpr int kRedFlowersGiven = 1068;
inline constexpr int kAppOptionsChanged = 1069;
inline constexpr int kQuitting = 1071;
inline constexpr int kPasswordChangeDemanded = 1073;
// A web view window came on screen, over the windows shown before it: p1 holds its browser id.
inline constexpr int kWebWindowShown = 1074;
// Notices were published or deleted: p1 holds the reload marks of the notice lists' tabs (bit n: tab n).
inline constexpr int kNoticesChanged = 1080;

// A control was tapped: buttons, check buttons, the buttons of message boxes and pop-ups (p1 the button's
// id), list rows.
inline constexpr int kClicked = 2001;
}  // namespace vqEvents

// The answers of message boxes and pop-ups: the id of the button the user tapped. The back key and a tap
// beside a box that closes it answer kCancel.
namespace vqAnswers {
inline constexpr int kOk = 1000;
inline constexpr int kCancel = 1001;
inline constexpr int kBack = 1002;
inline constexpr int kContinue = 1003;
inline constexpr int kFinish = 1004;
inline constexpr int kNext = 1005;
inline constexpr int kQuit = 1006;
inline constexpr int kNet = 1007;
}  // namespace vqAnswers
