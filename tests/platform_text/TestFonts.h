#pragma once

#include <gtest/gtest.h>

#include "platform/text/FontRegistry.h"

// The fonts the text tests draw with, from Debian's font packages.
namespace testfonts {

inline constexpr const char* kLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
inline constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
inline constexpr const char* kJura = "/usr/share/fonts/opentype/jura/Jura-Regular.otf";
inline constexpr const char* kCondensed =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";
inline constexpr const char* kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// A fresh registry with the tests' families: "latin", "thai", "sc", "jp" and "kr" (the faces
// of the CJK collection), "scbold", "jura", "condensed" and "nanum".
inline void registerAll() {
    platform::FontRegistry::resetInstance();
    auto& fonts = platform::FontRegistry::instance();
    ASSERT_TRUE(fonts.registerFont("latin", kLatin));
    ASSERT_TRUE(fonts.registerFont("thai", kThai));
    ASSERT_TRUE(fonts.registerFont("sc", kCjk, 2));
    ASSERT_TRUE(fonts.registerFont("jp", kCjk, 0));
    ASSERT_TRUE(fonts.registerFont("kr", kCjk, 1));
    ASSERT_TRUE(fonts.registerFont("scbold", kCjkBold, 2));
    ASSERT_TRUE(fonts.registerFont("jura", kJura));
    ASSERT_TRUE(fonts.registerFont("condensed", kCondensed));
    ASSERT_TRUE(fonts.registerFont("nanum", kNanum));
}

}  // namespace testfonts
