/*
 * Keeps one slot's progress in memory and converts it to and from its stored form. Owned things
 * are plain id lists searched from the front, while level and achievement results are shared
 * records looked up by id, where a missing record reads as zero or not passed. ProfileHandler
 * changes the data through the setters and then saves, so nothing here touches storage by itself.
 * The write and read methods must treat the fields in the same order, because the values are told
 * apart by position alone.
 */
#include "td/profile/Profile.h"

#include <algorithm>
#include <limits>

#include "platform/storage/Amf3Error.h"
#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"
#include "td/parser/ConfigParser.h"

namespace td::profile {
namespace {

bool contains(const IdList& list, uint32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

const IdList& Profile::defaultObjects() {
    static const IdList objects{0, 1, 2, 95, 9, 8, 96};
    return objects;
}

Profile::Profile() = default;

// A profile fresh from the constructor has empty lists, so location 0 is not open until this
// method or readExternal() fills them.
void Profile::clean() {
    rubies_ = 0;
    lastLoc_ = 0;
    achieves_.clear();
    locs_ = {0};
    mobs_.clear();
    objects_ = defaultObjects();
    upgrades_.clear();
    levels_.clear();
    boosts_.clear();
}

void Profile::setRubies(uint32_t rubies) {
    rubies_ = rubies;
    dirty_ = true;
}

// Appends at the end and refuses an id already present, so lists grown here hold no duplicates. A
// refused id leaves the dirty flag as it was.
bool Profile::add(IdList& list, uint32_t id) {
    if (contains(list, id)) return false;
    list.push_back(id);
    dirty_ = true;
    return true;
}

// Erases the first match only and keeps the order of the rest. A list read from storage is not
// checked for duplicates, so a second copy of the id there would remain.
bool Profile::remove(IdList& list, uint32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    dirty_ = true;
    return true;
}

bool Profile::hasMob(uint32_t id) const {
    return contains(mobs_, id);
}
void Profile::setMob(uint32_t id) {
    add(mobs_, id);
}
// The defaults are checked apart from the stored list, so a record whose list lacks them still has
// them, and removeObject() on a default id does not make this false.
bool Profile::hasObject(uint32_t id) const {
    return contains(defaultObjects(), id) || contains(objects_, id);
}
void Profile::setObject(uint32_t id) {
    add(objects_, id);
}
void Profile::removeObject(uint32_t id) {
    remove(objects_, id);
}
bool Profile::hasLoc(uint32_t id) const {
    return contains(locs_, id);
}
void Profile::setLoc(uint32_t id) {
    add(locs_, id);
}
bool Profile::hasUpgrade(uint32_t id) const {
    return contains(upgrades_, id);
}
void Profile::setUpgrade(uint32_t id) {
    add(upgrades_, id);
}
void Profile::removeUpgrade(uint32_t id) {
    remove(upgrades_, id);
}
bool Profile::hasBoost(uint32_t id) const {
    return contains(boosts_, id);
}
void Profile::setBoost(uint32_t id) {
    add(boosts_, id);
}
void Profile::removeBoost(uint32_t id) {
    remove(boosts_, id);
}

std::shared_ptr<LevelRecord> Profile::getLevelRecord(uint32_t loc, uint32_t level) const {
    for (const auto& record : levels_) {
        if (record->getLoc() == loc && record->getLevel() == level) return record;
    }
    return nullptr;
}

// The returned pointer shares the record with levels_, so a setter called on it changes the
// profile directly. A new record goes to the end, and lookups stop at the first match.
std::shared_ptr<LevelRecord> Profile::levelRecord(uint32_t loc, uint32_t level) {
    if (auto record = getLevelRecord(loc, level)) return record;
    levels_.push_back(std::make_shared<LevelRecord>(loc, level));
    return levels_.back();
}

uint32_t Profile::getLevelStars(uint32_t loc, uint32_t level) const {
    auto record = getLevelRecord(loc, level);
    return record ? record->getStars() : 0;
}

uint32_t Profile::getLevelScore(uint32_t loc, uint32_t level) const {
    auto record = getLevelRecord(loc, level);
    return record ? record->getScore() : 0;
}

bool Profile::isLevelPassed(uint32_t loc, uint32_t level) const {
    auto record = getLevelRecord(loc, level);
    return record && record->isPassed();
}

void Profile::setPassed(uint32_t loc, uint32_t level, bool passed) {
    levelRecord(loc, level)->setPassed(passed);
}

void Profile::setLevelStars(uint32_t loc, uint32_t level, uint32_t stars) {
    auto record = levelRecord(loc, level);
    record->setStars(std::max(record->getStars(), stars));
    dirty_ = true;
}

void Profile::setLevelScore(uint32_t loc, uint32_t level, uint32_t score) {
    auto record = levelRecord(loc, level);
    record->setScore(std::max(record->getScore(), score));
    dirty_ = true;
}

uint32_t Profile::getAchievProgress(uint32_t id) const {
    for (const auto& record : achieves_) {
        if (record->getId() == id) return record->getProgress();
    }
    return 0;
}

// A stored progress only rises: with 5 stored, 5 or 3 returns false and 8 replaces it. An id
// without a record gets one even for progress 0.
bool Profile::setAchiev(uint32_t id, uint32_t progress) {
    for (const auto& record : achieves_) {
        if (record->getId() != id) continue;
        if (progress <= record->getProgress()) return false;
        record->setProgress(progress);
        dirty_ = true;
        return true;
    }
    auto record = std::make_shared<AchievRecord>(id);
    record->setProgress(progress);
    achieves_.push_back(std::move(record));
    dirty_ = true;
    return true;
}

void Profile::unlockLvls(uint32_t lvls) {
    // A gift only adds: levels, scores and locations beyond the granted ones stay as they are,
    // and a level already won with more stars than the gift gives keeps them.
    uint32_t left = lvls;
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations()) {
        // Checked before the location is opened, so a gift that ends exactly with a location does
        // not open the next. If the first location has 5 levels, a gift of 5 opens that one alone,
        // and a gift of 7 also opens the second and passes two of its levels.
        if (left == 0) break;
        setLoc(loc->getId());
        for (const auto& level : loc->getLevels()) {
            if (left == 0) break;
            // A level may have no mode; it then unlocks no objects but still counts against the
            // gift.
            if (auto mode = level->getMode()) {
                if (mode->getRocks() != 0) setObject(parser::RockTemplate::ID);
                if (mode->getMines() != 0) setObject(parser::MineTemplate::ID);
                if (mode->getRays() != 0) setObject(parser::RayTemplate::ID);
                if (mode->hasTower(3)) setObject(3);
            }
            setPassed(loc->getId(), level->getId(), true);
            setLevelStars(loc->getId(), level->getId(), 3);
            --left;
        }
    }
}

uint32_t Profile::getTotalRubies() const {
    // Summed in 64 bits and capped at 4294967295 on return, so a large balance plus prices cannot
    // wrap to a small total. Owned ids that the config does not list add nothing.
    uint64_t total = rubies_;
    for (const auto& upgrade : parser::ConfigParser::getInstance().getAllUpgrades()) {
        if (hasUpgrade(upgrade->getId())) total += upgrade->getCost();
    }
    return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
}

void Profile::increaseVersion() {
    // Widened to 64 bits so that adding one cannot overflow. The step from -1 skips 0, and
    // 2147483646 goes to 0, so MAX_VERSION itself is never produced here.
    int64_t next = version_ == -1 ? 1 : static_cast<int64_t>(version_) + 1;
    version_ = next >= MAX_VERSION ? 0 : static_cast<int32_t>(next);
}

void Profile::writeExternal(platform::Amf3Writer& output) const {
    output.writeUnsignedInt(rubies_);
    output.writeUnsignedInt(lastLoc_);
    output.writeObjectVector(achieves_);
    output.writeUintVector(locs_);
    output.writeUintVector(mobs_);
    output.writeUintVector(objects_);
    output.writeUintVector(upgrades_);
    output.writeObjectVector(levels_);
    output.writeUintVector(boosts_);
    // The double is narrowed to a float here and read back as one, so digits beyond float
    // precision are lost in storage.
    output.writeFloat(static_cast<float>(lastSync_));
    output.writeBoolean(dirty_);
    output.writeUTF(lastSyncText_.value_or(""));
    output.writeInt(version_);
    // Clearing the mark in a const method is why corrupted_ is mutable: once the whole body has
    // been written, the earlier read failure no longer applies.
    corrupted_ = false;
}

void Profile::readExternal(platform::Amf3Reader& input) {
    // Fields are assigned as they are read, so a failure midway leaves the earlier ones with new
    // values and the later ones with their old values. Callers learn of it from isCorrupted(), as
    // the error goes no further; a successful read does not clear an earlier mark.
    try {
        rubies_ = input.readUnsignedInt();
        lastLoc_ = input.readUnsignedInt();
        achieves_ = input.readObjectVector<AchievRecord>();
        locs_ = input.readUintVector();
        mobs_ = input.readUintVector();
        objects_ = input.readUintVector();
        upgrades_ = input.readUintVector();
        levels_ = input.readObjectVector<LevelRecord>();
        boosts_ = input.readUintVector();
        lastSync_ = input.readFloat();
        dirty_ = input.readBoolean();
        // The sync text and the version are optional at the end of the body. A shorter body is
        // accepted, and the fields it lacks keep their present values.
        if (input.bytesAvailable() > 0) {
            lastSyncText_ = input.readUTF();
            if (input.bytesAvailable() > 0) version_ = input.readInt();
        }
    } catch (const platform::Amf3Error&) {
        corrupted_ = true;
    }
}

}  // namespace td::profile
