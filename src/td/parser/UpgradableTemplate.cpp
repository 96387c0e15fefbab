/*
 * Stores the boost before calling refresh(), which reads it; a null boost therefore acts like
 * removeBoost().
 */
#include "td/parser/UpgradableTemplate.h"

namespace td::parser {

void UpgradableTemplate::setBoost(std::shared_ptr<const BoostTemplate> boost) {
    boost_ = std::move(boost);
    refresh();
}

void UpgradableTemplate::removeBoost() {
    boost_.reset();
    refresh();
}

UpgradeList UpgradableTemplate::owned(const UpgradeList& upgrades, const IProfileAccess* profile) {
    UpgradeList result;
    // Without a profile nothing is owned, so effective templates fall back to base values and any
    // boost they use.
    if (!profile) return result;
    for (const auto& upgrade : upgrades) {
        if (profile->hasUpgrade(upgrade->getId())) result.push_back(upgrade);
    }
    return result;
}

}  // namespace td::parser
