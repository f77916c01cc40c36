#include "app/Program.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "app/AudioMixer.h"
#include "app/AutoPlayer.h"
#include "app/GamepadVibration.h"
#include "app/Gl.h"
#include "app/InputSource.h"
#include "app/LedgerCheck.h"
#include "app/OffscreenContext.h"
#include "app/PngWriter.h"
#include "app/RenderTarget.h"
#include "app/Renderer.h"
#include "app/SaveReporter.h"
#include "app/StateHash.h"
#include "app/Synth.h"
#include "app/UiRenderer.h"
#include "app/WebPlatform.h"
#include "app/Window.h"
#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/PublisherAnalytics.h"
#include "engine/audio/AudioDevice.h"
#include "engine/camera/Camera.h"
#include "engine/core/Compat.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderCollect.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "engine/save/SqlitePreferenceStore.h"
#include "engine/ui/UiCollect.h"
#include "engine/ui/UiInput.h"
#include "game/analytics/JsonLinesAnalytics.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyLedger.h"
#include "game/core/PlayStats.h"
#include "game/diagnostics/FPSCounter.h"
#include "game/feedback/PauseControl.h"
#include "game/feedback/SaveNotice.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialMoney.h"
#include "scenes/GameScene.h"

namespace app {
namespace {

// A seed from the system's entropy source mixed with the clock, for runs that name none.
std::uint64_t FreshSeed() {
    std::random_device device;
    const std::uint64_t entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return entropy ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
constexpr double kFixedStep = 1.0 / 60.0;  // headless and offscreen runs step at this rate
constexpr int kSamples = 4;                // multisampling for offscreen images
}  // namespace

Program::Program(ProgramOptions options)
    : options_(std::move(options)),
      uiSize_(static_cast<float>(options_.width), static_cast<float>(options_.height)) {}

Program::~Program() {
    // Flushed while the run's own store is still the current one.
    eng::PreferenceStore::Current().Flush();
    // Writes out the queued analytics lines.
    eng::PublisherAnalytics::SetCurrent(nullptr);
    eng::GameAnalytics::SetCurrent(nullptr);
    // A thread that is still joinable when destroyed ends the process. Waiting here also drops the
    // worker's own reference to the mixer before SDL shuts down.
    if (clipWorker_.joinable()) clipWorker_.join();
    if (mixer_) eng::AudioDevice::SetCurrent(nullptr);
    eng::VibrationDevice::SetCurrent(nullptr);
    mixer_.reset();
    // Zero asks about all subsystems at once; a headless run starts none and skips the quit.
    if (SDL_WasInit(0)) SDL_Quit();
}

eng::RenderFrame Program::BuildFrame() {
    eng::RenderFrame frame;
    world_.screenSize = uiSize_;
    eng::CollectRenderFrame(world_, frame);
    eng::CollectUiFrame(world_, frame);
    frame.uiSize = uiSize_;
    // Unless the scene's own paused screen says it already.
    const auto scenePaused = [this] {
        const game::PauseControl* control = world_.FindObjectOfType<game::PauseControl>();
        return control && control->paused();
    };
    if (paused_ && !scenePaused()) {
        eng::UiDraw shade;
        shade.max = uiSize_;
        shade.color = {0.05f, 0.08f, 0.15f, 0.55f};
        frame.ui.push_back(shade);
        eng::UiDraw label;
        label.kind = eng::UiDraw::Kind::Text;
        label.min = {0, uiSize_.y * 0.4f};
        label.max = {uiSize_.x, uiSize_.y * 0.5f};
        label.text = "Paused";
        label.fontSize = 56;
        frame.ui.push_back(label);
    }
    if (WebPlatform::StorageRefused() &&
        eng::PreferenceStore::Current().saveStatus() == eng::SaveStatus::Saving) {
        // The browser stopped keeping what the store writes (a full quota): the same line the save notice
        // shows when it starts that way.
        eng::UiDraw notice;
        notice.kind = eng::UiDraw::Kind::Text;
        notice.min = {0, uiSize_.y - 40};
        notice.max = {uiSize_.x, uiSize_.y - 12};
        notice.text = game::SaveNotice::Message(eng::SaveStatus::MemoryOnly);
        notice.fontSize = 18;
        frame.ui.push_back(notice);
    }
    return frame;
}

void Program::FeedInput(const eng::InputFrame& input) {
    // Input that arrives during a pause is dropped, not kept for the resume.
    if (!paused_) world_.GetSystem<eng::UiInput>().SubmitInput(input);
}

void Program::Step(double dt) {
    world_.screenSize = uiSize_;
    world_.Step(dt);
    // Taken from the world's clock, so the time limit in Finished counts game time and not time
    // spent paused.
    gameTime_ = world_.time();
}

void Program::PlayFrame(const eng::InputFrame& device, double dt) {
    eng::InputFrame input;
    if (replay_) {
        InputRecording::Frame recorded = replay_->At(stepped_);
        if (recorded.dt > 0) dt = recorded.dt;
        input = std::move(recorded.input);
    } else {
        input = bot_ ? bot_->Think(world_) : device;
        BoundInput(input, waitingPointers_);
    }
    if (recorder_.isOpen() && stepped_ == RecordingLimits::kFrames) {
        // A window played on for hours: the recording keeps what it can hold, whole and replayable.
        CloseRecording();
        std::cerr << "checkpoint: the recording " << options_.record << " is full; it ends at frame "
                  << stepped_ << " and the run goes on unrecorded\n";
    }
    recorder_.Frame(stepped_, dt, input);
    FeedInput(input);
    Step(dt);
    ++stepped_;
}

std::string Program::Summary() const {
    using game::PlayStats;
    const auto& gm = game::GameManager::instance;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "frames=%d seconds=%.3f money=%d tutorialStep=%d vehiclesHandled=%d earned=%lld spent=%lld "
        "accepted=%d rejected=%d searches=%d prisoners=%d built=%d",
        frames_, gameTime_, gm ? gm->resourcesManager.moneyCount : 0, game::TutorialController::ActiveIndex(),
        PlayStats::vehiclesHandled, static_cast<long long>(game::MoneyLedger::earned()),
        static_cast<long long>(game::MoneyLedger::spent()), PlayStats::accepted, PlayStats::rejected,
        PlayStats::searches, PlayStats::prisonersHandedOver, PlayStats::constructionsBuilt);
    return line;
}

std::string Program::WebState() {
    const auto& gm = game::GameManager::instance;
    const eng::Camera* camera = eng::Camera::main();
    const auto onScreen = [camera](const eng::Vec3& at) {
        if (!camera) return std::string("null");
        const eng::Vec3 p = camera->WorldToScreenPoint(at);
        char xy[64];
        std::snprintf(xy, sizeof xy, "[%.1f, %.1f]", p.x, p.y);
        return std::string(xy);
    };
    const auto* player = game::PlayerController::instance.get();
    const auto cash = world_.FindObjectsOfType<game::TutorialMoney>();
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"frames\": %d, \"money\": %d, \"restoredMoney\": %lld, \"tutorialStep\": %d, \"scene\": "
                  "%d, \"paused\": %s, "
                  "\"storage\": \"%s\", \"uiDraws\": %d, \"player\": %s, \"cash\": %s}",
                  frames_, gm ? gm->resourcesManager.moneyCount : 0,
                  static_cast<long long>(game::MoneyLedger::restoredMoney),
                  game::TutorialController::ActiveIndex(), world_.activeSceneIndex(),
                  paused_ ? "true" : "false", WebPlatform::StorageRefused() ? "memory" : "persistent",
                  lastUiDraws_, player ? onScreen(player->transform().position()).c_str() : "null",
                  cash.empty() ? "null" : onScreen(cash.front()->transform().position()).c_str());
    return line;
}

std::string Program::StateHashNow() {
    const std::string dir = DataDir();
    const std::filesystem::path file =
        dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / kSaveFile;
    return StateHash::Hex(StateHash::Of(StateHash::SavedState(file) + StateHash::Gameplay(world_)));
}

bool Program::CloseRecording() {
    if (!recorder_.isOpen()) return true;
    if (recorder_.Close(stepped_)) return true;
    std::cerr << "checkpoint: the recording " << options_.record << " could not be written ("
              << recorder_.error() << ")\n";
    recordingFailed_ = true;
    return false;
}

int Program::FinishRun(int code) {
    CloseRecording();
    if (recordingFailed_ && code == 0) code = 1;
    if (bot_) {
        const std::vector<std::string> differences = LedgerCheck::Differences(world_);
        for (const std::string& d : differences) std::cerr << "checkpoint: money ledger: " << d << "\n";
        if (!differences.empty() && code == 0) code = 3;
    }
    // What this run could not save is said at exit; a scripted run whose writes never reached the file fails.
    eng::PreferenceStore& store = eng::PreferenceStore::Current();
    store.Flush();
    const eng::SaveStatus saved = store.saveStatus();
    if (saved == eng::SaveStatus::Pending) {
        std::cerr << "checkpoint: the latest progress could not be written to the save file and is lost\n";
        if (options_.headless && code == 0) code = 4;
    } else if (saved != eng::SaveStatus::Saving) {
        std::cerr << "checkpoint: " << game::SaveNotice::Message(saved) << "\n";
    }
    if (options_.stateHash) {
        std::printf("state-hash=%s\n", StateHashNow().c_str());
        // What the hash is made of, to find where two runs parted.
        if (options_.debug) {
            std::cerr << StateHash::Gameplay(world_);
            // Not in the hash: when each lane opened and last decided on a vehicle, and the longest it went
            // without a decision before that, to see one that stood.
            for (const auto& [lane, at] : game::PlayStats::laneOpened) {
                const auto last = game::PlayStats::laneLastHandled.find(lane);
                std::cerr << "lane " << lane << " opened " << static_cast<int>(at) << " last handled "
                          << (last == game::PlayStats::laneLastHandled.end() ? -1
                                                                             : static_cast<int>(last->second))
                          << " longest wait " << static_cast<int>(game::PlayStats::laneLongestWait[lane])
                          << "\n";
            }
        }
    }
    std::fflush(stdout);
    return code;
}

bool Program::StartGame() {
    game::MoneyLedger::Reset();
    game::PlayStats::Reset();
    if (!options_.replay.empty()) {
        InputRecording recording;
        std::string why;
        if (!InputRecording::Read(options_.replay, recording, why)) {
            std::cerr << "checkpoint: " << why << "\n";
            return false;
        }
        // The recording's seed, screen and scene make the same game; another one asked for would make
        // another.
        const auto refuse = [&](const std::string& what) {
            std::cerr << "checkpoint: " << options_.replay << " was recorded " << what
                      << ", so this run would be another game\n";
            return false;
        };
        if (options_.seed && *options_.seed != recording.seed)
            return refuse("with seed " + std::to_string(recording.seed) + ", not the --seed given");
        if (options_.sizeGiven && (options_.width != recording.width || options_.height != recording.height))
            return refuse("at " + std::to_string(recording.width) + "x" + std::to_string(recording.height) +
                          ", not the --size given");
        if (!options_.scene.empty() && options_.scene != recording.scene)
            return refuse(recording.scene.empty()
                              ? std::string("from the first scene, not the --scene given")
                              : "from the scene " + recording.scene + ", not the --scene given");
        options_.seed = recording.seed;
        options_.width = recording.width;
        options_.height = recording.height;
        uiSize_ = glm::vec2(static_cast<float>(recording.width), static_cast<float>(recording.height));
        if (!recording.scene.empty()) options_.scene = recording.scene;
        replay_ = std::move(recording);
    }
    const std::filesystem::path dir = DataDir();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // A browser that refused its storage may still hold an earlier save it could not hand over: the
        // game plays from memory, says so, and leaves that save as it is.
        std::shared_ptr<eng::PreferenceStore> store =
            WebPlatform::StorageRefused()
                ? std::make_shared<eng::MemoryPreferenceStore>(eng::SaveStatus::MemoryOnly)
                : eng::OpenPreferenceStoreOrMemory(dir / kSaveFile);
        if (auto* file = dynamic_cast<eng::SqlitePreferenceStore*>(store.get()); file && options_.printSaves)
            SaveReporter::Watch(*file);
        eng::PreferenceStore::SetCurrent(std::move(store));
        game::InstallFileAnalytics(dir);
    } else {
        eng::Debug::LogWarning("No data folder: progress is kept in memory for this run only");
    }
    // Every fresh run meets its own cars in its own order; --seed (or a replay) repeats a run exactly.
    seed_ = options_.seed ? *options_.seed : FreshSeed();
    world_.random().Seed(seed_);
    const std::string startState =
        StateHash::Hex(StateHash::Of(StateHash::SavedState(dir.empty() ? dir : dir / kSaveFile)));
    if (replay_ && replay_->startState != startState) {
        std::cerr << "checkpoint: " << options_.replay << " was recorded from the saved state "
                  << replay_->startState << ", but " << (dir.empty() ? std::string("this run") : dir.string())
                  << " holds " << startState
                  << ", so the replay would be another game; replay it on a copy of the data folder it was "
                     "recorded with (a fresh one for a recording made on a fresh one)\n";
        return false;
    }
    if (!options_.record.empty()) {
        InputRecording header;
        header.seed = seed_;
        header.width = options_.width;
        header.height = options_.height;
        header.scene = options_.scene;
        header.startState = startState;
        if (!recorder_.Open(options_.record, header)) {
            std::cerr << "checkpoint: cannot write the recording " << options_.record << " ("
                      << recorder_.error() << ")\n";
            return false;
        }
    }
    if (options_.autoplay) {
        bot_ = std::make_unique<AutoPlayer>(seed_);
        bot_->trace = options_.debug;
    }
    game::FPSCounter::debugOverlay = options_.debug;
    world_.screenSize = uiSize_;
    scenes::RegisterScenes(world_);
    int first = scenes::kSplashSceneIndex;
    if (!options_.scene.empty()) {
        const std::string& s = options_.scene;
        const bool digits =
            s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        first = digits ? std::stoi(s) : world_.SceneIndex(s);
    }
    if (first >= 0) world_.LoadSceneNow(first);
    if (first < 0 || world_.activeSceneIndex() != first) {
        std::cerr << "checkpoint: no scene '" << options_.scene << "' in the build list\n";
        return false;
    }
    return true;
}

void Program::OnPause() {
    if (paused_) return;
    paused_ = true;
    if (mixer_) mixer_->SetMasterVolume(0.0f);
    // The player may leave for good from the background: whatever is pending reaches the file now.
    eng::PreferenceStore::Current().Flush();
}

void Program::TogglePause() {
    game::PauseControl* control = world_.FindObjectOfType<game::PauseControl>();
    if (control && control->isActiveAndEnabled() && !paused_) {
        if (control->paused())
            control->Resume();
        else
            control->Pause();
        return;
    }
    if (paused_)
        OnResume();
    else
        OnPause();
}

void Program::OnResume() {
    if (!paused_) return;
    paused_ = false;
    if (mixer_) mixer_->SetMasterVolume(1.0f);
}

bool Program::Finished() const {
    // A replay ends with its recording (the inputs after it are not known); --frames or --seconds may end it
    // sooner.
    if (replay_ && stepped_ >= replay_->frames) return true;
    if (options_.frames > 0 && frames_ >= options_.frames) return true;
    return options_.seconds > 0 && gameTime_ >= options_.seconds - 1e-9;
}

std::string Program::DataDir() const {
    if (!options_.dataDir.empty()) return options_.dataDir;
    std::string dir;
    // SDL allocates this string, so it is copied and then given back with SDL_free.
    if (char* pref = SDL_GetPrefPath("", "checkpoint")) {
        dir = pref;
        SDL_free(pref);
    }
    return dir;
}

// True means the run may go on, not that something was deleted: after a "no" the game starts with
// its progress kept. It has to come before StartGame, which opens the same file.
bool Program::ResetProgress() {
    const std::filesystem::path dir = DataDir();
    if (dir.empty()) {
        std::cerr << "checkpoint: no data folder to reset\n";
        return false;
    }
    if (!options_.yes) {
        if (!isatty(STDIN_FILENO)) {
            std::cerr << "checkpoint: --reset-progress asks first; add --yes when there is no terminal\n";
            return false;
        }
        std::cout << "Delete the saved progress in " << dir.string() << "? [y/N] " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        if (answer != "y" && answer != "Y" && answer != "yes") {
            std::cout << "Progress kept.\n";
            return true;
        }
    }
    bool removed = false;
    std::string failure;
    // SQLite may hold committed changes in the "-wal" file that are not yet in the main one, so
    // the companions go too. A file that does not exist is no error. The loop carries on after a
    // failure and reports the first.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = dir / (std::string(kSaveFile) + suffix);
        std::error_code ec;
        if (std::filesystem::remove(file, ec)) removed = true;
        if (ec && failure.empty()) failure = file.string() + ": " + ec.message();
    }
    if (!failure.empty()) {
        std::cerr << "checkpoint: could not reset the progress (" << failure << "); nothing was started\n";
        return false;
    }
    std::cout << (removed ? "Progress reset.\n" : "No saved progress to reset.\n");
    return true;
}

int Program::Run() {
    if (options_.resetProgress && !ResetProgress()) return 1;
    if (options_.bench) return RunBench();
    // Checked before StartGame, so a run that cannot show a window touches no save and starts no
    // recording.
    if (!options_.headless && options_.screenshot.empty() && !HasDisplay()) {
        std::cerr << "checkpoint: no window could be opened (no display?); try --headless or --screenshot "
                     "FILE.png\n";
        return 1;
    }
    if (!options_.headless) UiRenderer::PaintAtlasAhead();  // meanwhile the GL context is made
    if (!StartGame()) return 1;
    // Headless is tested first and so wins when a screenshot is asked for as well.
    if (options_.headless) return RunHeadless();
    if (!options_.screenshot.empty()) return RunOffscreen();
    return RunWindowed();
}

int Program::RunHeadless() {
    // Without a stop given, one second of game time.
    const bool bounded = options_.seconds > 0 || options_.frames > 0 || replay_;
    // With 2 seconds asked for, this plays 120 steps as fast as the machine allows; nothing here
    // waits for real time.
    while (bounded ? !Finished() : gameTime_ < 1.0 - 1e-9) {
        PlayFrame({}, kFixedStep);
        ++frames_;
    }
    std::printf("%s\n", Summary().c_str());
    return FinishRun(0);
}

int Program::RunOffscreen() {
    // Declared before the renderer and the target, so it is destroyed after them and their GL
    // objects go while the context still exists.
    auto context = OffscreenContext::Create();
    if (!context) {
        std::cerr << "checkpoint: no offscreen GL context for the screenshot\n";
        return 1;
    }
    Renderer renderer;
    if (!renderer.Init(false)) return 1;
    // Game time advances at a fixed step so that a screenshot after N seconds shows the same every time;
    // only the last frame is drawn.
    while (!Finished() && (options_.seconds > 0 || options_.frames > 0 || replay_)) {
        PlayFrame({}, kFixedStep);
        ++frames_;
    }
    // The splash is not multisampled: the driver's first multisampled draw would cost more than the rest of
    // the start, and the splash is gone within a second.
    const bool splash = world_.activeSceneIndex() == scenes::kSplashSceneIndex;
    RenderTarget target(options_.width, options_.height, splash ? 1 : kSamples);
    if (!target.ok()) return 1;
    target.Bind();
    renderer.Draw(BuildFrame(), target.size(), static_cast<float>(gameTime_));
    if (!PngWriter::Write(options_.screenshot, target.size().x, target.size().y, target.ReadPixels()))
        return 1;
    std::printf("Saved %s (%dx%d, %.2f s, %d draw calls)\n", options_.screenshot.c_str(), target.size().x,
                target.size().y, gameTime_, renderer.lastDrawCalls());
    return FinishRun(0);
}

void Program::StartAudio() {
    auto mixer = std::make_shared<AudioMixer>();
    if (!mixer->Open()) return;  // the silent device stays installed
    mixer_ = mixer;
    if (paused_) mixer_->SetMasterVolume(0.0f);  // focus went before the first frame
    eng::AudioDevice::SetCurrent(mixer_);
    // The first frame does not wait for the synthesis: each clip plays as soon as it is added (the music
    // first, long before the splash gives way to the game).
    if (!eng::kWorkerThreads) {
        nextClip_ = 0;
        return;
    }
    clipWorker_ = std::thread([mixer] {
        for (int i = 0; i < Synth::kClipCount; ++i)
            mixer->AddClip(Synth::kClipNames[i], Synth::Build(Synth::kClipNames[i]));
    });
}

bool Program::HasDisplay() {
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        eng::Debug::LogWarning(std::string("No video: ") + SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; only a user who chose one gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // A fallback to "dummy" counts as no display, while SDL_VIDEODRIVER=dummy is accepted. A
    // variable that is set but empty counts as no choice.
    return !invisible || (chosen && *chosen);
}

struct Program::WindowedRun {
    std::unique_ptr<Window> window;
    Renderer renderer;
    InputSource input;
    std::chrono::steady_clock::time_point frameStart;
    std::chrono::steady_clock::time_point last;
    bool userPaused = false;
    int status = 0;
};

int Program::RunWindowed() {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        eng::Debug::LogWarning(std::string("SDL: ") + SDL_GetError());
    }
    // Kept on the heap: in the browser the run outlives this call.
    auto run = std::make_unique<WindowedRun>();
    run->window = Window::Create("Checkpoint", options_.width, options_.height);
    if (!run->window) {
        std::cerr << "checkpoint: no window could be opened (no display?); try --headless or --screenshot "
                     "FILE.png\n";
        return 1;
    }
    if (!run->renderer.Init(run->window->desktopGl())) return 1;
    eng::Debug::Log(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    InputSource& input = run->input;
    auto vibration = std::make_shared<GamepadVibration>([&input] { return input.activeController(); });
    eng::VibrationDevice::SetCurrent(vibration);
    run->last = std::chrono::steady_clock::now();

    if (WebPlatform::InBrowser()) {
        // Hidden (another app, the tab closed): game time stops and the saved state reaches storage now.
        WebPlatform::OnVisibilityChange([this, r = run.get()](bool hidden) {
            if (hidden) {
                OnPause();
                WebPlatform::PersistNow();
            } else if (!r->userPaused) {
                OnResume();
                r->last = std::chrono::steady_clock::now();
            }
        });
        WebPlatform::OnStateQuery([this] { return WebState(); });
        WebPlatform::RunMainLoop([this, r = run.release()] {
            if (WindowedFrame(*r)) return true;
            OnPause();
            WebPlatform::PersistNow();
            return false;
        });
        return 0;
    }

    using Clock = std::chrono::steady_clock;
    while (WindowedFrame(*run)) {
        // Our own cap: vsync does not throttle everywhere (and not at all when the window is hidden).
        const auto target =
            run->frameStart + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / std::max(1.0, targetFrameRate)));
        const auto sleepUntil = target - std::chrono::milliseconds(1);
        if (Clock::now() < sleepUntil) std::this_thread::sleep_until(sleepUntil);
        while (Clock::now() < target) std::this_thread::yield();
    }
    OnPause();
    eng::VibrationDevice::SetCurrent(nullptr);
    return FinishRun(run->status);
}

bool Program::WindowedFrame(WindowedRun& run) {
    using Clock = std::chrono::steady_clock;
    run.frameStart = Clock::now();
    const glm::ivec2 points = run.window->Size();
    uiSize_ = glm::vec2(std::max(1, points.x), std::max(1, points.y));
    InputSource& input = run.input;
    input.SetMapping(uiSize_, uiSize_);
    input.Poll();
    const AppEvents events = input.TakeAppEvents();
    if (events.quit) return false;
    if (events.pauseToggled) {
        TogglePause();
        run.userPaused = paused_;  // only a program-level pause waits for Escape after a focus change
    }
    if (events.focusLost) OnPause();
    if (events.focusGained && !run.userPaused) OnResume();

    // Within the steps a recording holds: a stall does not jump the game forward further than the
    // longest, and the first frame (right after the clock was read) still moves the game.
    const double dt = std::clamp(std::chrono::duration<double>(run.frameStart - run.last).count(),
                                 RecordingLimits::kMinStep, RecordingLimits::kMaxStep);
    run.last = run.frameStart;
    const eng::InputFrame frame = input.TakeFrame();
    if (paused_)
        FeedInput(frame);
    else
        PlayFrame(frame, dt);
    ++frames_;

    const eng::RenderFrame drawn = BuildFrame();
    lastUiDraws_ = static_cast<int>(drawn.ui.size());
    run.renderer.Draw(drawn, run.window->DrawableSize(), static_cast<float>(gameTime_));
    run.window->Swap();
    if (Finished()) return false;
    // The audio device opens once the first frame is on screen (opening it can take a tenth of a second),
    // and the programs the splash does not draw with compile then.
    if (frames_ == 1) {
        StartAudio();
        if (!run.renderer.FinishInit()) {
            run.status = 1;
            return false;
        }
    }
    // Without a worker the clips are synthesised here, one a frame.
    if (mixer_ && nextClip_ >= 0 && nextClip_ < Synth::kClipCount) {
        mixer_->AddClip(Synth::kClipNames[nextClip_], Synth::Build(Synth::kClipNames[nextClip_]));
        ++nextClip_;
    }
    return true;
}

int Program::RunBench() {
    auto context = OffscreenContext::Create();
    if (!context) {
        std::cerr << "checkpoint: no offscreen GL context for the benchmark\n";
        return 1;
    }
    Renderer renderer;
    if (!renderer.Init(false)) return 1;
    RenderTarget target(options_.width, options_.height, kSamples);
    if (!target.ok()) return 1;
    target.Bind();
    const int objects = 500;
    // At least one timed frame, so the mean and median below have a value to work on.
    const int frames = std::max(1, options_.frames);
    std::vector<double> times;
    long drawCalls = 0;
    for (int i = -10; i < frames; ++i) {  // ten warm-up frames
        const eng::RenderFrame frame = DemoFrame::BenchScene(objects, i * kFixedStep, uiSize_);
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(frame, target.size(), static_cast<float>(i * kFixedStep));
        // GL calls may return before the drawing is done; waiting here makes the time cover the
        // whole frame. The scene was built before the clock started and is not counted.
        glFinish();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Warm-up frames, from -10 to -1, are drawn in full but left out of the times and the draw
        // call total.
        if (i < 0) continue;
        times.push_back(ms);
        drawCalls += renderer.lastDrawCalls();
    }
    double mean = 0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    // An even count has no middle value, so the two nearest are averaged: with 4 sorted times,
    // those at 1 and 2.
    const double median = times.size() % 2 ? times[times.size() / 2]
                                           : 0.5 * (times[times.size() / 2 - 1] + times[times.size() / 2]);
    std::printf("bench: %d objects at %dx%d (%dx MSAA), %d frames on %s\n", objects, target.size().x,
                target.size().y, kSamples, frames, context->description().c_str());
    std::printf("frame time: mean %.2f ms, median %.2f ms; draw calls per frame: %.1f\n", mean, median,
                static_cast<double>(drawCalls) / frames);
    return 0;
}

}  // namespace app
