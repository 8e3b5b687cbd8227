/*
 * Turns argument lists into a CommandLine and checks the outcome, without starting the game. The
 * fixture builds a small folder tree in the temporary directory and describes it in a
 * CommandLineEnvironment, which parseCommandLine gets in place of the machine's own folders,
 * locale and home. One table holds accepted lists with a check per row, another refused lists with
 * a part of the error text. Further tests walk the fallbacks for the asset folder, the spoken
 * language and the headless writable folder; the asset search looks at the disk, so these tests
 * steer it by creating and removing folders in a set order.
 */
#include "platform/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::CommandLine;
using platform::CommandLineEnvironment;
using platform::parseCommandLine;

namespace {

// A program folder with assets beside it, a separate "installed" asset folder and a home.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("littlepie-cli-" + std::to_string(::getpid()));
        // A killed run leaves its folder behind and process ids come round again, so leftovers are
        // cleared before building the tree.
        fs::remove_all(root);
        fs::create_directories(root / "build/assets");
        fs::create_directories(root / "usr/share/littlepie/assets");
        // Neither beside the program nor the installed folder, so the search does not come upon
        // it; it takes --assets to get there.
        fs::create_directories(root / "other-assets");
        env.executableDir = (root / "build").string();
        env.installedAssetDir = (root / "usr/share/littlepie/assets").string();
        env.xdgDataHome = (root / "xdg").string();
        env.home = (root / "home").string();
        // The order counts: the error for an unknown scene lists these names in the order given
        // here.
        env.sceneNames = {"SplashScreen", "MainScreen", "PlayArea_1"};
    }
    void TearDown() override { fs::remove_all(root); }

public: // the table's checks read them
    // Public because a TEST_F body belongs to a class derived from this one, and C++ does not let
    // it reach protected members through a plain CommandLineTest reference, which is what the
    // checks receive.
    fs::path root;
    CommandLineEnvironment env;
};

TEST_F(CommandLineTest, GoodArgumentLists)
{
    // A row pairs a list with its own check, so a row compares just the options it is about. The
    // lambdas capture nothing and get the fixture as a parameter.
    struct Case {
        std::vector<std::string> args;
        std::function<void(const CommandLine&, const CommandLineTest&)> check;
    };
    // Rows also fix rules that are easy to lose: a value may follow as the next argument or after
    // '=', a lone "-" is a value for --trace, --trace and --start-scene work without --headless,
    // and --help wins over an unknown option that comes after it.
    const std::vector<Case> cases = {
        {{},
         [](const CommandLine& c, const CommandLineTest& t) {
             EXPECT_FALSE(c.options.headless);
             EXPECT_FALSE(c.options.fullscreen);
             EXPECT_EQ(c.options.width, 1280);
             EXPECT_EQ(c.options.height, 720);
             // With no --assets the folder beside the program is taken, which SetUp created as
             // build/assets.
             EXPECT_EQ(c.options.assets, t.env.executableDir + "/assets");
             EXPECT_EQ(c.options.writable, ""); // the desktop shell asks SDL for its own
             EXPECT_FALSE(c.quitAfter);
             EXPECT_FALSE(c.verbose);
             EXPECT_EQ(c.options.startScene, "");
         }},
        {{"--headless", "--start-scene", "PlayArea_1"},
         [](const CommandLine& c, const CommandLineTest&) { EXPECT_EQ(c.options.startScene, "PlayArea_1"); }},
        {{"--start-scene=MainScreen", "--quit-after", "2"},
         [](const CommandLine& c, const CommandLineTest&) { EXPECT_EQ(c.options.startScene, "MainScreen"); }},
        {{"--headless", "--script", "play.txt", "--seconds", "2.5", "--trace", "-", "--shots", "out", "--seed", "42",
          "--size", "800x600", "--writable", "/tmp/w"},
         [](const CommandLine& c, const CommandLineTest&) {
             EXPECT_TRUE(c.options.headless);
             EXPECT_EQ(c.options.script, "play.txt");
             // 2.5 has an exact binary form, so comparing doubles with EXPECT_EQ is sound here.
             EXPECT_EQ(c.options.seconds, 2.5);
             EXPECT_EQ(c.options.trace, "-");
             EXPECT_EQ(c.options.shots, "out");
             EXPECT_EQ(c.options.seed, 42u);
             EXPECT_EQ(c.options.width, 800);
             EXPECT_EQ(c.options.height, 600);
             EXPECT_EQ(c.options.writable, "/tmp/w");
         }},
        {{"--size=1024x768", "--fullscreen", "--trace=events.txt"},
         [](const CommandLine& c, const CommandLineTest&) {
             EXPECT_EQ(c.options.width, 1024);
             EXPECT_EQ(c.options.height, 768);
             EXPECT_TRUE(c.options.fullscreen);
             EXPECT_EQ(c.options.trace, "events.txt");
         }},
        {{"--size", "8192x1"},
         [](const CommandLine& c, const CommandLineTest&) {
             // 8192 is the largest width taken and 1 the smallest height; 8193 and 0 are among the
             // refused lists below.
             EXPECT_EQ(c.options.width, 8192);
             EXPECT_EQ(c.options.height, 1);
         }},
        {{"--headless", "--seed", "4294967295", "--seconds", "0"},
         [](const CommandLine& c, const CommandLineTest&) {
             // The largest value of 32 unsigned bits, 2^32 - 1. One more, 4294967296, is refused
             // below rather than wrapped to 0.
             EXPECT_EQ(c.options.seed, 4294967295u);
             // Zero seconds is a valid length for a headless run, whereas --quit-after refuses 0.
             EXPECT_EQ(c.options.seconds, 0.0);
         }},
        {{"--headless"},
         [](const CommandLine& c, const CommandLineTest& t) {
             // Without a window the parser picks the writable folder itself, while the first row
             // shows it left empty for the window.
             EXPECT_EQ(c.options.writable, t.env.xdgDataHome + "/littlepie");
         }},
        {{"--quit-after", "3", "--verbose", "--seed", "0"},
         [](const CommandLine& c, const CommandLineTest&) {
             EXPECT_EQ(c.action, CommandLine::Action::Run);
             EXPECT_EQ(c.quitAfter, 3.0);
             EXPECT_TRUE(c.verbose);
             // 0 is a seed like the others and is not read as "no seed given".
             EXPECT_EQ(c.options.seed, 0u);
         }},
        {{"--kiosk", "--demo"},
         [](const CommandLine& c, const CommandLineTest&) {
             EXPECT_TRUE(c.options.kiosk);
             EXPECT_TRUE(c.options.demo);
             EXPECT_FALSE(c.options.headless);
         }},
        {{"--headless", "--demo", "--seconds", "2", "--trace", "-"},
         [](const CommandLine& c, const CommandLineTest&) {
             EXPECT_TRUE(c.options.demo);
             EXPECT_FALSE(c.options.kiosk);
             EXPECT_EQ(c.options.seconds, 2.0);
             // The demo brings its own input, so the script stays empty; giving both is refused
             // below.
             EXPECT_EQ(c.options.script, "");
         }},
        {{"--assets", "OTHER"},
         [](const CommandLine& c, const CommandLineTest& t) { EXPECT_EQ(c.options.assets, (t.root / "other-assets").string()); }},
        {{"--help", "--no-such-option"},
         [](const CommandLine& c, const CommandLineTest&) { EXPECT_EQ(c.action, CommandLine::Action::ShowHelp); }},
        {{"--version"},
         [](const CommandLine& c, const CommandLineTest&) { EXPECT_EQ(c.action, CommandLine::Action::ShowVersion); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // "OTHER" stands for a folder whose path depends on the process id. It has to be a real
        // one, since --assets with a missing folder is an error. The row is const, hence the copy
        // of its arguments.
        for (auto& a : args)
            if (a == "OTHER") a = (root / "other-assets").string();
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE("args: " + joined);
        CommandLine parsed = parseCommandLine(args, env);
        // Stops the test at the first list that fails to parse, printing the parser's own message,
        // because the check would have no meaningful options to look at.
        ASSERT_NE(parsed.action, CommandLine::Action::Fail) << parsed.error;
        c.check(parsed, *this);
    }
}

// Refused lists must end in Action::Fail with a message that names the option and what it needs.
TEST_F(CommandLineTest, BadArgumentListsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> args;
        std::string message; // a part of the error
    };
    // Where a list has two faults, the row fixes which is told: --demo with --script but no
    // --headless reports the clash with the demo, not the lack of --headless. An option is not
    // swallowed as a value, so "--trace --headless" lacks one. Sizes must match as a whole
    // (1280x720x3 fails), numbers too large for an int are refused, and scene names are compared
    // with their case.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--size"}, "--size needs a value"},
        {{"--trace", "--headless"}, "--trace needs a value"},
        {{"--script="}, "--script needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "8193x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x-3"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "wide"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999999999x1"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless", "--seconds", "soon"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "inf"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "2s"}, "--seconds needs a number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--quit-after", "0"}, "--quit-after needs a number"},
        {{"--assets", "/no/such/folder"}, "the asset folder '/no/such/folder' does not exist"},
        {{"--script", "play.txt"}, "--script works only with --headless"},
        {{"--seconds", "3"}, "--seconds works only with --headless"},
        {{"--shots", "out"}, "--shots works only with --headless"},
        {{"--start-scene"}, "--start-scene needs a value"},
        {{"--headless", "--demo", "--script", "play.txt"}, "--demo plays its own input; it cannot be given a --script"},
        {{"--demo", "--script", "play.txt"}, "--demo plays its own input"},
        {{"--headless", "--kiosk"}, "--kiosk works only in the window"},
        {{"--kiosk=yes"}, "--kiosk takes no value"},
        {{"--headless", "--start-scene", "PlayArea_9"},
         "--start-scene: no scene is called 'PlayArea_9'; the scenes are SplashScreen, MainScreen, PlayArea_1"},
        {{"--start-scene", "playarea_1"}, "no scene is called 'playarea_1'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE("args: " + joined);
        CommandLine parsed = parseCommandLine(c.args, env);
        ASSERT_EQ(parsed.action, CommandLine::Action::Fail);
        // A search for a part, so a row can give the start of a long message; "--demo plays its
        // own input" matches the full sentence of the row before it.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

// Takes the folders away one after another, so each step leaves the next place in the search as
// the first that exists. The steps cannot be reordered.
TEST_F(CommandLineTest, AssetFolderIsFoundBesideTheProgramThenInTheInstall)
{
    // Beside the program wins.
    EXPECT_EQ(parseCommandLine({}, env).options.assets, env.executableDir + "/assets");

    // An installed program finds share/littlepie/assets next to its bin folder.
    fs::create_directories(root / "opt/bin");
    fs::create_directories(root / "opt/share/littlepie/assets");
    // A changed copy, because the steps after this one need the program back in build. opt/bin has
    // no assets beside it, so the search moves on to the share folder.
    CommandLineEnvironment moved = env;
    moved.executableDir = (root / "opt/bin").string();
    // Normalising first lets a path that climbs out of bin with ".." equal the plain one.
    EXPECT_EQ(fs::path(parseCommandLine({}, moved).options.assets).lexically_normal(), root / "opt/share/littlepie/assets");

    // Then the folder the build was configured to install into.
    fs::remove_all(root / "build/assets");
    // build has no share folder next to it either, which leaves the configured folder as the third
    // choice.
    EXPECT_EQ(parseCommandLine({}, env).options.assets, env.installedAssetDir);

    // Nowhere: a clear failure naming the places looked at.
    fs::remove_all(root / "usr");
    CommandLine none = parseCommandLine({}, env);
    // An ASSERT, since the error text is worth reading only when parsing did fail.
    ASSERT_EQ(none.action, CommandLine::Action::Fail);
    EXPECT_NE(none.error.find("no asset folder found"), std::string::npos);
    EXPECT_NE(none.error.find(env.installedAssetDir), std::string::npos);
    EXPECT_NE(none.error.find("--assets DIR"), std::string::npos);
}

// Walks from the locale variables or --language to a language code, and from there to the extra
// asset folder. An empty code means English, which has no voice folder of its own.
TEST_F(CommandLineTest, SpokenLanguageComesFromTheLocaleOrLanguageOption)
{
    // The asset folder beside the program has packs for German and French (a stray file is none).
    fs::create_directories(root / "build/assets/voice/de");
    fs::create_directories(root / "build/assets/voice/fr");
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // voicePacks lists the folder.
    std::ofstream(root / "build/assets/voice/README") << "not a pack";
    // Packs come back in alphabetical order, and the error message further down relies on that
    // order too.
    EXPECT_EQ(platform::voicePacks((root / "build/assets").string()), (std::vector<std::string>{"de", "fr"}));

    using Locale = CommandLineEnvironment::Locale;
    struct Case {
        Locale locale; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        std::vector<std::string> args;
        std::string language;
    };
    // In "sv:fr:de" sv has no pack and is passed over, fr has one and ends the search, and de is
    // not reached. In "en:de" English ends it just the same, though it has no folder. The option
    // drops case and region as well: FR_ca becomes fr.
    const std::vector<Case> cases = {
        {{"", "", "", ""}, {}, ""},                                      // nothing set: English
        {{"", "", "", "de_DE.UTF-8"}, {}, "de"},
        {{"", "", "", "de_AT@euro"}, {}, "de"},                          // region and modifier dropped
        {{"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, {}, "fr"},              // LC_MESSAGES over LANG
        {{"", "de_CH.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8"}, {}, "de"},   // LC_ALL over both
        {{"sv:fr:de", "", "", "de_DE.UTF-8"}, {}, "fr"},                 // LANGUAGE's first with a pack
        {{"en:de", "", "", "de_DE.UTF-8"}, {}, ""},                      // English asked for first
        {{"de", "", "", "C.UTF-8"}, {}, ""},                             // the C locale ignores LANGUAGE
        {{"", "", "", "ja_JP.UTF-8"}, {}, ""},                           // no pack: English
        {{"", "", "", "de_DE.UTF-8"}, {"--language", "fr"}, "fr"},       // the option wins
        {{"", "", "", "de_DE.UTF-8"}, {"--language=en"}, ""},
        {{"", "", "", ""}, {"--language", "FR_ca"}, "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LANGUAGE=" + c.locale.language + " LC_ALL=" + c.locale.lcAll + " LC_MESSAGES=" + c.locale.lcMessages +
                     " LANG=" + c.locale.lang + (c.args.empty() ? "" : " " + c.args.back()));
        // The locale is set on a copy, so one row's variables do not leak into the next or into
        // the checks after the loop.
        CommandLineEnvironment e = env;
        e.locale = c.locale;
        CommandLine parsed = parseCommandLine(c.args, e);
        ASSERT_EQ(parsed.action, CommandLine::Action::Run) << parsed.error;
        EXPECT_EQ(parsed.options.language, c.language);
        // A language adds one folder to search, such as "voice/de"; English adds none and leaves
        // the list empty.
        EXPECT_EQ(platform::assetSearchFolders(parsed.options),
                  c.language.empty() ? std::vector<std::string>{} : std::vector<std::string>{"voice/" + c.language});
    }

    // Asking for a language that has no pack is a mistake that names the ones there are.
    CommandLine unknown = parseCommandLine({"--language", "tr"}, env);
    ASSERT_EQ(unknown.action, CommandLine::Action::Fail);
    // Compared whole, so the list is fixed too: English comes first although it has no pack, then
    // the packs found on disk.
    EXPECT_EQ(unknown.error, "--language: there is no voice pack for 'tr'; the languages are en, de, fr");
    EXPECT_EQ(parseCommandLine({"--language"}, env).error, "--language needs a value");
}

// Each step spoils the source used so far: the XDG folder, then the home folder, until the current
// folder is left.
TEST_F(CommandLineTest, HeadlessWritableFolderFollowsXdgThenHome)
{
    EXPECT_EQ(platform::defaultHeadlessWritable(env), env.xdgDataHome + "/littlepie");
    CommandLineEnvironment e = env;
    // The XDG rules allow absolute paths only, so a relative one counts as unset and the home
    // folder is used.
    e.xdgDataHome = "relative/ignored";
    EXPECT_EQ(platform::defaultHeadlessWritable(e), env.home + "/.local/share/littlepie");
    e.xdgDataHome.clear();
    EXPECT_EQ(platform::defaultHeadlessWritable(e), env.home + "/.local/share/littlepie");
    e.home.clear();
    EXPECT_EQ(platform::defaultHeadlessWritable(e), ".");
}

TEST(CommandLineText, VersionAndHelpNameTheProgram)
{
    // Holds the version literally, so raising the program's version means changing this line as
    // well.
    EXPECT_EQ(platform::versionText(), "littlepie 0.1.0");
    std::string help = platform::helpText();
    for (const char* option : {"--headless", "--script", "--seconds", "--trace", "--shots", "--seed", "--size",
                               "--assets", "--writable", "--fullscreen", "--kiosk", "--demo", "--start-scene", "--quit-after", "--help",
                               "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Called without an argument, helpText describes a program with its window; the note about a
    // missing one may not slip in.
    EXPECT_EQ(help.find("not built"), std::string::npos);
    // A build without the desktop shell says so.
    std::string headlessOnly = platform::helpText(false);
    EXPECT_NE(headlessOnly.find("Window: not built into this program"), std::string::npos);
    EXPECT_NE(headlessOnly.find("--headless"), std::string::npos);
}

// Uses the real environment instead of the fixture's, tying the names that --start-scene accepts
// to the game's scenes.
TEST(CommandLineEnvironmentTest, TheStartSceneNamesAreTheGamesScenes)
{
    std::vector<std::string> names = CommandLineEnvironment::current(nullptr).sceneNames;
    // An ASSERT because the lines below index the list. More scenes may follow the three.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "SplashScreen");
    EXPECT_EQ(names[1], "MainScreen");
    EXPECT_EQ(names[2], "PlayArea_1");
}

} // namespace
