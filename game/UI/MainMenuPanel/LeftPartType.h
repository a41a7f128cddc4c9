// The tab of the main menu's left area; a tab button's list index is its member's value.
#pragma once

enum class LeftPartType {
    仓库 = 0,
    商店 = 1,
    任务 = 3,
};
