// A shown text without its colour tags, as a player reads it (names are coloured by quality).
#pragma once

#include <string>

inline std::string PlainText(const std::string& text) {
    std::string out;
    bool isTag = false;
    for (char c : text) {
        if (c == '<') isTag = true;
        if (!isTag) out += c;
        if (c == '>') isTag = false;
    }
    return out;
}
