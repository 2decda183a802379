#pragma once

// The texts the class-management tests read: class numbers, grade names and counts.
inline constexpr const char* kClassMgrTestTexts = R"({
 "RscStrings": {"class_mgr_class_info": "%u班", "class_mgr_class_info3": "班", "class_mgr_grade1": "Primary 1",
   "class_mgr_grade11": "Junior 1", "class_mgr_label_count": "%d people", "class_mgr_label_count2": "%d classes",
   "class_mgr_label_reminder": "%d waiting", "class_mgr_group_cnt": "%d groups", "class_mgr_title": "Classes"},
 "MsgStrings": {"class_mgr_modify_success": "Changed", "class_mgr_divavu_mgr": "Board",
   "msg_feature_not_in_version": "%s: not here"}
})";
