// The four interface sounds a button can make.
#pragma once

enum class UISoundType {
    Click = 0,
    Close = 1,
    Change = 2,
    buy = 3,
};
