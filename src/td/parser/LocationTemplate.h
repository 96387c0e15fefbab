#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/parser/LevelTemplate.h"

namespace td::parser {

// A campaign location with its levels.
class LocationTemplate {
public:
    LocationTemplate(uint32_t id, std::vector<std::shared_ptr<LevelTemplate>> levels)
        : id_(id), levels_(std::move(levels)) {}

    void setStars(uint32_t stars) { stars_ = stars; }
    void setRubies(uint32_t rubies) { rubies_ = rubies; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    uint32_t getId() const { return id_; }
    const std::vector<std::shared_ptr<LevelTemplate>>& getLevels() const { return levels_; }
    // Stars needed to open it; 0 opens it from the start.
    uint32_t getStars() const { return stars_; }
    uint32_t getRubies() const { return rubies_; }
    bool isHidden() const { return hidden_; }
    // The first level with this id, with the mode selected on it; none (and nothing selected) without one.
    std::shared_ptr<LevelTemplate> getLevel(uint32_t id, uint32_t mode = 0) const;

private:
    uint32_t id_;
    std::vector<std::shared_ptr<LevelTemplate>> levels_;
    uint32_t stars_ = 0;
    uint32_t rubies_ = 0;
    bool hidden_ = false;
};

}  // namespace td::parser
