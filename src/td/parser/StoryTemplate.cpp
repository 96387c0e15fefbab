/*
 * Builds the picture name once, at construction: picture 7 gives "story07", 12 gives "story12".
 */
#include "td/parser/StoryTemplate.h"

namespace td::parser {

StoryTemplate::StoryTemplate(uint32_t id, uint32_t imgId, uint32_t text)
    : id_(id),
      imgId_(imgId),
      img_("story" + std::string(imgId < 10 ? "0" : "") + std::to_string(imgId)),
      text_(text) {}

}  // namespace td::parser
