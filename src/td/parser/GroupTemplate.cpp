/*
 * Sums a group's power window once, at construction, so a later change to a mob's power does not
 * reach it.
 */
#include "td/parser/GroupTemplate.h"

namespace td::parser {

GroupTemplate::GroupTemplate(uint32_t id, std::vector<uint32_t> ids, std::vector<uint32_t> count,
                             uint32_t time, const std::vector<std::shared_ptr<MobTemplate>>& mobs)
    : id_(id), ids_(std::move(ids)), count_(std::move(count)), time_(time) {
    for (size_t i = 0; i < ids_.size(); ++i) {
        for (const auto& mob : mobs) {
            if (mob->getId() != ids_[i]) continue;
            uint32_t power = mob->getRealPower();
            minPower_ += power;
            // A kind without a count entry adds 0 here; power 5 with count 3 adds 15.
            maxPower_ += power * (i < count_.size() ? count_[i] : 0);
            break;
        }
    }
}

}  // namespace td::parser
