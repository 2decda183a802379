#pragma once

namespace cocos2d::ui {
class Widget;
}

// The layout trees the teacher panels and the homework editor clone rows from, loaded ahead once and kept
// (retained) for the whole run: key 100 the homework editor's, 101 the homework detail's.
enum vqHWCachedLayout { kHWEditorLayout = 100, kHWDetailLayout = 101 };

// The entry for key, made empty (null) when absent.
cocos2d::ui::Widget*& GetCachedLayoutWidget(int key);
bool HasCachedLayoutWidget(int key);
// Releases every tree; the next preload loads them again.
void DropCachedLayoutWidgets();
