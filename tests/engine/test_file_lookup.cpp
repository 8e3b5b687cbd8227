// The asset lookup with search folders: a voice pack's file stands in for the plain one of the same
// name, and everything the pack lacks still comes from the asset folder.
#include "engine/resources/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / ("littlepie-lookup-" + std::to_string(::getpid()));
        fs::remove_all(root);
        write("Step1.mp3", "english");
        write("Step2.mp3", "english");
        write("voice/de/Step1.mp3", "german");
        write("voice/fr/Step2.mp3", "french");
        // A folder where a file is expected is no stand-in.
        fs::create_directories(root / "voice/de/Step2.mp3");
        files.setAssetRoot(root.string() + "/");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    std::string read(const std::string& name)
    {
        auto bytes = files.readAsset(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }

    fs::path root;
    FileUtils files;
};

TEST_F(FileLookupTest, SearchFoldersGoFirstThenTheAssetFolder)
{
    struct Case {
        std::vector<std::string> folders;
        const char* name;
        const char* folder; // the search folder expected to serve it ("" = the asset folder)
        const char* text;
    };
    const Case cases[] = {
        {{}, "Step1.mp3", "", "english"},
        {{"voice/de"}, "Step1.mp3", "voice/de", "german"},
        {{"voice/de/"}, "Step1.mp3", "voice/de", "german"},    // a trailing slash is the same folder
        {{"voice/de"}, "Step2.mp3", "", "english"},            // the pack's "file" is a folder
        {{"voice/fr", "voice/de"}, "Step1.mp3", "voice/de", "german"},
        {{"voice/fr", "voice/de"}, "Step2.mp3", "voice/fr", "french"},
        {{"voice/it"}, "Step1.mp3", "", "english"},            // a pack that is not there
        {{"voice/de"}, "BG.mp3", "", "(none)"},                // missing everywhere: still missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.folders.size()) + " folder(s)");
        files.setSearchFolders(c.folders);
        EXPECT_EQ(files.searchFolderFor(c.name), c.folder);
        const std::string expected = root.string() + "/" + (*c.folder ? std::string(c.folder) + "/" : "") + c.name;
        EXPECT_EQ(files.fullPathForFilename(c.name), expected);
        EXPECT_EQ(read(c.name), c.text);
    }
}

TEST_F(FileLookupTest, AbsoluteNamesAreNotRedirected)
{
    files.setSearchFolders({"voice/de"});
    const std::string absolute = (root / "Step1.mp3").string();
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.searchFolderFor(absolute), "");
    EXPECT_EQ(read(absolute), "english");
    // The game's own names outside the packs ("voice/de" itself, a name with a folder) work as before.
    EXPECT_EQ(read("voice/fr/Step2.mp3"), "french");
}

} // namespace
