/*
 * Draws up the list of enemies for one wave and releases them onto the mob layer over time. The
 * constructors fill ids_ through append, by a hit-point budget, by fixed counts or, for
 * SurvivalWave, by a power budget; start then registers tick on the battle clock. tick walks the
 * list with index_, waits a random gap between releases and stops the wave after the last enemy.
 * Building and releasing draw from the same gameplay random stream, so an added or dropped draw
 * shifts the later ones.
 */
#include "td/game/wave/Wave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device/Random.h"
#include "td/game/BattleHost.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/GroupTemplate.h"
#include "td/parser/MobTemplate.h"
#include "td/parser/WaveTemplate.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::wave {

namespace {

std::shared_ptr<parser::MobTemplate> mobOf(std::uint32_t id) {
    return parser::ConfigParser::getInstance().getMobTemplate(id);
}

std::uint32_t childCountOf(std::uint32_t id) {
    auto mob = mobOf(id);
    return mob ? mob->getChildCount() : 0;
}

// Adds but stays at the largest 32-bit value instead of wrapping: 4294967290 + 10 gives
// 4294967295. The test subtracts first, as the sum itself could overflow.
std::uint32_t add32(std::uint32_t a, std::uint32_t b) {
    return b > std::numeric_limits<std::uint32_t>::max() - a ? std::numeric_limits<std::uint32_t>::max()
                                                             : a + b;
}

}  // namespace

// Rounds to the nearest index, so the two ends come up half as often as the inner ones: for n = 3,
// r below 0.25 gives 0, below 0.75 gives 1, and the rest 2. For n = 0 the result is no valid
// index, so callers make sure the list has entries.
std::size_t Wave::roundedPick(double r, std::size_t n) {
    if (n == 0) return 0;
    auto i = static_cast<std::size_t>(std::floor(r * static_cast<double>(n - 1) + 0.5));
    return std::min(i, n - 1);
}

Wave::Wave(std::shared_ptr<const parser::WaveTemplate> waveTemplate, std::shared_ptr<const maps::Path> path,
           double hpMod, double silverMod)
    : template_(std::move(waveTemplate)), path_(std::move(path)), hpMod_(hpMod), silverMod_(silverMod) {
    build();
}

// Leaves the list empty; SurvivalWave fills it in its own constructor, once its group and power
// are set.
Wave::Wave(std::shared_ptr<const maps::Path> path, double hpMod, double silverMod)
    : path_(std::move(path)), hpMod_(hpMod), silverMod_(silverMod) {}

Wave::~Wave() {
    stop();
}

// mobNumber_ counts the enemies still to be released, while realMobNumber_ also counts their
// children: a kind with 3 children adds 4.
void Wave::append(std::uint32_t id) {
    ids_.push_back(id);
    ++mobNumber_;
    realMobNumber_ += 1 + childCountOf(id);
}

void Wave::build() {
    if (!template_) return;
    if (template_->isFormat1()) {
        buildBudget();
    } else {
        buildCounted();
    }
}

// Each pass either spends hit points or drops a candidate, so the loop ends. With budget 100 and
// kinds of 30 and 50, drawing 50 and then 30 leaves 20; both kinds are then dropped when drawn,
// and the 20 stays unspent.
void Wave::buildBudget() {
    std::int64_t budget = template_->getHp();
    std::vector<std::uint32_t> candidates = template_->getIds();
    auto& random = platform::Random::gameplay();
    while (budget != 0 && !candidates.empty()) {
        std::size_t i = roundedPick(random.next(), candidates.size());
        auto mob = mobOf(candidates[i]);
        std::int64_t hp = mob ? mob->getHp() : 0;
        // A kind without hit points would never use up the budget.
        if (hp > 0 && budget >= hp) {
            append(candidates[i]);
            budget -= hp;
        } else {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A budget below the hit points of each kind would leave the wave empty, so the first kind is
    // put in regardless.
    if (ids_.empty() && !template_->getIds().empty()) append(template_->getIds().front());
}

// Deals each kind into random free slots, keeping the exact counts. Kinds {4, 9} with counts {2,
// 1} make three slots: picks 2, 0 and 0 fill slot 2 and slot 0 with 4 and slot 1 with 9, giving 4,
// 9, 4. If the lists differ in length, the surplus of the longer one is ignored.
void Wave::buildCounted() {
    const auto& kinds = template_->getIds();
    const auto& counts = *template_->getCount();
    std::size_t n = std::min(kinds.size(), counts.size());
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < n; ++k) total += counts[k];
    std::vector<std::uint32_t> slots(total, 0);
    std::vector<std::size_t> free(total);
    for (std::size_t i = 0; i < total; ++i) free[i] = i;
    auto& random = platform::Random::gameplay();
    for (std::size_t k = 0; k < n; ++k) {
        for (std::uint32_t c = 0; c < counts[k]; ++c) {
            std::size_t pick = roundedPick(random.next(), free.size());
            slots[free[pick]] = kinds[k];
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    for (std::uint32_t id : slots) append(id);
}

std::uint32_t Wave::getExtraTime() const {
    return template_ ? template_->getExtraTime() : 0;
}

std::uint32_t Wave::getTime() const {
    return template_ ? template_->getTime() : 0;
}

void Wave::start() {
    auto* clock = BattleHost::clock();
    // An empty wave is not registered, since tick stops the wave only on counting down its last
    // enemy.
    if (registered_ || !clock || mobNumber_ == 0) return;
    registered_ = true;
    clock->addFunction(WAVE_FPS, this, &Wave::tick);
}

void Wave::tick() {
    if (counter_ > 0) {
        counter_ -= REFRESH_TIME;
        return;
    }
    std::uint32_t number = template_ ? std::max<std::uint32_t>(template_->getNumber(), 1) : 1;
    // The last group may be smaller: with 3 at a time and 2 left, 2 are released.
    std::uint32_t n = std::min(number, mobNumber_);
    auto layer = maps::MobLayer::getInstance();
    auto& random = platform::Random::gameplay();
    for (std::uint32_t i = 0; i < n && index_ < ids_.size(); ++i) {
        std::uint32_t id = ids_[index_];
        if (auto mob = mobs::MobFactory::getMob(id, path_, hpMod_, silverMod_)) layer->add(mob);
        auto self = mobOf(id);
        double gap = self ? self->getTime() : 0;
        if (index_ + 1 < ids_.size()) {
            auto next = mobOf(ids_[index_ + 1]);
            if (next) gap = std::max<double>(gap, next->getTime());
        }
        // The longer time of this enemy and the next, varied by 30 percent either way: 1000
        // becomes 700 to 1300. Within a group each enemy overwrites the gap, so the last one sets
        // the wait.
        counter_ = gap * (0.7 + 0.6 * random.next());
        ++index_;
        // Counted down even if the factory gave no mob, so the wave still ends. stop empties ids_,
        // hence the return straight after it.
        if (--mobNumber_ == 0) {
            stop();
            return;
        }
    }
}

// Also run by the destructor, so that the clock does not keep calling a wave that is gone. The
// removal has to name the same rate, object and method as start.
void Wave::stop() {
    if (registered_) {
        if (auto* clock = BattleHost::clock()) clock->removeFunction(WAVE_FPS, this, &Wave::tick);
        registered_ = false;
    }
    // The list goes with its memory: an endless run ends thousands of waves.
    std::vector<std::uint32_t>().swap(ids_);
}

void Wave::destroy() {
    stop();
    template_.reset();
    path_.reset();
}

SurvivalWave::SurvivalWave(std::shared_ptr<const parser::GroupTemplate> group, std::int64_t power,
                           std::shared_ptr<const maps::Path> path, double hpMod, double goldMod)
    : Wave(std::move(path), hpMod, goldMod), group_(std::move(group)), power_(power) {
    auto& random = platform::Random::gameplay();
    double r1 = random.next();
    double r2 = random.next();
    // Half the draws give 0, the others 2 to 4002 in steps of 500: r2 = 0.3 gives 2 + 500 * 2 =
    // 1002. r2 is drawn in both cases, which keeps the number of draws fixed.
    extraTime_ = r1 > 0.5 ? 0 : 2 + 500 * static_cast<std::uint32_t>(std::floor(8 * r2 + 0.5));
    buildSurvival();
}

void SurvivalWave::add(std::uint32_t id) {
    auto mob = mobOf(id);
    power_ -= mob ? mob->getRealPower() : 0;
    time_ = add32(time_, mob ? mob->getTime() : 0);
    append(id);
}

// Takes one of each kind whatever the power, then spends what is left within each kind's count.
// With costs 10 and 40, counts 3 and 1 and power 70, the first round leaves 20, the second kind
// has no allowance and is dropped if drawn, and two more of the first bring the power to 0.
void SurvivalWave::buildSurvival() {
    if (!group_) return;
    std::vector<std::uint32_t> candidates = group_->getIds();
    std::vector<std::int64_t> allowance;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::int64_t count = i < group_->getCount().size() ? group_->getCount()[i] : 1;
        allowance.push_back(count - 1);
    }
    for (std::uint32_t id : candidates) add(id);
    auto& random = platform::Random::gameplay();
    while (power_ > 0 && !candidates.empty()) {
        std::size_t i = roundedPick(random.next(), candidates.size());
        auto mob = mobOf(candidates[i]);
        std::int64_t cost = mob ? mob->getRealPower() : 0;
        if (allowance[i] > 0 && power_ >= cost) {
            --allowance[i];
            add(candidates[i]);
        } else {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            // Erased at the same index as the candidate, or the remaining allowances would belong
            // to the wrong kinds.
            allowance.erase(allowance.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A proper shuffle on the gameplay stream (a comparator answering at random would leave
    // std::sort undefined).
    for (std::size_t i = ids_.size(); i > 1; --i) {
        // For i = 4 a draw of 0.6 gives j = 2, so the last open place swaps with place 2. The min
        // keeps j inside the list should the product reach i.
        auto j = static_cast<std::size_t>(random.next() * static_cast<double>(i));
        std::swap(ids_[i - 1], ids_[std::min(j, i - 1)]);
    }
    // The group's own time comes on top of the sum that add has built up from the enemies.
    time_ = add32(time_, group_->getTime());
}

}  // namespace td::game::wave
