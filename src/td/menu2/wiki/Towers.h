#pragma once

#include "td/menu2/wiki/WikiMenuPage.h"

namespace td::menu2::wiki {

// The encyclopedia's towers tab: the basic towers and the silver mine in one row, the
// advanced towers below; it remembers the tower and the level last shown.
class Towers : public WikiMenuPage {
public:
    Towers();

    void select(std::uint32_t id) override;
    void dropSelection() override;
    void setLastLevel(std::uint32_t level) { lastLevel_ = level; }
    std::uint32_t getLastLevel() const { return lastLevel_; }
    void selectbyIdAndLevel(std::uint32_t id, std::uint32_t level);

private:
    std::uint32_t lastLevel_ = 0;
};

}  // namespace td::menu2::wiki
