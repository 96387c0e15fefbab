#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "td/parser/BoostTemplate.h"
#include "td/parser/IProfileAccess.h"
#include "td/parser/UpgradeTemplate.h"

namespace td::parser {

using IdList = std::vector<uint32_t>;
using UpgradeList = std::vector<std::shared_ptr<UpgradeTemplate>>;

// Base of everything upgrades can change: towers, the silver mine, the spells and the gate.
class UpgradableTemplate {
public:
    virtual ~UpgradableTemplate() = default;

    // Recomputes an effective template in place; nothing on a template as read.
    virtual void refresh() {}

    void setUpdates(std::optional<IdList> ids) { updates_ = std::move(ids); }
    // Ids of the upgrades that belong to this object as the config lists them; none without a list.
    const std::optional<IdList>& getUpdates() const { return updates_; }

    // A copy holds at most one boost; giving or taking it recomputes the copy at once.
    void setBoost(std::shared_ptr<const BoostTemplate> boost);
    void removeBoost();
    const std::shared_ptr<const BoostTemplate>& getBoost() const { return boost_; }

protected:
    // The owned upgrades of a list, in list order, as the current profile slot says.
    static UpgradeList owned(const UpgradeList& upgrades, const IProfileAccess* profile);

    std::shared_ptr<const BoostTemplate> boost_;
    std::optional<IdList> updates_;
};

}  // namespace td::parser
