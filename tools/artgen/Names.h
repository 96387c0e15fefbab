// Small helpers for reading picture names.
#pragma once

#include <string>

namespace artgen {

inline bool startsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The number that follows `head` in s (s must start with head); -1 when there is none.
inline int numberAfter(const std::string& s, const std::string& head) {
    if (!startsWith(s, head)) return -1;
    int v = -1;
    for (size_t i = head.size(); i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = (v < 0 ? 0 : v * 10) + (s[i] - '0');
    return v;
}

}  // namespace artgen
