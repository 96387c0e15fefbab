#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace platform {

class Sound;
class Texture;
class TextureAtlas;

// A group of named assets, which may hold further groups by name.
//
// Files are queued and then loaded over several frames (on the tween clock, a share of the
// queue each frame) with a progress ratio from 0 to 1 and one completion call. An asset's
// name is its file's base name; its kind follows the extension: .png, .jpg and .atf
// (a PNG on this platform) are textures, .mp3 sounds (a long one streamed as it plays, see
// Sound::load), .xml XML documents, anything else raw
// bytes. A layout document whose root is TextureAtlas becomes an atlas over the texture that
// its imagePath names. A file that is missing or damaged is reported on one line naming the
// file and what is wrong; it is left out and the load goes on to its completion.
class AssetManager : public std::enable_shared_from_this<AssetManager> {
public:
    using Bytes = std::string;
    using Xml = pugi::xml_document;

    static std::shared_ptr<AssetManager> create(float textureScale = 1.0f);
    AssetManager(float textureScale = 1.0f);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Pixels per point of every texture this group makes.
    float textureScale() const { return textureScale_; }
    void setTextureScale(float scale) { textureScale_ = scale > 0 ? scale : 1.0f; }
    // Progress lines on stderr; errors are always reported.
    bool verbose() const { return verbose_; }
    void setVerbose(bool on) { verbose_ = on; }

    // --- queue ---------------------------------------------------------------------------
    void enqueue(const std::string& path);
    void enqueue(const std::vector<std::string>& paths);
    // XML text parsed while loading, stored under `name`.
    void enqueueXml(const std::string& name, std::string text);
    // A nested group: its own queue loads as part of this one's; it is entered under `name`.
    void enqueueGroup(const std::string& name, std::shared_ptr<AssetManager> group);
    // How many entries wait, a nested group counting its own queue.
    std::size_t queueLength() const;
    void purgeQueue();

    // Loads everything queued so far. `onProgress` receives ratios rising to 1, then
    // `onComplete` runs once; both on the main thread, never before this call returns. A
    // call while a load runs is carried out after it.
    void loadQueue(std::function<void()> onComplete, std::function<void(double)> onProgress = {});
    bool isLoading() const { return loading_; }

    // --- adding ready-made assets (an existing name is replaced, its texture freed) ------
    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addSound(const std::string& name, std::shared_ptr<Sound> sound);
    void addXml(const std::string& name, std::shared_ptr<Xml> xml);
    void addBytes(const std::string& name, std::shared_ptr<const Bytes> bytes);
    void addGroup(const std::string& name, std::shared_ptr<AssetManager> group);

    // --- look-ups: this group, then its nested groups; null when absent ------------------
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<Sound> getSound(const std::string& name) const;
    std::shared_ptr<Xml> getXml(const std::string& name) const;
    std::shared_ptr<const Bytes> getBytes(const std::string& name) const;
    std::shared_ptr<AssetManager> getGroup(const std::string& name) const;
    std::vector<std::string> textureNames() const;
    std::vector<std::string> atlasNames() const;
    std::vector<std::string> soundNames() const;
    std::vector<std::string> groupNames() const;

    // --- removal -------------------------------------------------------------------------
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeSound(const std::string& name);
    void removeXml(const std::string& name);
    void removeBytes(const std::string& name);
    // Takes a nested group out; with `dispose` its textures are freed. Sounds are only let
    // go: whoever else holds one keeps it playable. A name that is not there does nothing.
    void removeGroup(const std::string& name, bool dispose = true);
    // Frees every texture (nested groups too) and empties the group.
    void purge();

private:
    struct QueueItem;
    struct LoadRun;
    void collectTasks(LoadRun& run);
    void step(const std::shared_ptr<LoadRun>& run);
    void loadItem(LoadRun& run, std::size_t index);
    void finish(const std::shared_ptr<LoadRun>& run);
    void scheduleStep(const std::shared_ptr<LoadRun>& run);
    void startNext();

    float textureScale_;
    bool verbose_ = false;
    bool loading_ = false;
    std::vector<QueueItem> queue_;
    std::vector<std::pair<std::function<void()>, std::function<void(double)>>> waiting_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<TextureAtlas>> atlases_;
    std::map<std::string, std::shared_ptr<Sound>> sounds_;
    std::map<std::string, std::shared_ptr<Xml>> xmls_;
    std::map<std::string, std::shared_ptr<const Bytes>> bytes_;
    std::map<std::string, std::shared_ptr<AssetManager>> groups_;
};

}  // namespace platform
