// Pictures outside the atlases: the intro picture (with its layout and the source that
// compiles both into the program) and the story pictures.
#pragma once

#include <string>

namespace artgen {

// The 1024 x 1024 intro picture and its layout; cppPath receives a C++ source giving both
// as string views (qvEmbeddedIntroPng, qvEmbeddedIntroXml).
bool buildIntro(const std::string& pngPath, const std::string& xmlPath, const std::string& cppPath,
                std::string& error);

// Story pictures first .. first + count - 1 as storyNN.jpg, 768 x 1024, into dir.
bool buildStories(const std::string& dir, int first, int count, std::string& error);

// The fixed layout of the intro picture.
std::string introLayout();

}  // namespace artgen
