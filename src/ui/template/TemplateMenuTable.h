#pragma once

#include "common/EditorMenus.h"

#include <vector>

// The template editor's menu bar, in menu order.
const std::vector<EditorMenuEntry>& TemplateMenuTable();
