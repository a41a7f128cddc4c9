// Background looks of a dialog button.
#pragma once

enum class ButtonColorType { normalGreen = 0, normalYellow = 1, normalRed = 2, refreshBlue = 3 };
