#pragma once

#include <vector>

class vqJson;
class vqJsonNode;
struct vqCommentBlockSettings;
struct vqNewsItemInfo;

// The comment configuration of app 1065: its "config" object and its "method" action list; null while
// the app has none.
vqJson* NewsGetCommentConfig();
std::vector<vqJsonNode*>* NewsGetCommentMethods();
// Copies the configuration into a comment block's settings; nothing without settings or config. With an
// article its vote flag also decides whether comments are open.
void NewsApplyCommentConfig(const vqNewsItemInfo* item, vqCommentBlockSettings* settings, vqJson* config,
                            bool manager);
