/*
 * Writes and reads an achievement as two unsigned integers, id then progress; both methods must
 * keep this order, or saved values change places.
 */
#include "td/profile/AchievRecord.h"

#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

namespace td::profile {

void AchievRecord::writeExternal(platform::Amf3Writer& output) const {
    output.writeUnsignedInt(id_);
    output.writeUnsignedInt(progress_);
}

void AchievRecord::readExternal(platform::Amf3Reader& input) {
    id_ = input.readUnsignedInt();
    progress_ = input.readUnsignedInt();
}

}  // namespace td::profile
