/*
 * Writes and reads a level result as four unsigned integers and a boolean, matched by position
 * alone. A field added, removed or moved on one side only would shift every later value.
 */
#include "td/profile/LevelRecord.h"

#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

namespace td::profile {

void LevelRecord::writeExternal(platform::Amf3Writer& output) const {
    output.writeUnsignedInt(loc_);
    output.writeUnsignedInt(level_);
    output.writeUnsignedInt(stars_);
    output.writeUnsignedInt(score_);
    output.writeBoolean(passed_);
}

void LevelRecord::readExternal(platform::Amf3Reader& input) {
    loc_ = input.readUnsignedInt();
    level_ = input.readUnsignedInt();
    stars_ = input.readUnsignedInt();
    score_ = input.readUnsignedInt();
    passed_ = input.readBoolean();
}

}  // namespace td::profile
