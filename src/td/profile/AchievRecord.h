/*
 * Holds an achievement's id and progress in memory and declares how the pair goes to and from AMF
 * 3.
 */
#pragma once

#include <cstdint>

#include "platform/storage/Amf3Externalizable.h"

namespace td::profile {

// The stored progress of one achievement.
class AchievRecord : public platform::Amf3Externalizable {
public:
    // Stored objects carry this name, so changing it would make existing saves unreadable under
    // the new registration.
    static constexpr const char* ALIAS = "AchievRecordAlias";

    explicit AchievRecord(uint32_t id = 0) : id_(id) {}

    uint32_t getId() const { return id_; }
    uint32_t getProgress() const { return progress_; }
    void setProgress(uint32_t progress) { progress_ = progress; }

    void writeExternal(platform::Amf3Writer& output) const override;
    void readExternal(platform::Amf3Reader& input) override;

private:
    uint32_t id_;
    uint32_t progress_ = 0;
};

}  // namespace td::profile
