#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/storage/Storage.h"
#include "td/profile/FileHandler.h"
#include "td/profile/Profile.h"

namespace td::profile {

// The player's progress in the current save slot, read and changed for the whole game; every
// change is saved at once (write-through), and an operation that changes nothing writes nothing.
// The one exception is the encyclopedia's list of enemies met, which grows during a battle's
// frames: it is kept in memory and written with the next save or by flush(), which the battle
// calls at the end of every run.
class ProfileHandler {
public:
    static constexpr uint32_t PROFILE_NUMBER = FileHandler::PROFILE_NUMBER;
    // Settings-store key of a purchase over both stores whose ruby change may not have been
    // written yet: "slot version change" (see endPurchase).
    static constexpr std::string_view PENDING_RUBIES = "pendingRubies";

    // One purchase (rubies and what they buy) kept whole across a kill: while the outermost
    // one lives, the profile and the settings store hold their writes back, and its end
    // writes what changed, the profile's side in one save.
    class Purchase {
    public:
        Purchase() { ProfileHandler::getInstance().beginPurchase(); }
        ~Purchase() { ProfileHandler::getInstance().endPurchase(); }
        Purchase(const Purchase&) = delete;
        Purchase& operator=(const Purchase&) = delete;
    };

    // Creating the handler loads the three slots (slot 0 current).
    static ProfileHandler& getInstance();
    static void resetInstance();
    // The storage the next getInstance loads from; by default the process-wide one.
    static void setStorage(std::shared_ptr<platform::Storage> storage);
    // Lets the game config reader open start locations and ask for owned upgrades through
    // this handler. Called once before the config is first read.
    static void connectConfig();

    void select(uint32_t index);
    uint32_t getIndex() const { return files_.getIndex(); }
    bool isRealProfile() const { return getIndex() == 0; }
    Profile& getProfile() const { return *files_.getCurrent(); }

    uint32_t getRubies() const { return getProfile().getRubies(); }
    // Written by the ruby wallet only; saves also when the value is unchanged.
    void setRubies(uint32_t rubies);
    // Marks the enemy met; written by the next save or flush().
    void setMob(uint32_t mob);
    // Writes what is changed but not yet saved; nothing when all is saved.
    void flush();
    void beginPurchase();
    // Ends a purchase; the outermost end writes it. When both stores changed and the rubies
    // moved, the settings go first, holding a marker with the ruby change and the slot's
    // version before it; then the profile; then the marker is cleared. A start-up that finds
    // the marker and the slot still at that version makes the ruby change (settlePurchase).
    void endPurchase();
    // flush() of the handler when there is one; never makes one.
    static void flushPending();
    bool hasUnsaved() const { return unsaved_; }
    bool hasMob(uint32_t mob) const { return getProfile().hasMob(mob); }
    void setObject(uint32_t obj);
    void removeObject(uint32_t obj);
    bool hasObject(uint32_t obj) const { return getProfile().hasObject(obj); }
    void setLoc(uint32_t id);
    // Opens the location in every slot; the current slot stays current.
    void unlockStartLoc(uint32_t locId);
    bool hasLoc(uint32_t id) const { return getProfile().hasLoc(id); }
    uint32_t getLevelStars(uint32_t loc, uint32_t level) const {
        return getProfile().getLevelStars(loc, level);
    }
    uint32_t getLevelScore(uint32_t loc, uint32_t level) const {
        return getProfile().getLevelScore(loc, level);
    }
    // Marks the level passed and keeps the larger star count.
    void setLevelStars(uint32_t loc, uint32_t level, uint32_t stars);
    // Keeps the best survival score; a level without a record gets one that is not passed.
    void setLevelScore(uint32_t loc, uint32_t level, uint32_t score);
    bool isLevelPassed(uint32_t loc, uint32_t level) const { return getProfile().isLevelPassed(loc, level); }
    bool hasUpgrade(uint32_t id) const { return getProfile().hasUpgrade(id); }
    void setUpgrade(uint32_t id);
    void removeUpgrade(uint32_t id);
    uint32_t getLastLoc() const { return getProfile().getLastLoc(); }
    void setLastLoc(uint32_t loc);
    bool hasBoost(uint32_t id) const { return getProfile().hasBoost(id); }
    void setBoost(uint32_t id);
    void removeBoost(uint32_t id);
    void unlock() {}
    // The push gift (Profile::unlockLvls), saved once; also when `lvls` is 0.
    void unlockLvls(uint32_t lvls);
    // A new game in the current slot.
    void clean();
    // The progress reset: a clean slot that keeps the rubies spent on upgrades.
    void erase();
    uint32_t getAchievProgress(uint32_t id) const { return getProfile().getAchievProgress(id); }
    // Stores a progress above the stored one and saves; true when it did.
    bool setAchiev(uint32_t id, uint32_t progress);

private:
    explicit ProfileHandler(std::shared_ptr<platform::Storage> storage);
    // Held back while a purchase is open.
    void save() {
        if (purchases_ > 0)
            unsaved_ = true;
        else
            write();
    }
    void write() {
        files_.save();
        unsaved_ = false;
    }
    // Finishes a purchase that a kill cut between its two stores' writes.
    void settlePurchase();

    FileHandler files_;
    bool unsaved_ = false;
    uint32_t purchases_ = 0;
    uint32_t purchaseSlot_ = 0;
    uint32_t purchaseRubies_ = 0;
    static std::unique_ptr<ProfileHandler> instance_;
    static std::shared_ptr<platform::Storage> storage_;
};

}  // namespace td::profile
