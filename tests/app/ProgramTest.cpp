/*
 * Runs whole Programs and checks what a user or a script would see: exit status, printed text,
 * files left in the data folder and the state of the world. Most tests build ProgramOptions by
 * hand and call Run inside the test process, while one starts the built executable through the
 * shell. The current PreferenceStore is shared by the process, so tests that run a Program in it
 * reset the store to null before they end. Folders carry the process id, which keeps test
 * processes running at the same time apart.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/DemoFrame.h"
#include "app/Program.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// for its text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramTest, HeadlessRunGoesFromTheSplashToTheGameAndLeavesSavedStateAndAnalytics) {
    const auto dir = std::filesystem::temp_directory_path() / ("cp-headless-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ProgramOptions o;
    o.headless = true;
    o.seconds = 1.5;
    o.dataDir = dir.string();
    {
        // The inner block destroys the Program before the files are examined, so whatever it
        // writes on the way out is included.
        Program p(o);
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.Run(), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        // The run advances 60 frames for each second, so 1.5 seconds must report exactly 90
        // frames.
        EXPECT_NE(out.find("frames=90 seconds=1.500 money=0 tutorialStep="), std::string::npos) << out;
        EXPECT_NE(out.find(" vehiclesHandled="), std::string::npos) << out;
        EXPECT_EQ(p.frames(), 90);
        EXPECT_EQ(p.world().activeSceneName(), "Game");
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    ASSERT_TRUE(std::filesystem::exists(dir / Program::kSaveFile));
    EXPECT_NE(ReadAll(dir / "game-analytics-events.jsonl").find("\"id\": \"GameplayStarted\""),
              std::string::npos);
    EXPECT_NE(ReadAll(dir / "publisher-events.jsonl").find("\"op\": \"GameplayStarted\""), std::string::npos);
    // The saved state is an ordinary SQLite file.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
        const std::string cmd =
            "sqlite3 '" + (dir / Program::kSaveFile).string() + "' 'PRAGMA integrity_check;'";
        FILE* pipe = ::popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[64] = {};
        const bool read = std::fgets(buf, sizeof buf, pipe) != nullptr;
        ::pclose(pipe);
        ASSERT_TRUE(read);
        // The integrity check prints a single "ok" for a sound database, and fgets keeps the line
        // break.
        EXPECT_EQ(std::string(buf), "ok\n");
    }
    std::filesystem::remove_all(dir);
}

// Without --seed every run draws differently; with one, two runs draw the same.
TEST(ProgramTest, FreshRunsDrawDifferentlyAndASeedRepeatsARun) {
    // Runs two frames and then takes one number from the world's generator, which stands for the
    // state the run left it in. The range is about a billion wide, so two unseeded runs are very
    // unlikely to agree by chance.
    const auto nextDraw = [](std::optional<std::uint64_t> seed) {
        ProgramOptions o;
        o.headless = true;
        o.frames = 2;
        o.seed = seed;
        Program p(o);
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.Run(), 0);
        testing::internal::GetCapturedStdout();
        const int draw = p.world().random().Range(0, 1 << 30);
        eng::PreferenceStore::SetCurrent(nullptr);
        return draw;
    };
    EXPECT_NE(nextDraw(std::nullopt), nextDraw(std::nullopt));
    EXPECT_EQ(nextDraw(42), nextDraw(42));
}

// --reset-progress --yes, then one headless frame.
ProgramOptions ResetWithoutAsking(const std::filesystem::path& dir) {
    ProgramOptions o;
    o.headless = true;
    o.frames = 1;
    o.resetProgress = true;
    o.yes = true;
    o.dataDir = dir.string();
    return o;
}

TEST(ProgramTest, ResetProgressWithYesDeletesTheSaveAndItsSideFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("checkpoint-reset-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each file holds a single byte, which makes the old ones recognisable by size later. The
    // unrelated other.txt must survive the reset.
    for (const char* f : {"save.db", "save.db-wal", "save.db-shm", "other.txt"})
        std::ofstream(dir / f) << "x";
    const ProgramOptions o = ResetWithoutAsking(dir);
    testing::internal::CaptureStdout();
    // The temporary Program is gone at the end of this statement, so the folder is inspected after
    // its shutdown.
    EXPECT_EQ(Program(o).Run(), 0);
    testing::internal::GetCapturedStdout();
    eng::PreferenceStore::SetCurrent(nullptr);
    // The old files are gone (not moved aside as damaged); the run that follows starts a fresh store.
    for (auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    for (const char* f : {"save.db", "save.db-wal", "save.db-shm"}) {
        if (std::filesystem::exists(dir / f)) {
            // The new run may create files under the same names. A size of one byte would mean the
            // old file is still there, as no SQLite database is that short.
            EXPECT_NE(std::filesystem::file_size(dir / f), 1u) << f;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "other.txt"));
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, ResetProgressThatCannotDeleteTheSaveSaysSoAndStartsNothing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("checkpoint-reset-fails-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Root deletes files in a read-only folder, but no one deletes a folder that is not empty.
    std::filesystem::create_directories(dir / Program::kSaveFile / "inside");
    const ProgramOptions o = ResetWithoutAsking(dir);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Both streams are captured because the test needs two things: no success message on the
    // output and a reason on the error stream.
    EXPECT_NE(Program(o).Run(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    eng::PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(out.find("Progress reset."), std::string::npos) << out;
    EXPECT_NE(err.find("could not reset the progress"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "game-analytics-events.jsonl"));  // the game did not start
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, GoingToTheBackgroundFlushesTheSavedState) {
    // Keeps values in memory and counts flushes, so the test sees when saving is requested without
    // touching a disk.
    struct CountingStore : eng::MemoryPreferenceStore {
        int flushes = 0;
        void Flush() override { ++flushes; }
    };
    auto store = std::make_shared<CountingStore>();
    eng::PreferenceStore::SetCurrent(store);
    {
        // The store was installed beforehand, so this is the one the Program flushes. Run is never
        // called, and the end of the block triggers the last flush.
        Program p(ProgramOptions{});
        p.OnPause();
        EXPECT_EQ(store->flushes, 1);
        p.OnPause();  // already paused
        EXPECT_EQ(store->flushes, 1);
    }
    EXPECT_EQ(store->flushes, 2);  // and once more at exit
    eng::PreferenceStore::SetCurrent(nullptr);
}

TEST(ProgramTest, AHeadlessRunWhoseProgressNeverReachedTheFileSaysSoAndFails) {
    const auto dir = std::filesystem::temp_directory_path() / ("cp-held-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / Program::kSaveFile;
    // Creates the save file with a value in it before the lock is taken, since nothing could be
    // written to it afterwards.
    eng::SqlitePreferenceStore::Open(file)->SetInt("moneyCount", 50);
    // Another program holds the write lock for the whole run: the file can be read but never written.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProgramOptions o;
    o.headless = true;
    o.autoplay = true;  // the bot plays: progress to save
    // A fixed seed makes the bot play the same way each time, so whether there is progress to save
    // within six seconds does not depend on luck.
    o.seed = 1;
    o.seconds = 6;
    o.dataDir = dir.string();
    {
        Program p(o);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = p.Run();
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // Unsaved progress has its own status, different from the 1 that a failed recording gives
        // below.
        EXPECT_EQ(code, 4);
        EXPECT_NE(err.find("checkpoint: the latest progress could not be written"), std::string::npos) << err;
    }
    eng::PreferenceStore::SetCurrent(nullptr);
    // The lock is released only after the Program has been destroyed, so a last save on exit
    // cannot succeed either.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::filesystem::remove_all(dir);
}

// The pause button, Escape and focus loss in any order give one "Paused" screen, and its RESUME answers.
TEST(ProgramTest, ThePauseButtonAndEscapeAreOnePause) {
    eng::PreferenceStore::SetCurrent(std::make_shared<eng::MemoryPreferenceStore>());
    ProgramOptions o;
    o.headless = true;
    o.seconds = 1.5;  // past the splash, into the game
    Program p(o);
    testing::internal::CaptureStdout();
    ASSERT_EQ(p.Run(), 0);
    testing::internal::GetCapturedStdout();
    eng::World& w = p.world();
    eng::Object& screen = *w.FindObject("Canvas")->Find("InGamePanel/Settings/PausedScreen");
    // Counts the "Paused" texts in a freshly built frame, that is, what would be drawn. Two pause
    // screens on top of each other would give 2, which the object's active flag alone could not
    // reveal.
    const auto pausedLabels = [&] {
        const eng::RenderFrame frame = p.BuildFrame();
        return std::count_if(frame.ui.begin(), frame.ui.end(), [](const eng::UiDraw& d) {
            return d.kind == eng::UiDraw::Kind::Text && d.text == "Paused";
        });
    };
    // Presses and releases pointer 1 at the centre of the named element, both in a single input
    // frame. The input has to be fed before the step that acts on it.
    const auto tap = [&](const std::string& path) {
        const eng::Vec2 at =
            w.FindObject("Canvas")->Find(path)->GetComponent<eng::UiRect>()->WorldRect().center();
        eng::InputFrame input;
        input.pointers.push_back({eng::PointerEvent::Phase::Down, 1, at});
        input.pointers.push_back({eng::PointerEvent::Phase::Up, 1, at});
        p.FeedInput(input);
        p.Step(1.0 / 60);
    };
    EXPECT_EQ(pausedLabels(), 0);

    tap("InGamePanel/Settings/PauseButton");
    ASSERT_TRUE(screen.activeSelf());
    p.TogglePause();  // Escape on top of the button: resumes, as a second press would
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_FALSE(w.paused);
    p.TogglePause();  // Escape alone: the same paused screen
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(pausedLabels(), 1);
    p.OnPause();  // then the window loses focus
    EXPECT_EQ(pausedLabels(), 1);
    p.OnResume();
    // Focus was lost and regained while the game was already paused. One tap must still leave
    // nothing paused: no screen, no paused world and no label.
    tap("InGamePanel/Settings/PausedScreen/ResumeButton");
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_FALSE(w.paused);
    EXPECT_EQ(pausedLabels(), 0);
    eng::PreferenceStore::SetCurrent(nullptr);
}

TEST(ProgramTest, APlainRunWithoutADisplaySaysSoAndStops) {
    // SDL then falls back to a video driver that draws nowhere; the program must not run on unseen.
    std::map<std::string, std::string> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // The value is copied into a string because the pointer from getenv may not outlive the
        // unsetenv below. Variables that were not set stay out of the map and so are not set when
        // the others are restored.
        if (const char* value = std::getenv(name)) saved[name] = value;
        ::unsetenv(name);
    }
    ProgramOptions o;
    o.dataDir =
        (std::filesystem::temp_directory_path() / ("cp-nodisplay-" + std::to_string(::getpid()))).string();
    testing::internal::CaptureStderr();
    const int code = Program(o).Run();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    eng::PreferenceStore::SetCurrent(nullptr);
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("no window could be opened"), std::string::npos) << err;
    // The message must also point to the option that works without a display.
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    std::filesystem::remove_all(o.dataDir);
}

TEST(ProgramTest, ARunWhoseRecordingCannotBeWrittenFails) {
    ProgramOptions o;
    o.headless = true;
    o.frames = 30;
    // On Linux this device opens normally but fails every write as if the disk were full, so the
    // error appears while writing, not on opening.
    o.record = "/dev/full";
    o.dataDir = (std::filesystem::temp_directory_path() / ("cp-full-" + std::to_string(::getpid()))).string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = Program(o).Run();
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    eng::PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("the recording /dev/full could not be written (No space left on device)"),
              std::string::npos)
        << err;
    std::filesystem::remove_all(o.dataDir);
}

// The real program, started as a developer starts it: in the sanitizer build the leak checker runs at its
// exit, and the exit status must still be the program's own.
TEST(ProgramTest, AScreenshotAndABenchExitWithTheProgramsOwnStatus) {
    const auto dir = std::filesystem::temp_directory_path() / ("cp-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Runs the built program through the shell and returns its exit status with its error text. A
    // run that did not exit normally gives -1, which can never pass for success. Each call
    // overwrites err.txt, so the text belongs to that call alone.
    const auto run = [&](const std::string& args) {
        const std::string err = (dir / "err.txt").string();
        const int status = std::system(
            ("'" + std::string(CHECKPOINT_PROGRAM) + "' " + args + " >/dev/null 2>'" + err + "'").c_str());
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(err));
    };
    const auto [shot, shotErr] =
        run("--screenshot '" + (dir / "shot.png").string() + "' --size 64x96 --frames 2 --data-dir '" +
            (dir / "data").string() + "'");
    // A machine without an offscreen GL context cannot take the picture at all, so this is checked
    // before the status and skips the test instead of failing it.
    if (shotErr.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << shotErr;
    EXPECT_EQ(shot, 0) << shotErr;
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    const auto [bench, benchErr] = run("--bench --frames 2 --size 64x64");
    EXPECT_EQ(bench, 0) << benchErr;
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, BenchSceneHasFiveHundredObjectsOfMixedLooks) {
    const eng::RenderFrame f = DemoFrame::BenchScene(500, 1.0, {540, 960});
    ASSERT_EQ(f.meshes.size(), 500u);
    int transparent = 0, scanned = 0;
    bool kinds[static_cast<int>(eng::MeshKind::Count)] = {};
    for (const auto& m : f.meshes) {
        // Comparisons add 0 or 1, so these sums count meshes. An origin of 5000 is the plain look,
        // and anything lower counts as scanned.
        transparent += m.material.transparency > 0;
        scanned += m.material.origin < 5000;
        kinds[static_cast<int>(m.mesh)] = true;
    }
    EXPECT_GT(transparent, 5);
    EXPECT_GT(scanned, 20);
    // Each mesh kind has one flag however often it appears, so this asks for at least seven
    // different kinds among the 500 objects.
    EXPECT_GE(std::count(std::begin(kinds), std::end(kinds), true), 7);
}

}  // namespace
}  // namespace app
