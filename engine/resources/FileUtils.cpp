/*
 * Turns asset names into paths, reads assets whole within a size limit, and replaces files in one
 * step. Reading resolves the name first, trying the search folders in order before the asset
 * folder, then opens the path and judges the open file itself. Failures come back as an empty
 * result or false, with a reason for reads if the caller wants one. The sink for problem lines is
 * shared by the whole process, not held per object.
 */
#include "engine/resources/FileUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Built on first use, so a sink can be set even while other static objects are being constructed.
FileUtils::ProblemSink& problemSink()
{
    static FileUtils::ProblemSink sink;
    return sink;
}

std::string describeKind(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

void setReason(std::string* why, std::string reason)
{
    if (why) *why = std::move(reason);
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::string FileUtils::getWritablePath() const
{
    // An empty setting means the working folder; adding '/' to it would name the root of the file
    // system.
    if (m_writable.empty()) return "./";
    return m_writable.back() == '/' ? m_writable : m_writable + "/";
}

void FileUtils::setSearchFolders(std::vector<std::string> folders)
{
    m_searchFolders.clear();
    for (std::string& folder : folders) {
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        // "voice/de//" is kept as "voice/de", while "" and "/" end up empty and are dropped.
        if (!folder.empty()) m_searchFolders.push_back(std::move(folder));
    }
}

std::string FileUtils::searchFolderFor(const std::string& name) const
{
    if (name.empty() || name.front() == '/') return {};
    // An empty root stays empty, which keeps the path relative to the working folder.
    const std::string root = m_assetRoot.empty() || m_assetRoot.back() == '/' ? m_assetRoot : m_assetRoot + "/";
    for (const std::string& folder : m_searchFolders) {
        const std::string path = root + folder + "/" + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return folder;
    }
    return {};
}

// The result need not exist. An empty name gives the asset folder itself, which readAsset then
// refuses by its kind.
std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (!name.empty() && name.front() == '/') return name;
    std::string path = m_assetRoot.empty() || m_assetRoot.back() == '/' ? m_assetRoot : m_assetRoot + "/";
    if (std::string folder = searchFolderFor(name); !folder.empty()) path += folder + "/";
    return path + name;
}

std::optional<std::vector<uint8_t>> FileUtils::readAsset(const std::string& name, std::string* why) const
{
    const std::string path = fullPathForFilename(name);
    // Non-blocking, so that a named pipe with no writer does not hold the game; the descriptor's
    // own type decides what is read, not the name's (which could change in between).
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        setReason(why, errno == ENOENT ? std::string(kNoSuchFile) : std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        setReason(why, std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setReason(why, describeKind(info.st_mode));
        return std::nullopt;
    }
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > kMaxAssetBytes) {
        setReason(why, "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MB");
        return std::nullopt;
    }
    // One byte more than the file says, so that the end is seen without growing the buffer; a
    // file that grows while it is read is read up to the limit and refused beyond it.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
    size_t have = 0;
    for (;;) {
        // A 1000-byte file gets a buffer of 1001, so the read after those 1000 bytes returns 0 and
        // ends the loop. If the file has grown and fills it, the buffer goes to 4096, then doubles
        // up to one byte past the limit.
        if (have == bytes.size()) {
            if (bytes.size() >= kMaxAssetBytes + 1) break;
            bytes.resize(std::min(kMaxAssetBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        ssize_t n = ::read(file.fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setReason(why, std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    // The byte past the limit tells a file of exactly kMaxAssetBytes, which passes, from a longer
    // one.
    if (have > kMaxAssetBytes) {
        setReason(why, "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MB");
        return std::nullopt;
    }
    bytes.resize(have);
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Kept beside the target because rename cannot cross file systems; the process id keeps two
    // processes off the same temporary file.
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The flush hands stdio's buffer to the kernel, and fsync pushes it to the disk before the
    // rename gives it the real name. The calls stand to the left of "&& ok", so the file is closed
    // even after an earlier step failed.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    if (m_writeObserver) m_writeObserver(path);
    return true;
}

void FileUtils::setProblemSink(ProblemSink sink) { problemSink() = std::move(sink); }

void FileUtils::reportProblem(const std::string& line)
{
    if (problemSink())
        problemSink()(line);
    else
        Log::write(line);
}

} // namespace engine
