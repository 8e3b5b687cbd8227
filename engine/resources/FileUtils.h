#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's files live: the read-only asset folder and the writable folder.
class FileUtils {
public:
    // No asset is larger than this; a bigger file is damaged or is not an asset.
    static constexpr size_t kMaxAssetBytes = size_t(64) << 20;
    // readAsset's reason for a name that is not there at all.
    static constexpr const char* kNoSuchFile = "no such file";

    void setAssetRoot(std::string dir) { m_assetRoot = std::move(dir); }
    const std::string& assetRoot() const { return m_assetRoot; }
    void setWritablePath(std::string dir) { m_writable = std::move(dir); }
    // The writable folder, ending in '/'.
    std::string getWritablePath() const;
    // Subfolders of the asset folder searched before it, in order ("voice/de" finds
    // "<assets>/voice/de/Step1.mp3" for "Step1.mp3" when that file is there). Empty by default.
    void setSearchFolders(std::vector<std::string> folders);
    const std::vector<std::string>& searchFolders() const { return m_searchFolders; }
    // The search folder that holds `name` as a regular file, "" when none does (or it is absolute).
    std::string searchFolderFor(const std::string& name) const;
    // The full path of an asset name: in the first search folder holding it as a regular file, else
    // in the asset folder itself ("BG.mp3" -> "<assets>/BG.mp3"); absolute names are kept.
    std::string fullPathForFilename(const std::string& name) const;
    // The bytes of an asset; nothing if it is missing or unreadable. Only regular files are read
    // (a folder, a pipe or a device never is, and opening one never blocks), and only up to
    // kMaxAssetBytes. `why` (optional) receives a short reason: "no such file", "a folder" ...
    std::optional<std::vector<uint8_t>> readAsset(const std::string& name, std::string* why = nullptr) const;

    // Writes `bytes` to `path` atomically: a temporary file beside it, then a rename, so a reader
    // never sees half a file. Returns false (and leaves any old file as it was) on failure.
    bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
    // Told about every file written through writeFileAtomically (the path), for traces.
    void setWriteObserver(std::function<void(const std::string&)> observer) { m_writeObserver = std::move(observer); }

    // A file the game cannot use, as one line. Without a sink the line goes to the debug log (which
    // the window also prints on standard error); a runner whose debug log goes elsewhere sets one.
    using ProblemSink = std::function<void(const std::string& line)>;
    static void setProblemSink(ProblemSink sink);
    static void reportProblem(const std::string& line);

private:
    std::string m_assetRoot = "assets";
    std::vector<std::string> m_searchFolders;
    std::string m_writable = ".";
    std::function<void(const std::string&)> m_writeObserver;
};

} // namespace engine
