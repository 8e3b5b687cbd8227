#include "engine/resources/FileUtils.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {

std::string FileUtils::getWritablePath() const
{
    if (m_writable.empty()) return "./";
    return m_writable.back() == '/' ? m_writable : m_writable + "/";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (!name.empty() && name.front() == '/') return name;
    if (m_assetRoot.empty()) return name;
    return m_assetRoot.back() == '/' ? m_assetRoot + name : m_assetRoot + "/" + name;
}

std::optional<std::vector<uint8_t>> FileUtils::readAsset(const std::string& name) const
{
    std::ifstream in(fullPathForFilename(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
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

} // namespace engine
