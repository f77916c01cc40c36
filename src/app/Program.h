#pragma once
// The main loop of the checkpoint program: a window (or an offscreen target), input, audio and the frame cap.
// The game plugs in at four seams: BuildFrame, FeedInput, Step and OnPause.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/DemoFrame.h"
#include "app/InputRecording.h"
#include "app/ProgramOptions.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderFrame.h"

namespace app {

class AudioMixer;
class AutoPlayer;
class Renderer;

class Program {
public:
    double targetFrameRate = 60;

    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit code: 0 on a normal stop, 1 when the program could not run (or its recording not be written).
    int Run();

    // What to draw this frame: the world seen from its main camera, and the UI.
    eng::RenderFrame BuildFrame();
    void FeedInput(const eng::InputFrame& input);
    // Advances game time; not called while paused.
    void Step(double dt);
    // One stepped frame: the input comes from the device, the bot or the recording being replayed (which
    // may also set the step); it is recorded when asked, fed to the game, and the game steps.
    void PlayFrame(const eng::InputFrame& device, double dt);
    // Focus lost or sent to the background: game time stops and the saved state is flushed.
    void OnPause();
    void OnResume();
    // Escape: the same pause as the scene's pause button (its paused screen, its RESUME), so that either way
    // of asking gives one paused state; a scene without one pauses the program as focus loss does.
    void TogglePause();

    int frames() const { return frames_; }
    eng::World& world() { return world_; }
    // One line for the end of a headless run: frames, game seconds, money, tutorial step, vehicles handled,
    // and what the run did: money earned and spent, decisions, searches, prisoners, constructions.
    std::string Summary() const;
    // What the page's test hook reports (JSON): frames drawn, money (and what the save held), tutorial step,
    // scene, paused, storage,
    // the UI items of the last frame, and where the player and the starting cash are on screen.
    std::string WebState();
    // The hash of the saved and the gameplay state (hex), as --state-hash prints it.
    std::string StateHashNow();
    AutoPlayer* autoPlayer() const { return bot_.get(); }
    std::uint64_t seed() const { return seed_; }
    double gameTime() const { return gameTime_; }

    // The saved-state file inside the data folder; --reset-progress deletes it and its side files.
    static constexpr const char* kSaveFile = "save.db";

private:
    int RunHeadless();
    int RunOffscreen();
    int RunWindowed();
    // The window, renderer and input of a windowed run, kept from one frame to the next.
    struct WindowedRun;
    // One frame of a windowed run; false once the run ends.
    bool WindowedFrame(WindowedRun& run);
    int RunBench();
    bool ResetProgress();
    // A video driver that shows something; the fallbacks that draw nowhere count only when asked for.
    static bool HasDisplay();
    // Saved state, analytics files and the first scene.
    bool StartGame();
    std::string DataDir() const;
    bool Finished() const;
    void StartAudio();
    // The end of every run: closes the recording, checks the money, prints the hash. The exit code: 1 when
    // the recording could not be written.
    int FinishRun(int code);
    // Writes the recording's end; says so when any of it could not be written. False then.
    bool CloseRecording();

    ProgramOptions options_;
    eng::World world_;
    glm::vec2 uiSize_;
    double gameTime_ = 0;
    int frames_ = 0;
    bool paused_ = false;
    std::shared_ptr<AudioMixer> mixer_;
    std::thread clipWorker_;  // synthesises the clips into mixer_
    int nextClip_ = -1;       // without worker threads: the clip the game thread synthesises next
    std::uint64_t seed_ = 0;  // the generator's seed: --seed, the replay's, or a fresh one
    std::unique_ptr<AutoPlayer> bot_;
    std::optional<InputRecording> replay_;
    InputRecorder recorder_;
    bool recordingFailed_ = false;
    std::vector<eng::PointerEvent>
        waitingPointers_;  // a burst beyond one frame's events, for the next frames
    int stepped_ = 0;      // frames stepped, the recording's frame numbers
    int lastUiDraws_ = 0;
};

}  // namespace app
