#pragma once

// The names pages call three of the thirteen module classes by; the others keep theirs beside their class.
inline constexpr char kADInfoModule[] = "ADInfo";
inline constexpr char kDepartmentInfoModule[] = "DepartmentInfo";
inline constexpr char kUserInfoModule[] = "UserInfo";

// Registers the thirteen module classes, each under its class name, once; every web view gets one
// object of each with its bridge. True when they are registered.
bool vqRegisterModuleClasses();
