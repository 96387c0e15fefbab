#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/parser/GroupTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::parser {

using GroupList = std::vector<std::shared_ptr<GroupTemplate>>;

// The survival mode of a level: endless waves, each drawn from a random group whose power window
// holds the wave's power a*n*n + b*n + c + 1.
class SurvivalTemplate : public ModeTemplate {
public:
    SurvivalTemplate(uint32_t id, std::vector<uint32_t> towers, uint32_t startSilver,
                     std::vector<uint32_t> ids, uint32_t a, uint32_t b, uint32_t c, GroupList allGroups);
    // The same with the config's group list shared by every survival mode of the config.
    SurvivalTemplate(uint32_t id, std::vector<uint32_t> towers, uint32_t startSilver,
                     std::vector<uint32_t> ids, uint32_t a, uint32_t b, uint32_t c,
                     std::shared_ptr<const GroupList> allGroups);

    // From wave `number` on only the named groups are drawn; their mobs join the allowed ones.
    void setExpertMode(uint32_t number, const std::vector<uint32_t>& groupIds);

    uint32_t getA() const { return a_; }
    uint32_t getB() const { return b_; }
    uint32_t getC() const { return c_; }
    const GroupList& getGroups() const { return groups_; }
    const GroupList& getExpertGroups() const { return expertGroups_; }
    uint32_t getExpertNumber() const { return expertNumber_; }
    // The group pool that wave n draws from.
    const GroupList& getPool(uint32_t n) const;

    // Power budget of survival wave n, counted from 0.
    uint32_t getPower(uint32_t n) const;
    // The group of wave n, drawn with the gameplay random stream; none when the pool is empty.
    std::shared_ptr<GroupTemplate> getGroup(uint32_t n) const;
    // The same with a given uniform number r in [0, 1).
    std::shared_ptr<GroupTemplate> getGroup(uint32_t n, double r) const;

private:
    uint32_t a_, b_, c_;
    std::shared_ptr<const GroupList> allGroups_;
    GroupList groups_;
    uint32_t expertNumber_ = 0;
    GroupList expertGroups_;
};

}  // namespace td::parser
