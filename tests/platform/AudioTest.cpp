/*
 * These tests play clips through a mixer that makes no sound, so playback is measured in stepped
 * frames. Before each test the fixture writes a half-second WAV into a temporary directory, loads
 * it and puts it on a source attached to a live object. Tests then alternate source calls with
 * frame steps and check the playing state between them. Loader tests use the same directory for
 * damaged files and compare clip lengths with fully decoded samples.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace fs = std::filesystem;

namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 0x0400 is written as 00 04.
void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
void WriteWav(const fs::path& path, double seconds, uint32_t rate = 44100) {
    // Adding 0.5 rounds to the nearest frame instead of truncating: 0.5 s at 44100 gives 22050
    // frames, so 44100 data bytes.
    const auto frames = static_cast<uint32_t>(seconds * rate + 0.5);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size field counts what follows it: 4 bytes of "WAVE", 8 + 16 of the format chunk and 8
    // of the data header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // The sign flips every 50 frames between 1024 and -1024 (0xFC00 as signed 16-bit), one cycle
    // per 100 frames.
    for (uint32_t i = 0; i < frames; ++i) Put16(out, (i / 50) % 2 ? 0x0400 : 0xFC00);
}

class AudioTest : public EngineFixture {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("corvanta_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        EngineFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before objects are created.
        if (HasFatalFailure()) return;
        WriteWav(dir / "shot.wav", 0.5);
        clip = AudioClip::Load((dir / "shot.wav").string());
        ASSERT_NE(clip, nullptr);
        go = GameObject::Create("speaker");
        source = go->AddComponent<AudioSource>();
        source->clip = clip;
    }
    // Runs even when SetUp failed. The engine goes down first, and the files are deleted after it.
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    static void Steps(int n) { Step(n); }

    fs::path dir;
    std::shared_ptr<AudioClip> clip;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, SilentClipPlaysForItsLengthInGameTime) {
    EXPECT_TRUE(Audio::Silent());
    EXPECT_EQ(clip->name, "shot");
    EXPECT_NEAR(clip->length, 0.5f, 1e-4f);
    struct Case {
        float timeScale;
        int frames;
    };
    for (Case c : {Case{1.0f, 30}, Case{2.0f, 15}}) {
        SCOPED_TRACE(c.timeScale);
        Time::timeScale = c.timeScale;
        EXPECT_FALSE(source->isPlaying());
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // 0.5 s is 30 frames at scale 1 and 15 at scale 2; stopping one frame short pins the end
        // to an exact frame.
        Steps(c.frames - 1);
        EXPECT_TRUE(source->isPlaying());
        Steps(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioTest, PlayRestartsAndLoopPlaysUntilStopped) {
    source->Play();
    Steps(20);
    source->Play();  // from the start again
    // 40 frames have passed since the first Play, more than the clip's 30, so only a real restart
    // leaves it playing.
    Steps(20);
    EXPECT_TRUE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Ten clip lengths.
    Steps(300);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SwitchedOffSourceStopsAndCannotPlay) {
    // Looping rules out the clip simply reaching its end.
    source->loop = true;
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    Steps(1);
    EXPECT_FALSE(source->isPlaying());  // switching on again does not resume

    source->enabled = false;
    Debug::StartCapture();
    source->Play();
    auto lines = Debug::StopCapture();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("speaker"), std::string::npos) << lines[0];
}

TEST_F(AudioTest, UnreadableFilesLogTheirNameAndGiveNoClip) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF not really a wave";
    for (const char* file : {"missing.wav", "broken.wav"}) {
        SCOPED_TRACE(file);
        Debug::StartCapture();
        auto none = AudioClip::Load((dir / file).string());
        auto lines = Debug::StopCapture();
        EXPECT_EQ(none, nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    }
}

// The silent mixer learns an Ogg clip's length from the file's headers instead of decoding it;
// the length must be the one decoding gives to the sample, or sounds would end on another
// frame. A cut-off file has no closing page: it is left to the decoder, as before.
TEST_F(AudioTest, OggLengthsFromHeadersMatchTheDecodedSamples) {
    const fs::path audio = fs::path(CORVANTA_SOURCE_DIR) / "assets" / "audio";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(audio))
        if (e.path().extension() == ".ogg") files.push_back(e.path());
    ASSERT_GE(files.size(), 2u);
    // Directory order is unspecified; sorting makes the file that gets cut the same on each run.
    std::sort(files.begin(), files.end());
    {
        std::ifstream in(files[0], std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / "cut.ogg", std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
        files.push_back(dir / "cut.ogg");
    }
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::vector<int16_t> samples;
        int channels = 0, rate = 0;
        Debug::StartCapture();
        const bool readable = Audio::ReadSamples(file.string(), samples, channels, rate);
        auto clip = AudioClip::Load(file.string());
        Debug::StopCapture();
        // Either outcome is accepted for the cut file, but clip and decoder must agree: both fail,
        // or both give the same length.
        if (file.filename() == "cut.ogg" && !readable) {
            EXPECT_EQ(clip, nullptr);  // the decoder gives up on it, and so does the clip
            continue;
        }
        ASSERT_TRUE(readable);
        // Samples are interleaved, so 88200 of them in stereo at 44100 are 44100 frames, or 1 s.
        // Dividing as double and narrowing last matters because the lengths are compared exactly.
        const auto decoded = static_cast<float>(
            static_cast<double>(samples.size() / static_cast<size_t>(channels)) / rate);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length, decoded);
        if (file.filename() == "cut.ogg") continue;  // a stream is measured by its own reader
        auto stream = AudioClip::LoadStream(file.string());
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->length, decoded);
    }
}

}  // namespace
