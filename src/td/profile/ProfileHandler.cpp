/*
 * Gives the game one access point to the current slot and decides when its changes reach the file.
 * A setter changes the Profile and calls save(), which writes at once or, inside a purchase, only
 * marks the slot unsaved. Purchases nest by a counter, and the outermost end writes the settings
 * store and then the profile, with a marker between them that lets the next start finish the ruby
 * change if the process died in between. That recovery runs once, when the handler is created.
 */
#include "td/profile/ProfileHandler.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "Constants.h"
#include "platform/log/Log.h"
#include "td/GlobalProfile.h"
#include "td/RubyManager.h"
#include "td/parser/ConfigParser.h"
#include "td/utils/Singletons.h"

namespace td::profile {
namespace {

// What the config reader asks of the profile, answered by the handler of the moment.
class ConfigAccess : public parser::IProfileAccess {
public:
    // The handler is looked up on each call instead of being kept, so this object stays usable
    // after resetInstance().
    bool hasUpgrade(uint32_t id) const override { return ProfileHandler::getInstance().hasUpgrade(id); }
    void unlockStartLoc(uint32_t id) override { ProfileHandler::getInstance().unlockStartLoc(id); }
};

}  // namespace

std::unique_ptr<ProfileHandler> ProfileHandler::instance_;
std::shared_ptr<platform::Storage> ProfileHandler::storage_;

ProfileHandler& ProfileHandler::getInstance() {
    if (!instance_) {
        // The instance is stored before settlePurchase() runs, so a getInstance() call made during
        // the recovery finds this handler and does not build a second one.
        instance_.reset(new ProfileHandler(storage_ ? storage_ : platform::Storage::shared()));
        utils::Singletons::enrol(&ProfileHandler::resetInstance);
        instance_->settlePurchase();
    }
    return *instance_;
}

void ProfileHandler::resetInstance() {
    instance_.reset();
}

// A handler that already exists keeps the storage it was built with; the new one counts only after
// resetInstance().
void ProfileHandler::setStorage(std::shared_ptr<platform::Storage> storage) {
    storage_ = std::move(storage);
    utils::Singletons::enrol(+[] { storage_.reset(); });
}

void ProfileHandler::connectConfig() {
    parser::ConfigParser::setProfileAccess(std::make_shared<ConfigAccess>());
}

ProfileHandler::ProfileHandler(std::shared_ptr<platform::Storage> storage) : files_(std::move(storage)) {}

void ProfileHandler::select(uint32_t index) {
    // What the slot in use holds unsaved goes to its own file first, also within a purchase.
    if (unsaved_) write();
    files_.select(index);
}

void ProfileHandler::beginPurchase() {
    // Every nesting level takes its own hold on the settings, matched by one release() in
    // endPurchase(). Only the outermost level notes the slot and balance, so the change is
    // measured over the whole purchase.
    GlobalProfile::getInstance().hold();
    if (purchases_++ > 0) return;
    purchaseSlot_ = getIndex();
    purchaseRubies_ = getRubies();
}

void ProfileHandler::endPurchase() {
    if (purchases_ == 0) return;
    GlobalProfile& settings = GlobalProfile::getInstance();
    if (--purchases_ > 0) {
        settings.release();
        return;
    }
    const int64_t change = static_cast<int64_t>(getRubies()) - purchaseRubies_;
    // The marker is needed only when two stores must agree; with one changed store a single write
    // is enough. The slot must also be the starting one, or the difference would compare the
    // balances of two different slots.
    const bool both = unsaved_ && settings.hasHeldChanges() && change != 0 && getIndex() == purchaseSlot_;
    if (both) {
        // With slot 0 at version 41 and rubies going from 500 to 380, the marker reads "0 41
        // -120". The version is taken before write(), so a later start can tell whether the
        // profile's save took place.
        const std::string marker = std::to_string(purchaseSlot_) + " " +
                                   std::to_string(getProfile().getVersion()) + " " + std::to_string(change);
        settings.setObject(PENDING_RUBIES, marker, false);
    }
    // The marker is set while the hold still lasts, so it goes out together with the purchase's
    // other settings. Writing the profile before this release would leave a gap in which a kill
    // loses the settings side without a trace.
    settings.release();
    if (unsaved_) write();
    if (both) settings.setObject(PENDING_RUBIES, GlobalProfile::Value{});
}

void ProfileHandler::settlePurchase() {
    GlobalProfile& settings = GlobalProfile::getInstance();
    const auto marker = settings.getString(PENDING_RUBIES);
    if (!marker) return;
    std::istringstream in(*marker);
    uint32_t slot = 0;
    int64_t version = 0, change = 0;
    if (in >> slot >> version >> change && slot < PROFILE_NUMBER) {
        const uint32_t current = getIndex();
        // Goes to the files directly, since a handler just created has nothing unsaved to write
        // before switching.
        files_.select(slot);
        const int64_t now = getProfile().getVersion();
        // The slot's save after the marker raised the version (or wrapped it round).
        const bool written = now > version || version - now > Profile::MAX_VERSION / 2;
        if (!written) {
            // Clamped because the sum may leave the unsigned range: a change of -120 on a balance
            // of 100 gives 0.
            const int64_t rubies = std::clamp<int64_t>(getRubies() + change, 0, UINT32_MAX);
            getProfile().setRubies(static_cast<uint32_t>(rubies));
            write();
            platform::log::info("profile", "profile slot " + std::to_string(slot) +
                                               ": the ruby change of an interrupted purchase (" +
                                               std::to_string(change) + ") is made now");
        }
        files_.select(current);
    } else {
        platform::log::warn(
            "profile", "the record of an interrupted purchase is damaged (" + *marker + "); it is dropped");
    }
    // Cleared whether the change was made, found already written or unreadable, so later starts do
    // not handle it again.
    settings.setObject(PENDING_RUBIES, GlobalProfile::Value{});
}

void ProfileHandler::setRubies(uint32_t rubies) {
    getProfile().setRubies(rubies);
    save();
}

void ProfileHandler::setMob(uint32_t mob) {
    if (hasMob(mob)) return;
    getProfile().setMob(mob);
    // A battle frame meets the enemy: the file is written at the end of the run instead.
    unsaved_ = true;
}

void ProfileHandler::flush() {
    // Inside a purchase save() only keeps the unsaved mark, so a flush there writes nothing and
    // the outermost end does it.
    if (unsaved_) save();
}

void ProfileHandler::flushPending() {
    if (instance_) instance_->flush();
}

void ProfileHandler::setObject(uint32_t obj) {
    if (hasObject(obj)) return;
    getProfile().setObject(obj);
    save();
}

void ProfileHandler::removeObject(uint32_t obj) {
    if (!hasObject(obj)) return;
    getProfile().removeObject(obj);
    save();
}

void ProfileHandler::setLoc(uint32_t id) {
    if (hasLoc(id)) return;
    getProfile().setLoc(id);
    save();
}

void ProfileHandler::unlockStartLoc(uint32_t locId) {
    const uint32_t current = getIndex();
    for (uint32_t slot = 0; slot < PROFILE_NUMBER; ++slot) {
        // Uses select() rather than the files directly: inside a purchase setLoc() only marks the
        // slot, and the next select() writes it before moving on.
        select(slot);
        setLoc(locId);
    }
    select(current);
}

void ProfileHandler::setLevelStars(uint32_t loc, uint32_t level, uint32_t stars) {
    getProfile().setPassed(loc, level, true);
    getProfile().setLevelStars(loc, level, stars);
    save();
}

void ProfileHandler::setLevelScore(uint32_t loc, uint32_t level, uint32_t score) {
    getProfile().setLevelScore(loc, level, score);
    save();
}

void ProfileHandler::setUpgrade(uint32_t id) {
    if (hasUpgrade(id)) return;
    getProfile().setUpgrade(id);
    save();
}

void ProfileHandler::removeUpgrade(uint32_t id) {
    if (!hasUpgrade(id)) return;
    getProfile().removeUpgrade(id);
    save();
}

void ProfileHandler::setLastLoc(uint32_t loc) {
    if (loc == getLastLoc()) return;
    getProfile().setLastLoc(loc);
    save();
}

void ProfileHandler::setBoost(uint32_t id) {
    if (hasBoost(id)) return;
    getProfile().setBoost(id);
    save();
}

void ProfileHandler::removeBoost(uint32_t id) {
    if (!hasBoost(id)) return;
    getProfile().removeBoost(id);
    save();
}

void ProfileHandler::unlockLvls(uint32_t lvls) {
    getProfile().unlockLvls(lvls);
    save();
}

namespace {

// The wallet's amount that empties a balance (the balance as a negative 32-bit amount).
int32_t emptying(uint32_t balance) {
    // From 2147483648 up the balance has no positive 32-bit form to negate, so the lowest value is
    // used; 250 simply gives -250. Whatever a larger balance has left is zeroed by
    // Profile::clean() in both callers.
    return balance >= 0x80000000u ? INT32_MIN : -static_cast<int32_t>(balance);
}

}  // namespace

void ProfileHandler::clean() {
    // Declared first and so destroyed last: the wallet's changes and the save() below are held
    // until the method ends, then written once.
    Purchase whole;
    RubyManager& wallet = RubyManager::getInstance();
    wallet.increase(emptying(wallet.getRubies()), std::string(Constants::RUBY_CLEAN),
                    std::string(Constants::RUBY_TYPE_MENU), false);
    getProfile().clean();
    save();
}

void ProfileHandler::erase() {
    Purchase whole;
    // Read before anything changes, because cleaning removes the upgrades the total is counted
    // from. A balance of 200 with upgrades worth 150 and 50 gives 400.
    const uint32_t total = getProfile().getTotalRubies();
    const std::string item(Constants::RUBY_ERASE), type(Constants::RUBY_TYPE_MENU);
    RubyManager& wallet = RubyManager::getInstance();
    wallet.increase(emptying(wallet.getRubies()), item, type, false);
    getProfile().clean();
    // The refund must follow the clean, which sets the rubies to 0. It is capped at 2147483647,
    // the largest amount the signed parameter takes.
    RubyManager::getInstance().increase(static_cast<int32_t>(std::min<uint32_t>(total, INT32_MAX)), item,
                                        type, false);
    save();
}

bool ProfileHandler::setAchiev(uint32_t id, uint32_t progress) {
    // A missing record reads as 0, so progress 0 for a new achievement stops here, although
    // Profile::setAchiev() would store it.
    if (progress <= getAchievProgress(id)) return false;
    getProfile().setAchiev(id, progress);
    save();
    return true;
}

}  // namespace td::profile
