#pragma once

// The homework list of the earlier design: app 1044, made while "NEW.HOMEWORK.ENABLED" is 1.
constexpr int kHWEarlierAppId = 1044;
constexpr const char* kHWEarlierEntry = "CHomeWorkListScene::scene";
constexpr const char* kHWEarlierParam = "NEW.HOMEWORK.ENABLED";

// Opens it; tells the user when it is not in this version.
void OpenEarlierHomeworkList();
