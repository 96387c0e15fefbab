#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/parser/MobTemplate.h"

namespace td::parser {

// A survival group: up to count[i] mobs of kind ids[i], with the power window it fits.
class GroupTemplate {
public:
    GroupTemplate(uint32_t id, std::vector<uint32_t> ids, std::vector<uint32_t> count, uint32_t time,
                  const std::vector<std::shared_ptr<MobTemplate>>& mobs);

    uint32_t getId() const { return id_; }
    const std::vector<uint32_t>& getIds() const { return ids_; }
    const std::vector<uint32_t>& getCount() const { return count_; }
    uint32_t getTime() const { return time_; }
    // Power of one mob of each kind.
    uint32_t getMinPower() const { return minPower_; }
    // Power of the full counts.
    uint32_t getMaxPower() const { return maxPower_; }

private:
    uint32_t id_;
    std::vector<uint32_t> ids_;
    std::vector<uint32_t> count_;
    uint32_t time_;
    uint32_t minPower_ = 0;
    uint32_t maxPower_ = 0;
};

}  // namespace td::parser
