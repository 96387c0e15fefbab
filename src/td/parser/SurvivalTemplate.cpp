/*
 * Picks the group for a survival wave. Construction filters the config's groups down to those made
 * only of allowed mobs, and setExpertMode() may add a second pool for later waves. For a draw,
 * getPool() chooses the pool, getPower() gives the budget, and getGroup() picks among the groups
 * whose window holds it.
 */
#include "td/parser/SurvivalTemplate.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "platform/device/Random.h"

namespace td::parser {
namespace {

constexpr uint32_t kSmallIds = 256;

bool contains(const std::vector<uint32_t>& list, uint32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

SurvivalTemplate::SurvivalTemplate(uint32_t id, std::vector<uint32_t> towers, uint32_t startSilver,
                                   std::vector<uint32_t> ids, uint32_t a, uint32_t b, uint32_t c,
                                   GroupList allGroups)
    : SurvivalTemplate(id, std::move(towers), startSilver, std::move(ids), a, b, c,
                       std::make_shared<const GroupList>(std::move(allGroups))) {}

SurvivalTemplate::SurvivalTemplate(uint32_t id, std::vector<uint32_t> towers, uint32_t startSilver,
                                   std::vector<uint32_t> ids, uint32_t a, uint32_t b, uint32_t c,
                                   std::shared_ptr<const GroupList> allGroups)
    : ModeTemplate(id, std::nullopt, std::move(towers), startSilver),
      a_(a),
      b_(b),
      c_(c),
      allGroups_(allGroups ? std::move(allGroups) : std::make_shared<const GroupList>()) {
    // Has to be filled before the filtering below, which reads it.
    mobs_ = std::move(ids);
    // Mob ids are small: the allowed ones are marked in a table for the many questions below.
    std::bitset<kSmallIds> allowed;
    for (uint32_t kind : mobs_)
        if (kind < kSmallIds) allowed.set(kind);
    auto isAllowed = [&](uint32_t kind) {
        return kind < kSmallIds ? allowed.test(kind) : contains(mobs_, kind);
    };
    // One mob outside the list rules out the whole group; a group without mobs fits.
    auto fits = [&](const std::shared_ptr<GroupTemplate>& group) {
        return std::all_of(group->getIds().begin(), group->getIds().end(), isAllowed);
    };
    // Counted first, so that the list is made once at its size.
    groups_.reserve(static_cast<size_t>(std::count_if(allGroups_->begin(), allGroups_->end(), fits)));
    for (const auto& group : *allGroups_) {
        if (fits(group)) groups_.push_back(group);
    }
}

// Expert groups come from the full config list, so they may hold mobs that the normal pool
// excludes. They keep the config's order, whatever the order of groupIds, and ids without a group
// are passed over.
void SurvivalTemplate::setExpertMode(uint32_t number, const std::vector<uint32_t>& groupIds) {
    expertNumber_ = number;
    std::bitset<kSmallIds> named;
    for (uint32_t id : groupIds)
        if (id < kSmallIds) named.set(id);
    expertGroups_.reserve(groupIds.size());
    for (const auto& group : *allGroups_) {
        const uint32_t id = group->getId();
        if (id < kSmallIds ? !named.test(id) : !contains(groupIds, id)) continue;
        expertGroups_.push_back(group);
        for (uint32_t kind : group->getIds()) {
            // Added without duplicates; groups_ was filtered earlier and does not grow with this
            // list.
            if (!contains(mobs_, kind)) mobs_.push_back(kind);
        }
    }
}

const GroupList& SurvivalTemplate::getPool(uint32_t n) const {
    // Expert number 0 means no expert waves. Otherwise the switch includes the wave of that number
    // itself.
    return expertNumber_ > 0 && n >= expertNumber_ ? expertGroups_ : groups_;
}

uint32_t SurvivalTemplate::getPower(uint32_t n) const {
    // Held at the largest budget in a long run rather than wrapped round to a small one.
    constexpr uint64_t MAX = UINT32_MAX;
    uint64_t nn = static_cast<uint64_t>(n) * n;
    // Starts at the formula's constant 1: a = 2, b = 3, c = 4 and n = 5 give 1 + 50 + 15 + 4 = 70.
    uint64_t power = 1;
    // The division tests a * n * n before multiplying, since that product could pass 64 bits; b *
    // n cannot.
    for (uint64_t term : {a_ != 0 && nn > MAX / a_ ? MAX : a_ * nn, static_cast<uint64_t>(b_) * n,
                          static_cast<uint64_t>(c_)}) {
        power = term > MAX - power ? MAX : power + term;
    }
    return static_cast<uint32_t>(power);
}

std::shared_ptr<GroupTemplate> SurvivalTemplate::getGroup(uint32_t n) const {
    // The random number is taken before the pool is looked at, so even an empty pool uses one up.
    return getGroup(n, platform::Random::gameplay().next());
}

std::shared_ptr<GroupTemplate> SurvivalTemplate::getGroup(uint32_t n, double r) const {
    const GroupList& pool = getPool(n);
    uint32_t power = getPower(n);
    GroupList candidates;
    for (const auto& group : pool) {
        if (group->getMinPower() <= power && power <= group->getMaxPower()) candidates.push_back(group);
    }
    // When no window holds the power, the whole pool is used, so a wave lacks a group only if its
    // pool is empty.
    const GroupList& from = candidates.empty() ? pool : candidates;
    if (from.empty()) return nullptr;
    // Written as a negation so that NaN also becomes 0.
    if (!(r >= 0.0)) r = 0.0;
    if (r > 1.0) r = 1.0;
    // Rounds to the nearest index: with three groups, r below 0.25 gives the first, from 0.25 to
    // below 0.75 the second, and the rest the third.
    auto index = static_cast<size_t>(std::floor(r * static_cast<double>(from.size() - 1) + 0.5));
    return from[std::min(index, from.size() - 1)];
}

}  // namespace td::parser
